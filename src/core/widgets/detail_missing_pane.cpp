/*
 * Builds the placeholder page of a detail view, with a title bar on top and a spinner and a text
 * sharing the space below. The constructor hides neither of the two, so setLoading has to be
 * called before the pane is shown. From then on exactly one of them is visible. The back button
 * does nothing by itself but is forwarded as backClicked.
 */
#include "core/widgets/detail_missing_pane.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/spinner.h"
#include "core/widgets/text_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

} // namespace

DetailMissingPane::DetailMissingPane(const QString &title, const QString &notFoundText,
    const DetailMissingNames &names, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 24);
    auto *bar = new QHBoxLayout;
    auto *back = new QPushButton(this);
    back->setObjectName(names.back);
    back->setIcon(materialIcon(u"arrow_back", QColor::fromRgba(palette::navy), 20));
    back->setAccessibleName(u"Geri"_s);
    back->setToolTip(u"Geri"_s);
    setButtonVariant(back, ButtonVariant::Text);
    connect(back, &QPushButton::clicked, this, &DetailMissingPane::backClicked);
    bar->addWidget(back);
    bar->addWidget(wrappedTextLabel(title, TextStyle::TitleLarge, this), 1);
    layout->addLayout(bar);
    // This stretch and the equal one at the end keep the spinner or text vertically centred.
    layout->addStretch(1);
    m_spinner = new Spinner(this);
    m_spinner->setObjectName(names.spinner);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_notFound = wrappedTextLabel(notFoundText, TextStyle::BodyMedium, this);
    m_notFound->setObjectName(names.notFound);
    m_notFound->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_notFound);
    layout->addStretch(1);
}

void DetailMissingPane::setLoading(bool loading)
{
    // Both are set from the same flag so that they can't show together.
    m_spinner->setVisible(loading);
    m_notFound->setVisible(!loading);
}

} // namespace tavrino
