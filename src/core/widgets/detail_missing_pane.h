#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace tavrino {

class Spinner;

// The object names a detail page gives the pane's back button, its spinner and its
// "not found" text.
struct DetailMissingNames {
    QString back;
    QString spinner;
    QString notFound;
};

// What a detail page shows while its record is not there: a bar with a back arrow ("Geri") and
// the page's title, and below it a spinner while the list still loads, else the not-found text.
class DetailMissingPane : public QWidget {
    Q_OBJECT

public:
    DetailMissingPane(const QString &title, const QString &notFoundText,
        const DetailMissingNames &names, QWidget *parent = nullptr);

    // The spinner while the record may still come, the not-found text when it will not.
    void setLoading(bool loading);

Q_SIGNALS:
    void backClicked();

private:
    Spinner *m_spinner = nullptr;
    QLabel *m_notFound = nullptr;
};

} // namespace tavrino
