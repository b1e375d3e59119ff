#include "features/work_orders/presentation/widgets/work_order_detail_parts.h"

#include "core/theme/material_icon.h"
#include "core/widgets/text_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace tavrino {

DetailTabPane makeDetailTabPane(const QString &objectName)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);
    scroll->setWidget(body);
    return { scroll, column };
}

QLabel *detailText(const QString &text, TextStyle style, QWidget *parent, bool bold)
{
    QLabel *label = wrappedTextLabel(text, style, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QLabel *detailGreyText(const QString &text, QWidget *parent)
{
    QLabel *label = wrappedTextLabel(text, TextStyle::BodySmall, parent);
    setStyleProperty(label, "tone", QStringLiteral("secondary"));
    return label;
}

QLabel *detailIcon(const QString &name, QRgb color, QWidget *parent, int size)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(materialPixmap(name, QColor::fromRgba(color), size));
    icon->setFixedSize(size + 4, size + 4);
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

QLabel *detailEmptyText(const QString &text, QWidget *parent)
{
    QLabel *label = wrappedTextLabel(text, TextStyle::BodyMedium, parent);
    label->setObjectName(QStringLiteral("detailEmptyText"));
    label->setAlignment(Qt::AlignCenter);
    setStyleProperty(label, "tone", QStringLiteral("secondary"));
    return label;
}

} // namespace tavrino
