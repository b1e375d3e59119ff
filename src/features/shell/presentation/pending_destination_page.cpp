/*
 * Builds a page of one label whose text is put together once in the constructor, so the page keeps
 * the wording of the index it was created with.
 */
#include "features/shell/presentation/pending_destination_page.h"

#include "core/theme/app_theme.h"
#include "features/shell/presentation/shell_destinations.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

PendingDestinationPage::PendingDestinationPage(int destinationIndex, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"pendingDestinationPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    // An index outside the destination table has an empty label, so the text then starts at the
    // dash part.
    const QString text
        = destinationInfo(destinationIndex).label + u" — API entegrasyonu bekleniyor."_s;
    auto *label = new QLabel(text, this);
    label->setObjectName(u"pendingDestinationText"_s);
    label->setAccessibleName(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    AppTheme::light().applyTextStyle(label, TextStyle::BodyMedium);
    // The stretch gives the label the whole height inside the margins, which lets its centre
    // alignment centre the text on the page.
    layout->addWidget(label, 1);
}

} // namespace tavrino
