#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace tavrino {

// The header above the page in the wide layout: the destination's label and the header actions,
// white with a rule in the divider colour along its bottom.
class DesktopHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerHeight = 76;

    explicit DesktopHeader(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title = nullptr;
};

} // namespace tavrino
