#pragma once

#include "core/theme/app_theme.h"

#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tavrino {

// Building blocks the detail tabs share. Every text goes in as plain text without direction
// controls (wrappedTextLabel).

// A vertically scrolling tab with an inner margin; fill `column`.
struct DetailTabPane {
    QScrollArea *scroll;
    QVBoxLayout *column;
};
DetailTabPane makeDetailTabPane(const QString &objectName);

QLabel *detailText(const QString &text, TextStyle style, QWidget *parent, bool bold = false);
QLabel *detailGreyText(const QString &text, QWidget *parent);
// A material icon as a label.
QLabel *detailIcon(const QString &name, QRgb color, QWidget *parent, int size = 22);
// The centred text of an empty list.
QLabel *detailEmptyText(const QString &text, QWidget *parent);

} // namespace tavrino
