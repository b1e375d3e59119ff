#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

namespace tavrino {

// One figure of the operations centre: icon tile, badge, label, value and a one-line caption.
// Object names: "statLabel", "statValue", "statCaption", "statBadge".
class StatCard : public QFrame {
    Q_OBJECT

public:
    StatCard(const QString &label, const QString &caption, const QString &iconName, QColor accent,
        bool compact = false, QWidget *parent = nullptr);

    void setValue(const QString &value);
    void setBadge(const QString &badge);
    QString value() const;
    QString badge() const;
    QString label() const;

    static constexpr int minimumCardHeight = 158;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elideCaption();

    QLabel *m_label = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_badge = nullptr;
    QString m_captionText;
};

} // namespace tavrino
