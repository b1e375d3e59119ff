#pragma once

#include <QWidget>

namespace tavrino {

// The right end of the shell's header: a bell and the "TN" badge. Neither reacts to clicks.
class HeaderActions : public QWidget {
    Q_OBJECT

public:
    explicit HeaderActions(QWidget *parent = nullptr);
};

} // namespace tavrino
