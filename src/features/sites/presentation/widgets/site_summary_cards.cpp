/*
 * Shows four figures about the sites as cards in a grid that reflows with the width. The cards are
 * created once with "0" and live as long as the widget; setSummary() only replaces their numbers,
 * and arrange() only moves them between cells.
 */
#include "features/sites/presentation/widgets/site_summary_cards.h"

#include "core/widgets/summary_card.h"

#include <QGridLayout>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tavrino {

SiteSummaryCards::SiteSummaryCards(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"siteSummaryCards"_s);
    struct CardInfo {
        QString objectName;
        QString icon;
        QString title;
        QRgb accent;
    };
    // The order is a contract with setSummary(), which assigns its values by position.
    const QList<CardInfo> cards = {
        { u"siteSummaryTotal"_s, u"apartment"_s, u"Toplam tesis"_s, 0xFF168078 },
        { u"siteSummaryActive"_s, u"check_circle"_s, u"Aktif tesis"_s, 0xFF35865D },
        { u"siteSummaryInactive"_s, u"pause_circle"_s, u"Pasif tesis"_s, 0xFFC77C02 },
        { u"siteSummaryCustomers"_s, u"groups"_s, u"Tesis sahibi müşteri"_s, 0xFF765AA5 },
    };
    for (const CardInfo &info : cards) {
        auto *card = new SummaryCard(info.icon, info.title, QColor::fromRgba(info.accent), this);
        card->setObjectName(info.objectName);
        card->setAccessibleName(info.title);
        // No minimum width and an expanding policy let the cards share each row and shrink with
        // it.
        card->setMinimumWidth(0);
        card->setSizePolicy(QSizePolicy::Expanding, card->sizePolicy().verticalPolicy());
        card->setValue(u"0"_s);
        m_cards.append(card);
    }
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(14);
    arrange(4);
}

void SiteSummaryCards::setSummary(const SiteSummary &summary)
{
    const int values[] = { summary.total, summary.active, summary.inactive, summary.customerCount };
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(QString::number(values[i]));
}

// m_columns starts at 0, so the constructor's call is not skipped. Afterwards only a changed
// column count moves the cards.
void SiteSummaryCards::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (SummaryCard *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    // Fills row by row: with two columns, card 3 lands in row 1, column 1.
    for (int i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], i / columns, i % columns);
    // Covers all four possible columns, so those no longer used drop to stretch 0 and take no
    // width.
    for (int column = 0; column < m_cards.size(); ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
}

void SiteSummaryCards::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    arrange(width >= 1000 ? 4 : width >= 560 ? 2 : 1);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
