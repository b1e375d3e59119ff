/*
 * Lays out the title at the left and a HeaderActions at the right, and paints the background
 * itself. The title label is the only store of the title: setTitle() writes it and title() reads
 * it back.
 */
#include "features/shell/presentation/desktop_header.h"

#include "core/theme/app_theme.h"
#include "features/shell/presentation/header_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace tavrino {

DesktopHeader::DesktopHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"desktopHeader"_s);
    setFixedHeight(headerHeight);
    auto *row = new QHBoxLayout(this);
    // The bottom pixel belongs to the rule.
    row->setContentsMargins(32, 0, 32, 1);
    row->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(u"shellTitle"_s);
    // Plain text keeps a title with markup characters from being rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(m_title, TextStyle::TitleLarge);
    row->addWidget(m_title);
    row->addStretch(1);
    row->addWidget(new HeaderActions(this));
}

void DesktopHeader::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

QString DesktopHeader::title() const
{
    return m_title->text();
}

void DesktopHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(palette::white));
    // Drawn after the white fill, which would otherwise cover it; at height 76 the rule is row 75.
    painter.fillRect(QRect(0, headerHeight - 1, width(), 1), QColor::fromRgba(palette::divider));
}

} // namespace tavrino
