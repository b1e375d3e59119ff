/*
 * Draws the strip above the shell, with a caption, a company picker and two buttons, and turns
 * what the user does there into signals. It changes no session itself: what it shows comes in
 * through setSession(), which can be called again with each new state. The picker's entries carry
 * the company id as item data, and that id, not the visible name, links a choice to a company in
 * both directions.
 */
#include "features/auth/session_bar.h"

#include "core/theme/app_theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The visible text doubles as the accessible name. With auto-default off, Enter pressed elsewhere
// in a dialog does not trigger the button.
QPushButton *barButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    setButtonVariant(button, ButtonVariant::Text);
    return button;
}

} // namespace

SessionBar::SessionBar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"sessionBar"_s);
    setAttribute(Qt::WA_StyledBackground);
    const QString white = cssColor(QColor::fromRgba(palette::white));
    const QString navy = cssColor(QColor::fromRgba(palette::navy));
    const QString faded = cssColor(withAlpha(QColor::fromRgba(palette::white), 0.5));
    // The selectors go by object name, so renaming a widget here silently loses its colours. The
    // three arguments fill %1 with navy, %2 with white and %3 with the half-transparent white used
    // for disabled text, the border and the selection.
    setStyleSheet(uR"(#sessionBar { background-color: %1; border: none; }
#sessionCaption { color: %2; background: transparent; }
#sessionBar QPushButton { color: %2; background: transparent; border: none; }
#sessionBar QPushButton:disabled { color: %3; }
#companyPicker { color: %2; background-color: %1; border: 1px solid %3; }
#companyPicker:disabled { color: %3; }
#companyPicker QAbstractItemView { background-color: %1; color: %2;
    selection-background-color: %3; selection-color: %2; })"_s.arg(navy, white, faded));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);

    auto *caption = new QLabel(u"Tavrino • Sunucu bağlantısı"_s, this);
    caption->setObjectName(u"sessionCaption"_s);
    caption->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);
    // The stretch takes the spare width and pushes the picker and buttons to the right edge.
    layout->addStretch(1);

    m_companies = new QComboBox(this);
    m_companies->setObjectName(u"companyPicker"_s);
    m_companies->setAccessibleName(u"Şirket"_s);
    m_companies->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(m_companies);

    m_changePassword = barButton(u"Parola Değiştir"_s, u"changePasswordButton"_s, this);
    layout->addWidget(m_changePassword);
    m_logout = barButton(u"Çıkış"_s, u"logoutButton"_s, this);
    layout->addWidget(m_logout);

    // `activated` comes from the user only, also when the shown company is chosen again.
    connect(m_companies, &QComboBox::activated, this, [this](int index) {
        // An index without data gives an empty text, which is not reported as a choice.
        const QString id = m_companies->itemData(index).toString();
        if (!id.isEmpty())
            Q_EMIT companyChosen(id);
    });
    // A closed combo box steps through its entries under the wheel; here every step would switch
    // company and replace the whole shell, so only a click or a key chooses.
    m_companies->installEventFilter(this);
    connect(m_changePassword, &QPushButton::clicked, this, &SessionBar::changePasswordRequested);
    connect(m_logout, &QPushButton::clicked, this, &SessionBar::logoutRequested);
}

bool SessionBar::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the event from the combo box, and ignore() leaves it unaccepted so that
    // a parent may still scroll. The opened list is a widget of its own and keeps its wheel.
    if (watched == m_companies && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void SessionBar::setSession(
    const QList<CompanyChoice> &companies, const QString &currentCompanyId, bool busy)
{
    // The entries are rebuilt only when an id, a name or the order differs, so a mere change of
    // the busy flag leaves them alone.
    if (companies != m_shown) {
        m_shown = companies;
        const QSignalBlocker blocker(m_companies);
        m_companies->clear();
        // Names 80 and 120 pixels wide give a widest of 120 and a minimum width of 176.
        int widest = 0;
        for (const CompanyChoice &company : companies) {
            m_companies->addItem(company.name, company.id);
            widest = std::max(widest, m_companies->fontMetrics().horizontalAdvance(company.name));
        }
        // Room for the longest name beside the arrow; the style's padding is not in the hint.
        m_companies->setMinimumWidth(widest + 56);
    }
    // After a rebuild the first entry is current, so with the third company as the session's this
    // moves the box from 0 to 2. An unknown or empty id gives -1, which shows no selection. It
    // also puts the box back when the user picked a company that did not become current.
    const int index = m_companies->findData(currentCompanyId);
    if (m_companies->currentIndex() != index) {
        const QSignalBlocker blocker(m_companies);
        m_companies->setCurrentIndex(index);
    }
    // All three controls start session work, so they are locked together while an operation runs.
    m_companies->setEnabled(!busy);
    m_changePassword->setEnabled(!busy);
    m_logout->setEnabled(!busy);
}

} // namespace tavrino
