#pragma once

#include <QWidget>

namespace tavrino {

// The page of a destination whose area is not part of the client yet: its label followed by
// " — API entegrasyonu bekleniyor.", centred. Object name "pendingDestinationText" on the text.
class PendingDestinationPage : public QWidget {
    Q_OBJECT

public:
    explicit PendingDestinationPage(int destinationIndex, QWidget *parent = nullptr);
};

} // namespace tavrino
