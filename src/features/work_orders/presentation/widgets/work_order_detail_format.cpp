#include "features/work_orders/presentation/widgets/work_order_detail_format.h"

using namespace Qt::StringLiterals;

namespace tavrino {

QString formatDetailDateMinute(const std::optional<IsoTimestamp> &value)
{
    if (!value || !value->isValid())
        return u"—"_s;
    return value->toDateTime().toLocalTime().toString(u"dd.MM.yyyy HH:mm"_s);
}

QString formatDetailTimestamp(const IsoTimestamp &value)
{
    if (!value.isValid())
        return u"—"_s;
    QString text = value.toDateTime().toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
    const int beyondMillis = value.microsecond() % 1000;
    if (beyondMillis != 0)
        text += QString::number(beyondMillis).rightJustified(3, u'0');
    return text;
}

} // namespace tavrino
