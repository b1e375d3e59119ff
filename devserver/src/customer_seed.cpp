/*
 * Fills a CustomerStore with fixed demo customers for two companies and, on request, with a larger
 * generated set for one of them. seedCustomers is the entry point: it runs seedCompany over the
 * two tables, archives one record, lets seedSynthetic append its records and then marks the store
 * as seeded. The record function gives both kinds the same members. Values come from tables and
 * the loop index, never from the clock or a random source, which keeps ids, texts and dates the
 * same from run to run.
 */
#include "customer_seed.h"

#include "demo_accounts.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// Builds the full member set that createCustomer also writes, with texts that have no value stored
// as empty strings. An empty city leaves the tax office and billing address empty too, instead of
// a bare suffix or prefix.
QJsonObject record(const QString &id, const QString &code, const QString &type, const QString &name,
    const QString &contact, const QString &phone, const QString &email, const QString &city,
    bool active, int day)
{
    // Counts days from a fixed start: day 0 gives 2024-01-01T09:30:00.000Z and day 14 gives
    // 2024-01-15 at the same time.
    const QString stamp = QDateTime(QDate(2024, 1, 1).addDays(day), QTime(9, 30), Qt::UTC)
                              .toString(Qt::ISODateWithMs);
    QJsonObject json { { u"id"_s, id }, { u"customerCode"_s, code }, { u"customerType"_s, type },
        { u"name"_s, name }, { u"contactPerson"_s, contact }, { u"phone"_s, phone },
        { u"alternativePhone"_s, QString() }, { u"email"_s, email },
        { u"taxOffice"_s, city.isEmpty() ? QString() : city + u" Vergi Dairesi"_s },
        { u"taxNumber"_s, QString() },
        { u"billingAddress"_s, city.isEmpty() ? QString() : u"Merkez Mah. "_s + city },
        { u"notes"_s, QString() }, { u"isActive"_s, active }, { u"createdAt"_s, stamp },
        { u"updatedAt"_s, stamp }, { u"archivedAt"_s, QJsonValue() } };
    return json;
}

// Plain pointers to UTF-16 literals, so the tables need no QString construction; seedCompany
// converts them. An empty literal stands for a missing contact, phone, email or city.
struct Demo {
    const char16_t *type;
    const char16_t *name;
    const char16_t *contact;
    const char16_t *phone;
    const char16_t *email;
    const char16_t *city;
    bool active;
};

// The order matters: a row's position gives its id, code and creation day, and seedCustomers
// archives the row at index 9. Inserting a row higher up shifts all of these.
const Demo kAnka[] = {
    { u"corporate", u"Işık Elektronik A.Ş.", u"Şule Çınar", u"0212 555 10 01", u"bilgi@isik.test",
        u"İstanbul", true },
    { u"individual", u"Ömer Güneş", u"", u"0532 555 10 02", u"", u"Ankara", true },
    { u"residentialSite", u"Çamlık Evleri Site Yönetimi", u"Gülşen Öztürk", u"0216 555 10 03",
        u"yonetim@camlik.test", u"İstanbul", true },
    { u"industrial", u"Ege Tekstil Fabrikası", u"İsmail Şahin", u"0232 555 10 04", u"", u"İzmir",
        true },
    { u"government", u"Kadıköy Belediyesi", u"Zeynep Aydın", u"0216 555 10 05",
        u"bilgi@kadikoy.test", u"İstanbul", true },
    { u"other", u"Özel Çağ Koleji", u"Ahmet Kılıç", u"0312 555 10 06", u"", u"Ankara", false },
    { u"corporate", u"Boğaziçi Lojistik Ltd. Şti.", u"Ayşe Yıldız", u"0212 555 10 07",
        u"ops@bogazici.test", u"İstanbul", true },
    { u"individual", u"Çağlar Doğan", u"", u"0533 555 10 08", u"caglar@posta.test", u"Bursa",
        true },
    { u"corporate", u"Yıldırım Market Zinciri", u"Mehmet Öz", u"0224 555 10 09", u"", u"Bursa",
        true },
    { u"residentialSite", u"Güneşli Konutları", u"Hülya Ekşi", u"0212 555 10 10", u"", u"İstanbul",
        false },
    { u"industrial", u"Anadolu Döküm Sanayi", u"Kemal Ünal", u"0262 555 10 11", u"", u"Kocaeli",
        true },
    { u"corporate", u"Karadeniz Otelcilik A.Ş.", u"Elif Şener", u"0462 555 10 12",
        u"rezervasyon@karadeniz.test", u"Trabzon", true },
    { u"individual", u"Şükrü Işıklı", u"", u"0542 555 10 13", u"", u"Eskişehir", true },
    { u"government", u"İl Sağlık Müdürlüğü", u"Derya Koç", u"0312 555 10 14", u"", u"Ankara",
        true },
    { u"corporate", u"Akdeniz Eczane Deposu", u"Burak Çelik", u"0242 555 10 15", u"", u"Antalya",
        true },
};

// Codes start again at MUS-0001 here. That does not clash with the other table, since each company
// has its own list and codes are compared within one list.
const Demo kMarmara[] = {
    { u"corporate", u"Nilüfer Ofis Parkı", u"Serkan Aksoy", u"0224 444 20 01", u"", u"Bursa",
        true },
    { u"individual", u"Gökçe Tunç", u"", u"0535 444 20 02", u"", u"Bursa", true },
    { u"industrial", u"Marmara Plastik Sanayi", u"Onur Bayram", u"0224 444 20 03", u"", u"Bursa",
        false },
};

