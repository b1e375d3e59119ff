/*
 * Switches between a spinner pane, an error pane and the list given by the page, and keeps the
 * stack only as high as the pane on view. The first two panes are built in the constructor; the
 * list arrives through setContent, which has to come before showContent. All three show methods
 * end in showPane, which changes the current widget and the size policies together.
 */
#include "core/widgets/list_state_stack.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

ListStateStack::ListStateStack(
    const ListStateNames &names, const ListErrorIcon &errorIcon, QWidget *parent)
    : QStackedWidget(parent)
{
    m_loadingPane = new QWidget(this);
    auto *loadingLayout = new QVBoxLayout(m_loadingPane);
    loadingLayout->setContentsMargins(0, 48, 0, 48);
    auto *spinner = new Spinner(m_loadingPane);
    spinner->setObjectName(names.spinner);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);

    m_errorPane = new QWidget(this);
    m_errorPane->setObjectName(names.error);
    auto *errorLayout = new QVBoxLayout(m_errorPane);
    errorLayout->setContentsMargins(24, 40, 24, 40);
    QLabel *icon = nullptr;
    // With no name the pointer stays null and the pane starts with its text.
    if (!errorIcon.name.isEmpty()) {
        icon = new QLabel(m_errorPane);
        icon->setPixmap(materialPixmap(errorIcon.name, errorIcon.colour, errorIcon.size));
        icon->setAlignment(Qt::AlignCenter);
    }
    m_errorText = new QLabel(m_errorPane);
    // Plain text keeps markup characters in an error message literal.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    AppTheme::light().applyTextStyle(m_errorText, TextStyle::BodyMedium);
    m_errorText->setObjectName(names.errorText);
    m_errorText->setAlignment(Qt::AlignCenter);
    setStyleProperty(m_errorText, "tone", u"error"_s);
    auto *retry = new QPushButton(u"Yeniden dene"_s, m_errorPane);
    retry->setObjectName(names.retry);
    retry->setAccessibleName(u"Yeniden dene"_s);
    retry->setAutoDefault(false);
    retry->setIcon(materialIcon(u"refresh", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(retry, ButtonVariant::Outlined);
    connect(retry, &QPushButton::clicked, this, &ListStateStack::retryClicked);
    if (icon)
        errorLayout->addWidget(icon);
    errorLayout->addWidget(m_errorText);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);

    // The first widget added to an empty stack becomes current, so the spinner pane is the
    // starting one.
    addWidget(m_loadingPane);
    addWidget(m_errorPane);
}

void ListStateStack::setContent(QWidget *content)
{
    m_content = content;
    addWidget(content);
}

void ListStateStack::showLoading()
{
    showPane(m_loadingPane);
}

void ListStateStack::showError(const QString &text)
{
    m_errorText->setText(text);
    showPane(m_errorPane);
}

void ListStateStack::showContent()
{
    showPane(m_content);
}

// A stacked layout sizes itself by its largest page, but counts an Ignored policy as zero. Hiding
// a 900 high list behind a 200 high error therefore gives 200. Only the vertical policy changes,
// so the width still allows for the widest pane. The list may not be set yet, hence the null
// check.
void ListStateStack::showPane(QWidget *pane)
{
    setCurrentWidget(pane);
    for (QWidget *each : { m_loadingPane, m_errorPane, m_content }) {
        if (each)
            each->setSizePolicy(QSizePolicy::Preferred,
                each == pane ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
}

} // namespace tavrino
