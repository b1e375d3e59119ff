#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace tavrino {

// A white card with an icon in a tinted rounded square, a label, a large value and an optional
// line below. Object names: "summaryIcon", "summaryTitle", "summaryValue", "summarySubtitle".
class SummaryCard : public QFrame {
    Q_OBJECT

public:
    SummaryCard(
        const QString &iconName, const QString &title, QColor accent, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString value() const;
    void setTitle(const QString &title);
    QString title() const;
    // An empty text hides the line.
    void setSubtitle(const QString &subtitle);
    void setIcon(const QString &iconName, QColor accent);
    // Shows the value above the label instead of below it.
    void setValueFirst(bool valueFirst);

private:
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_subtitle = nullptr;
    QVBoxLayout *m_texts = nullptr;
};

} // namespace tavrino
