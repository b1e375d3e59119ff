#pragma once

class QScrollArea;
class QWidget;

namespace tavrino {

// A page that scrolls vertically, with its content in a column centred in the page and at most
// `maxWidth` wide (list and detail pages read badly across a very wide window).
struct ScrollPage {
    QScrollArea *scroll;
    QWidget *column; // give it a layout and the page's content
};

ScrollPage makeScrollPage(int maxWidth, QWidget *parent = nullptr);

} // namespace tavrino
