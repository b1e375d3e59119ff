/*
 * Nests a width-capped column inside a frameless scroll area and hands back both, so that the
 * caller lays out the column while the area resizes the holder around it.
 */
#include "core/widgets/scroll_page.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace tavrino {

ScrollPage makeScrollPage(int maxWidth, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *column = new QWidget;
    column->setMaximumWidth(maxWidth);
    auto *holder = new QWidget;
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(column);
    scroll->setWidget(holder);
    return { scroll, column };
}

} // namespace tavrino