// Row 0 with the prefix "cu-anka-" becomes id "cu-anka-0001" and code "MUS-0001", created on day
// 0; row 9 becomes "cu-anka-0010", created on 2024-01-10. Records are appended, so a list that
// already has entries keeps them in front.
void seedCompany(CustomerStore &store, const QString &companyId, const QString &prefix,
    const Demo *demos, int count)
{
    QList<QJsonObject> &list = store.customers[companyId];
    for (int i = 0; i < count; ++i) {
        const Demo &d = demos[i];
        const QString number = QString::number(i + 1).rightJustified(4, u'0');
        list.append(record(prefix + number, u"MUS-"_s + number, QString::fromUtf16(d.type),
            QString::fromUtf16(d.name), QString::fromUtf16(d.contact), QString::fromUtf16(d.phone),
            QString::fromUtf16(d.email), QString::fromUtf16(d.city), d.active, i));
    }
}

// Spreads names, types, phones and states over the records by taking the index modulo different
// sizes. The prefixes "syn-" and "SEN-" keep ids and codes apart from the demo rows and from
// created customers.
void seedSynthetic(CustomerStore &store, int count)
{
    static const QStringList first = { u"Ayşe"_s, u"Mehmet"_s, u"Fatma"_s, u"Ömer"_s, u"Şule"_s,
        u"İsmail"_s, u"Gülşen"_s, u"Çağrı"_s, u"Ümit"_s, u"Işıl"_s, u"Özge"_s, u"Emre"_s,
        u"Zeynep"_s, u"Burak"_s, u"Ebru"_s };
    static const QStringList last = { u"Yılmaz"_s, u"Kaya"_s, u"Demir"_s, u"Şahin"_s, u"Çelik"_s,
        u"Yıldız"_s, u"Öztürk"_s, u"Aydın"_s, u"Doğan"_s, u"Kılıç"_s, u"Aslan"_s, u"Çetin"_s,
        u"Koç"_s, u"Kurt"_s, u"Özdemir"_s };
    static const QStringList trades = { u"Elektrik"_s, u"Güvenlik"_s, u"İnşaat"_s, u"Gıda"_s,
        u"Otomotiv"_s, u"Tekstil"_s, u"Lojistik"_s, u"Eczane"_s };
    static const QStringList types = { u"individual"_s, u"corporate"_s, u"residentialSite"_s,
        u"industrial"_s, u"government"_s, u"other"_s };
    QList<QJsonObject> &list = store.customers[demo::ankaId];
    list.reserve(list.size() + count);
    for (int i = 0; i < count; ++i) {
        // The first name moves on with each record and the last name after each 15, so index 16
        // takes entry 1 of both lists. The pairs repeat after 225 records.
        const QString person
            = first[i % first.size()] + u' ' + last[(i / first.size()) % last.size()];
        const QString type = types[i % types.size()];
        // The running number keeps names distinct once the word lists repeat. Stepping by 7
        // through 15 last names still reaches each of them, because the two numbers share no
        // factor: index 1 takes entry 7, index 2 entry 14, index 3 entry 6.
        const QString name = type == u"individual" ? person + u' ' + QString::number(i + 1)
                                                   : last[(i * 7) % last.size()] + u' '
                + trades[i % trades.size()] + u' ' + QString::number(i + 1) + u" Ltd. Şti."_s;
        const QString number = QString::number(i + 1).rightJustified(6, u'0');
        // The offsets keep each group at a fixed width without padding. Index 25 gives 35, 101, 13
        // and 35, so "0535 101 13 35".
        const QString phone = u"05%1 %2 %3 %4"_s.arg(30 + i % 20)
                                  .arg(100 + (i / 20) % 900)
                                  .arg(10 + (i / 7) % 90)
                                  .arg(10 + i % 90);
        // Indexes divisible by 11 become inactive, starting with 0. The day wraps after 365
        // records, so creation dates stay within 2024.
        QJsonObject json = record(u"syn-"_s + number, u"SEN-"_s + number, type, name, person, phone,
            QString(), QString(), i % 11 != 0, i % 365);
        // Independent of the inactive rule, so both states occur alone and together: index 13 is
        // archived but active, index 0 is archived and inactive.
        if (i % 13 == 0)
            json.insert(u"archivedAt"_s, json.value(u"updatedAt"_s));
        list.append(json);
    }
}

} // namespace

void seedCustomers(CustomerStore &store, bool demoData, int synthetic)
{
    if (demoData) {
        seedCompany(store, demo::ankaId, u"cu-anka-"_s, kAnka, int(std::size(kAnka)));
        seedCompany(store, demo::marmaraId, u"cu-mar-"_s, kMarmara, int(std::size(kMarmara)));
        // Needs at least ten records in the list, so it has to follow seedCompany, and the table
        // must not shrink below that. The chosen record is cu-anka-0010.
        QJsonObject &archived = store.customers[demo::ankaId][9];
        archived.insert(u"archivedAt"_s, u"2024-06-01T08:00:00.000Z"_s);
    }
    if (synthetic > 0)
        seedSynthetic(store, synthetic);
    // Set even when both options are off; otherwise storeOf would call this function again on each
    // request to an empty store.
    store.seeded = true;
}

} // namespace devserver
