/*
 * Shows the user accounts as rows with two buttons each, under a header with the count and a
 * button for a new user. It changes no account itself: clicks become signals carrying the user's
 * id, and the owner answers later with a new list or busy flag. A list that differs from the shown
 * one replaces all rows, and the busy flag is kept so that it also reaches rows built while an
 * action runs.
 */
#include "features/settings/company_users_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

QLabel *plainLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Keeps the accessible name equal to the visible text, which matters for the title, whose count
// changes with each new list.
void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

} // namespace

CompanyUsersCard::CompanyUsersCard(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"usersCard"_s);
    setCardStyle(this);
    const AppTheme &theme = AppTheme::light();

    m_title = plainLabel(u"usersTitle"_s, this);
    theme.applyTextStyle(m_title, TextStyle::TitleMedium);

    m_newUser = new QPushButton(u"Yeni Kullanıcı"_s, this);
    m_newUser->setObjectName(u"newUserButton"_s);
    m_newUser->setAccessibleName(m_newUser->text());
    m_newUser->setIcon(materialIcon(u"person_add", QColor::fromRgba(palette::white)));
    setButtonVariant(m_newUser, ButtonVariant::Filled);
    connect(m_newUser, &QPushButton::clicked, this, &CompanyUsersCard::createRequested);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_title);
    header->addStretch(1);
    header->addWidget(m_newUser);

    m_empty = plainLabel(u"usersEmptyText"_s, this);
    setLabelText(m_empty, u"Henüz kullanıcı kaydı bulunamadı."_s);

    m_rows = new QWidget(this);
    m_rows->setObjectName(u"userRows"_s);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addSpacing(12);
    layout->addWidget(m_empty);
    layout->addWidget(m_rows);

    // Writes the title with a count of 0 and shows the empty text. It comes last because it uses
    // the title, the empty text, the row container and the new-user button.
    setUsers({});
}

void CompanyUsersCard::setUsers(const QList<CompanyUserAccount> &users)
{
    // The owner may pass the same list on every redraw, and equal lists keep their rows, with
    // focus and hover intact. `m_drawn` lets the constructor's first call through: its empty list
    // equals the initial `m_users` and would otherwise leave the title blank.
    if (m_drawn && users == m_users)
        return;
    m_drawn = true;
    m_users = users;
    setLabelText(m_title, u"Kullanıcı Hesapları (%1)"_s.arg(users.size()));
    m_empty->setVisible(users.isEmpty());
    m_rows->setVisible(!users.isEmpty());

    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // The row is deleted later because this call may come from a click on one of its own
            // buttons, which must outlive its signal. Until then it is still a child of `m_rows`,
            // so it is hidden at once to keep it from showing beside the new rows.
            row->hide();
            row->deleteLater();
        }
        // takeAt() hands over the layout item, so it has to be freed here; deleting it does not
        // delete the widget.
        delete item;
    }
    for (const CompanyUserAccount &user : users) {
        QWidget *row = makeRow(user);
        m_rowsLayout->addWidget(row);
        // A layout shows new children only later, from the event loop; the list is whole now.
        row->show();
    }
    // New buttons start enabled, so the current flag is applied to them again. Without this, a
    // list arriving during an action would offer live buttons.
    setBusy(m_busy);
}

void CompanyUsersCard::setBusy(bool busy)
{
    m_busy = busy;
    m_newUser->setEnabled(!busy);
    // The search goes through all levels below `m_rows`, so it reaches the buttons inside each
    // row. Rows waiting for deletion are found as well, which does no harm.
    for (QPushButton *button : m_rows->findChildren<QPushButton *>())
        button->setEnabled(!busy);
}

// Builds a row as a child of `m_rows`, where setBusy() looks for its buttons. The row never
// changes afterwards; a changed account gets a new one through setUsers().
QWidget *CompanyUsersCard::makeRow(const CompanyUserAccount &user)
{
    const AppTheme &theme = AppTheme::light();
    auto *row = new QWidget(m_rows);
    row->setObjectName(u"userRow"_s);
    row->setProperty("userId", user.userId());
    row->setAccessibleName(user.title());

    QLabel *icon = plainLabel(u"userStatusIcon"_s, row);
    icon->setPixmap(user.isActive()
            ? materialPixmap(u"verified_user", QColor::fromRgba(palette::teal), 24)
            : materialPixmap(u"block", QColor::fromRgba(palette::error), 24));
    // The icon has no text, so the accessible name has to tell the state.
    icon->setAccessibleName(user.isActive() ? u"Aktif"_s : u"Pasif"_s);

    QLabel *title = plainLabel(u"userTitle"_s, row);
    setLabelText(title, user.title());
    theme.applyTextStyle(title, TextStyle::BodyMedium);
    QLabel *subtitle = plainLabel(u"userSubtitle"_s, row);
    setLabelText(subtitle, user.subtitle());
    theme.applyTextStyle(subtitle, TextStyle::BodySmall);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitle);

    auto *reset = new QPushButton(u"Parola Sıfırla"_s, row);
    reset->setObjectName(u"resetPasswordButton"_s);
    reset->setAccessibleName(reset->text());
    setButtonVariant(reset, ButtonVariant::Outlined);
    // The lambdas outlive this call, and `user` refers to an element of the caller's list, so they
    // capture copies.
    const QString userId = user.userId();
    const QString email = user.email();
    connect(reset, &QPushButton::clicked, this,
        [this, userId, email] { Q_EMIT resetPasswordRequested(userId, email); });

    auto *toggle = new QPushButton(user.isActive() ? u"Pasife Al"_s : u"Aktife Al"_s, row);
    toggle->setObjectName(u"toggleStatusButton"_s);
    toggle->setAccessibleName(toggle->text());
    setButtonVariant(toggle, ButtonVariant::Outlined);
    // The target state is fixed when the row is built: an active account gets "Pasife Al" and asks
    // for false. Label and request agree because both come from the same account, and a new state
    // brings a new row.
    const bool newValue = !user.isActive();
    connect(toggle, &QPushButton::clicked, this,
        [this, userId, newValue] { Q_EMIT statusChangeRequested(userId, newValue); });

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(16);
    layout->addWidget(icon);
    // The texts take all spare width, which pushes the buttons to the right edge and lines them up
    // across the rows.
    layout->addLayout(texts, 1);
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    actions->addWidget(reset);
    actions->addWidget(toggle);
    layout->addLayout(actions);
    return row;
}

} // namespace tavrino
