/*
 * Turns an order's fields into a scrollable page in two passes: first a list of label and value
 * pairs is collected and laid out as a two-column grid, then the three long texts follow as titled
 * blocks. Collecting first lets a row be left out without gaps in the grid. Nothing keeps the
 * order or listens for changes, so the page shows the values of the moment it was built.
 */
#include "features/work_orders/presentation/widgets/work_order_overview_tab.h"

#include "core/theme/app_theme.h"
#include "core/utils/money.h"
#include "features/work_orders/presentation/widgets/work_order_detail_format.h"
#include "features/work_orders/presentation/widgets/work_order_detail_parts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Serves both as the column's minimum and as each label's fixed width, so the values start at the
// same x whatever the label's length.
constexpr int kLabelWidth = 180;

QString assignedOr(const std::optional<QString> &name)
{
    return name ? *name : u"Atanmadı"_s;
}

} // namespace

QWidget *buildWorkOrderOverviewTab(const WorkOrder &order)
{
    const WorkOrderFields &o = order.fields();
    // An absent name falls back to the id, so the row still identifies the customer or site. A
    // name that is present but empty is shown as it is.
    QList<std::pair<QString, QString>> rows = {
        { u"İş Emri No"_s, o.workOrderCode },
        { u"Müşteri"_s, o.customerName.value_or(o.customerId) },
        { u"Tesis"_s, o.siteName.value_or(o.siteId) },
    };
    // The one row that may be missing, which is why the list is built in two parts: the address
    // has to stay right after the site.
    if (o.siteAddress && !o.siteAddress->isEmpty())
        rows.append({ u"Adres"_s, *o.siteAddress });
    rows += {
        { u"Görevli Personel"_s, assignedOr(o.assignedEmployeeName) },
        { u"Görevli Ekip"_s, assignedOr(o.assignedTeamName) },
        { u"Planlanan Başlangıç"_s, formatDetailDateMinute(o.plannedStartAt) },
        { u"Planlanan Bitiş"_s, formatDetailDateMinute(o.plannedEndAt) },
        { u"Başlangıç Zamanı"_s, formatDetailDateMinute(o.startedAt) },
        { u"Bitiş Zamanı"_s, formatDetailDateMinute(o.completedAt) },
        { u"Tahmini Ücret"_s, formatFeeKurus(o.estimatedFeeKurus) },
        { u"Gerçekleşen Ücret"_s, formatFeeKurus(o.actualFeeKurus) },
        { u"İlgili Cihaz Sayısı"_s, QString::number(o.assetIds.size()) },
    };

    const DetailTabPane pane = makeDetailTabPane(u"workOrderOverviewTab"_s);
    QWidget *body = pane.scroll->widget();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < rows.size(); ++i) {
        QLabel *label = detailGreyText(rows[i].first, body);
        label->setFixedWidth(kLabelWidth);
        QLabel *value = detailText(rows[i].second, TextStyle::BodyMedium, body, true);
        // The object name is derived from the visible label, so rewording a label also renames the
        // widget for whatever looks it up.
        value->setObjectName(u"overview_"_s + rows[i].first);
        value->setAccessibleName(rows[i].first);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, i, 0, Qt::AlignTop);
        grid->addWidget(value, i, 1, Qt::AlignTop);
    }
    pane.column->addLayout(grid);
    pane.column->addWidget(makeDivider(body));

    const QList<std::pair<QString, QString>> blocks = {
        { u"Arıza Bildirimi ve Açıklama"_s, o.faultDescription },
        { u"Yapılan İşlemler"_s, o.workPerformed },
        { u"Dahili Ofis Notları"_s, o.internalNotes },
    };
    for (const auto &[title, text] : blocks) {
        pane.column->addWidget(detailText(title, TextStyle::TitleMedium, body, true));
        // Blocks are not dropped when empty: the title stays and a dash stands in for the text.
        QLabel *value = detailText(text.isEmpty() ? u"—"_s : text, TextStyle::BodyMedium, body);
        value->setObjectName(u"overviewBlock_"_s + title);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pane.column->addWidget(value);
    }
    // Takes up spare height at the bottom, so that short content stays at the top instead of being
    // spread out.
    pane.column->addStretch(1);
    return pane.scroll;
}

} // namespace tavrino
