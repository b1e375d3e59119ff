/*
 * Asks the controller for a device's history and shows the outcome on one of three stacked pages:
 * a spinner, a message or the list of entries. followDevice decides whether a request is due,
 * reload numbers it and starts it detached, and fetch awaits the answer and passes it to
 * showMessage or showEntries. The request number in m_newest ties these together: an answer counts
 * only while its number is still the latest.
 */
#include "features/assets/presentation/widgets/asset_history_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/coroutines.h"
#include "core/utils/detached.h"
#include "core/utils/failures.h"
#include "core/widgets/spinner.h"
#include "core/widgets/text_label.h"
#include "features/assets/application/asset_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

} // namespace

QString AssetHistoryTab::formatTime(const IsoTimestamp &time)
{
    // QDateTime keeps milliseconds only, so the digits below them are appended by hand. A
    // remainder of 5 microseconds is padded to "005", turning ".120" into ".120005"; a remainder
    // of 0 adds nothing.
    QString text = time.toDateTime().toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
    if (const int beyond = time.microsecond() % 1000; beyond != 0)
        text += QString::number(beyond).rightJustified(3, u'0');
    return text;
}

AssetHistoryTab::AssetHistoryTab(AssetController *controller, QString assetId, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_assetId(std::move(assetId))
{
    setObjectName(u"assetHistoryTab"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto *loading = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loading);
    m_spinner = new Spinner(loading);
    m_spinner->setObjectName(u"assetHistorySpinner"_s);
    loadingLayout->addWidget(m_spinner, 0, Qt::AlignCenter);

    m_message = wrappedTextLabel({}, TextStyle::BodyMedium, m_stack);
    m_message->setObjectName(u"assetHistoryMessage"_s);
    m_message->setAlignment(Qt::AlignCenter);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *card = new QFrame;
    card->setObjectName(u"assetHistoryList"_s);
    setCardStyle(card);
    m_listLayout = new QVBoxLayout(card);
    m_listLayout->setContentsMargins(0, 4, 0, 4);
    m_listLayout->setSpacing(0);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 16, 0, 16);
    holderLayout->addWidget(card);
    // The scroll area stretches the holder to at least its own height; this takes up the surplus
    // so that a short card stays at the top.
    holderLayout->addStretch(1);
    scroll->setWidget(holder);
    m_list = scroll;

    // The spinner page has to be added first, because reload selects it by index 0.
    m_stack->addWidget(loading);
    m_stack->addWidget(m_message);
    m_stack->addWidget(m_list);
}

void AssetHistoryTab::followDevice(const IsoTimestamp &updatedAt, bool force)
{
    // With m_newest at 0 nothing has been asked yet, so the first call goes through even if the
    // time equals the initial m_updatedAt.
    if (!force && m_newest != 0 && updatedAt == m_updatedAt)
        return;
    m_updatedAt = updatedAt;
    reload();
}

void AssetHistoryTab::reload()
{
    // A failure message counts as an answer too, so a later reload leaves it or the list in place
    // instead of going back to the spinner.
    if (!m_hasAnswer)
        m_stack->setCurrentIndex(0);
    // Raising the number before the call makes every request still under way outdated.
    runDetached(fetch(++m_newest));
}

QCoro::Task<void> AssetHistoryTab::fetch(quint64 ticket)
{
    // Has to be created before the co_await, since the tab can be destroyed while the request is
    // pending.
    const Lifetime alive(this);
    if (!m_controller)
        co_return;
    QList<AssetHistoryEntry> entries;
    QString failure;
    try {
        QCoro::Task<QList<AssetHistoryEntry>> call = m_controller->historyFor(m_assetId);
        entries = co_await std::move(call);
    } catch (...) {
        // Only the text is kept here; whether the tab still exists is checked below, before any
        // widget is touched.
        failure = u"Cihaz geçmişi yüklenemedi: "_s + failureText(std::current_exception());
    }
    // The order matters: m_newest is a member and may be read only once the tab is known to be
    // alive. If request 1 answers after request 2 was started, 1 differs from 2 and its result or
    // failure is dropped.
    if (!alive || ticket != m_newest)
        co_return;
    m_hasAnswer = true;
    if (!failure.isEmpty())
        showMessage(failure);
    else if (entries.isEmpty())
        showMessage(u"Henüz cihaz geçmişi bulunmuyor."_s);
    else
        showEntries(entries);
}

void AssetHistoryTab::showMessage(const QString &text)
{
    setScreenText(m_message, text);
    m_stack->setCurrentWidget(m_message);
}

void AssetHistoryTab::showEntries(const QList<AssetHistoryEntry> &entries)
{
    // takeAt hands over the layout item but not its widget, so both are deleted. This clears the
    // dividers along with the rows.
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *card = m_listLayout->parentWidget();
    const QColor teal = QColor::fromRgba(palette::teal);
    // The server lists the oldest first; the newest reads first here.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const AssetHistoryEntry &entry = entries[i];
        auto *row = new QWidget(card);
        row->setObjectName(u"assetHistoryRow"_s);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(16, 12, 16, 12);
        rowLayout->setSpacing(14);
        auto *icon = new QLabel(row);
        icon->setFixedSize(40, 40);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(materialPixmap(u"history", teal, 20));
        icon->setStyleSheet(
            u"background: %1; border-radius: 20px;"_s.arg(cssColor(withAlpha(teal, 0.1))));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title
            = wrappedTextLabel(assetHistoryActionLabel(entry.action), TextStyle::TitleMedium, row);
        title->setObjectName(u"assetHistoryTitle"_s);
        auto *text = wrappedTextLabel(
            entry.summary + u'\n' + formatTime(entry.occurredAt), TextStyle::BodySmall, row);
        text->setObjectName(u"assetHistoryText"_s);
        texts->addWidget(title);
        texts->addWidget(text);
        rowLayout->addWidget(icon, 0, Qt::AlignTop);
        rowLayout->addLayout(texts, 1);
        // The layout is empty only before the first row, so three entries give three rows with two
        // dividers between them.
        if (m_listLayout->count() > 0)
            m_listLayout->addWidget(makeDivider(card));
        m_listLayout->addWidget(row);
    }
    m_stack->setCurrentWidget(m_list);
}

} // namespace tavrino
