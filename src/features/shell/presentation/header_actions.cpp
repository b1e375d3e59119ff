/*
 * Builds a fixed row of two labels, an icon and a text badge, with 8 pixels between them.
 * Everything is set once in the constructor, and there is no state to update later.
 */
#include "features/shell/presentation/header_actions.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace tavrino {

HeaderActions::HeaderActions(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"headerActions"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto *bell = new QLabel(this);
    bell->setObjectName(u"headerBell"_s);
    bell->setAccessibleName(u"Bildirimler"_s);
    bell->setFixedSize(23, 23);
    bell->setAlignment(Qt::AlignCenter);
    // The icon is requested at the label's own 23 pixels, so it fills the label without scaling.
    bell->setPixmap(materialPixmap(u"notifications_none", QColor::fromRgba(palette::grey), 23));
    row->addWidget(bell);

    auto *initials = new QLabel(u"TN"_s, this);
    initials->setObjectName(u"headerBadge"_s);
    initials->setAccessibleName(u"TN"_s);
    initials->setTextFormat(Qt::PlainText);
    initials->setFixedSize(38, 38);
    initials->setAlignment(Qt::AlignCenter);
    QFont font = AppTheme::light().baseFont();
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    initials->setFont(font);
    const QColor teal = QColor::fromRgba(palette::teal);
    // One teal serves both parts: at 10 % opacity for the background and at full strength for the
    // text. The radius of 12 on a 38 pixel square gives rounded corners, not a circle.
    initials->setStyleSheet(
        u"QLabel { background-color: %1; color: %2; border-radius: 12px; }"_s.arg(
            cssColor(withAlpha(teal, 0.10)), cssColor(teal)));
    row->addWidget(initials);
}

} // namespace tavrino
