/*
 * Fills the site store with hand-written demo records for two companies and, on request, with any
 * number of generated ones for the first. Both kinds go through one function that builds the JSON
 * record, and the generator then overwrites the members it varies. Everything derives from table
 * positions and loop counters, with no clock or random source, so each run gives the same data.
 * Demo records go in first, and the store is marked as seeded at the end.
 */
#include "demo_accounts.h"
#include "site_store.h"

#include <QDateTime>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

// How a demo site carries its coordinates: the server stores what clients sent, so all shapes
// occur.
enum class Coordinates { fraction, integer, null, missing };

// One table row, turned into JSON by record(). The texts are null-terminated UTF-16 literals, so
// the tables need no QString construction. Latitude and longitude are read only when `coordinates`
// is fraction or integer; the zeros in other rows never reach a client.
struct Demo {
    const char16_t *customer; // suffix of the customer id
    const char16_t *type;
    const char16_t *name;
    const char16_t *contact;
    const char16_t *phone;
    const char16_t *city;
    const char16_t *district;
    Coordinates coordinates;
    double latitude;
    double longitude;
    bool active;
    bool archived;
};

// Row order matters: the position gives the id, the site code and the creation day. The first row
// becomes "site-anka-0001", "TES-0001", created on 2024-02-01, so a row inserted in the middle
// renumbers all that follow. City spellings such as " Ankara " and "İSTANBUL" are stored as
// written.
const Demo kAnka[] = {
    { u"0001", u"headquarters", u"Işık Elektronik Genel Müdürlük", u"Şule Çınar", u"0212 555 11 01",
        u"İstanbul", u"Şişli", Coordinates::fraction, 41.0602, 28.9877, true, false },
    { u"0001", u"warehouse", u"Işık Elektronik Hadımköy Depo", u"Tuncay Er", u"0212 555 11 02",
        u"istanbul", u"Arnavutköy", Coordinates::fraction, 41.1389, 28.6311, true, false },
    { u"0002", u"apartment", u"Güneş Apartmanı", u"Ömer Güneş", u"0532 555 10 02", u" Ankara ",
        u"Çankaya", Coordinates::integer, 40, 33, true, false },
    { u"0003", u"residentialSite", u"Çamlık Evleri A Blok", u"Gülşen Öztürk", u"0216 555 11 03",
        u"İstanbul", u"Ümraniye", Coordinates::null, 0, 0, true, false },
    { u"0003", u"residentialSite", u"Çamlık Evleri B Blok", u"", u"", u"İSTANBUL", u"Ümraniye",
        Coordinates::missing, 0, 0, false, false },
    { u"0004", u"factory", u"Ege Tekstil Torbalı Fabrikası", u"İsmail Şahin", u"0232 555 11 04",
        u"İzmir", u"Torbalı", Coordinates::fraction, 38.1563, 27.3622, true, false },
    { u"0005", u"branch", u"Kadıköy Belediyesi Hizmet Binası", u"Zeynep Aydın", u"0216 555 11 05",
        u"İstanbul", u"Kadıköy", Coordinates::fraction, 40.9906, 29.0290, true, false },
    { u"0007", u"logisticsCenter", u"Boğaziçi Lojistik Tuzla Merkezi", u"Ayşe Yıldız",
        u"0216 555 11 07", u"İstanbul", u"Tuzla", Coordinates::fraction, 40.8167, 29.3000, true,
        false },
    { u"0007", u"truckPark", u"Boğaziçi Lojistik TIR Parkı", u"", u"0216 555 11 08", u"Kocaeli",
        u"Gebze", Coordinates::null, 0, 0, true, false },
    { u"0009", u"store", u"Yıldırım Market Nilüfer Şubesi", u"Mehmet Öz", u"0224 555 11 09",
        u"Bursa", u"Nilüfer", Coordinates::fraction, 40.2156, 28.9420, true, false },
    { u"0009", u"store", u"Yıldırım Market Osmangazi Şubesi", u"", u"", u"bursa", u"",
        Coordinates::missing, 0, 0, true, true },
    { u"0011", u"factory", u"Anadolu Döküm Dilovası Tesisi", u"Kemal Ünal", u"0262 555 11 11",
        u"Kocaeli", u"Dilovası", Coordinates::fraction, 40.7800, 29.5400, false, false },
    { u"0012", u"hotel", u"Karadeniz Otel Trabzon", u"Elif Şener", u"0462 555 11 12", u"Trabzon",
        u"Ortahisar", Coordinates::fraction, 41.0027, 39.7168, true, false },
    { u"0014", u"hospital", u"İl Sağlık Müdürlüğü Ek Bina", u"Derya Koç", u"0312 555 11 14",
        u"ANKARA", u"Altındağ", Coordinates::fraction, 39.9334, 32.8597, true, false },
    { u"0006", u"school", u"Özel Çağ Koleji Kampüsü", u"Ahmet Kılıç", u"0312 555 11 06", u"Ankara",
        u"Etimesgut", Coordinates::fraction, 39.9500, 32.6500, true, false },
    { u"0015", u"warehouse", u"Akdeniz Eczane Deposu", u"Burak Çelik", u"0242 555 11 15", u"", u"",
        Coordinates::missing, 0, 0, true, false },
    // Its customer was removed on the server: the client must show it without one.
    { u"9999", u"other", u"Eski Müşteri Şantiyesi", u"", u"", u"Eskişehir", u"Tepebaşı",
        Coordinates::null, 0, 0, true, false },
};

// Numbering starts again for this company: ids differ by prefix ("site-mar-0001"), while the code
// "TES-0001" occurs in both companies.
const Demo kMarmara[] = {
    { u"0001", u"headquarters", u"Nilüfer Ofis Parkı Yönetim", u"Serkan Aksoy", u"0224 444 21 01",
        u"Bursa", u"Nilüfer", Coordinates::fraction, 40.2300, 28.8700, true, false },
    { u"0003", u"factory", u"Marmara Plastik Kestel Fabrikası", u"Onur Bayram", u"0224 444 21 03",
        u"Bursa", u"Kestel", Coordinates::integer, 40, 29, false, false },
};

// Counts days from a fixed date at 10:00 UTC: day 0 is 2024-02-01 and day 30 is 2024-03-02, as
// that February has 29 days.
QString stamp(int day)
{
    return QDateTime(QDate(2024, 2, 1).addDays(day), QTime(10, 0), Qt::UTC)
        .toString(Qt::ISODateWithMs);
}

// Builds the complete record with the members the site routes serve. Both time stamps are that of
// `day`. An archived row gets a date 30 days later: the row at index 10 is created on 2024-02-11
// and archived on 2024-03-12. A blank city gives an empty address.
QJsonObject record(
    const QString &id, const QString &code, const QString &customerId, const Demo &d, int day)
{
    const QString city = QString::fromUtf16(d.city);
    QJsonObject json { { u"id"_s, id }, { u"siteCode"_s, code }, { u"customerId"_s, customerId },
        { u"name"_s, QString::fromUtf16(d.name) }, { u"siteType"_s, QString::fromUtf16(d.type) },
        { u"contactPerson"_s, QString::fromUtf16(d.contact) },
        { u"phone"_s, QString::fromUtf16(d.phone) }, { u"alternativePhone"_s, QString() },
        { u"email"_s, QString() }, { u"country"_s, u"Türkiye"_s }, { u"city"_s, city },
        { u"district"_s, QString::fromUtf16(d.district) }, { u"neighborhood"_s, QString() },
        { u"address"_s, city.trimmed().isEmpty() ? QString() : u"Merkez Mah. No: 1"_s },
        { u"postalCode"_s, QString() }, { u"workingHours"_s, u"Hafta içi 08:30–18:00"_s },
        { u"accessInstructions"_s, u"Güvenlik kulübesine kimlik bırakılır."_s },
        { u"serviceNotes"_s, QString() }, { u"isActive"_s, d.active },
        { u"createdAt"_s, stamp(day) }, { u"updatedAt"_s, stamp(day) },
        { u"archivedAt"_s, d.archived ? QJsonValue(stamp(day + 30)) : QJsonValue() } };
    switch (d.coordinates) {
    case Coordinates::fraction:
        json.insert(u"latitude"_s, d.latitude);
        json.insert(u"longitude"_s, d.longitude);
        break;
    case Coordinates::integer:
        // The cast stores an integer JSON value in place of a double and would drop a fraction, so
        // such rows hold whole degrees.
        json.insert(u"latitude"_s, qint64(d.latitude));
        json.insert(u"longitude"_s, qint64(d.longitude));
        break;
    case Coordinates::null:
        json.insert(u"latitude"_s, QJsonValue());
        json.insert(u"longitude"_s, QJsonValue());
        break;
    // Adds neither key, which a client sees differently from the explicit nulls of the case above.
    case Coordinates::missing:
        break;
    }
    return json;
}

// The loop index serves three purposes: i = 4 gives the number "0005" for id and code, picks the
// fifth row, and sets the creation day to 4. The row's customer suffix is joined to the prefix, as
// in "cu-anka-" and "0003".
void seedCompany(SiteStore &store, const QString &companyId, const QString &idPrefix,
    const QString &customerPrefix, const Demo *demos, int count)
{
    QList<QJsonObject> &list = store.sites[companyId];
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i + 1).rightJustified(4, u'0');
        list.append(record(idPrefix + number, u"TES-"_s + number,
            customerPrefix + QString::fromUtf16(demos[i].customer), demos[i], i));
    }
}

// Appends generated sites to the first demo company. Each varied member is a different modulo of
// i, which mixes the values while keeping them repeatable.
void seedSynthetic(SiteStore &store, int count, int syntheticCustomers)
{
    static const QStringList cities = { u"İstanbul"_s, u"Ankara"_s, u"İzmir"_s, u"Bursa"_s,
        u"Antalya"_s, u"Kocaeli"_s, u"Eskişehir"_s, u"Trabzon"_s, u"Çanakkale"_s, u"Şanlıurfa"_s };
    static const QStringList places
        = { u"Depo"_s, u"Şube"_s, u"Fabrika"_s, u"Mağaza"_s, u"Ofis"_s, u"Otopark"_s, u"Kampüs"_s };
    static const QStringList types = { u"branch"_s, u"warehouse"_s, u"factory"_s, u"store"_s,
        u"headquarters"_s, u"truckPark"_s, u"school"_s };
    QList<QJsonObject> &list = store.sites[demo::ankaId];
    list.reserve(list.size() + count);
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i + 1).rightJustified(6, u'0');
        // Spreads the sites over the generated customers in turn: with 20 of them, i = 20 wraps
        // round to "syn-000001". Without any, the ids run from "cu-anka-0001" to "cu-anka-0015".
        const QString customer = syntheticCustomers > 0
            ? u"syn-"_s + QString::number(i % syntheticCustomers + 1).rightJustified(6, u'0')
            : u"cu-anka-"_s + QString::number(i % 15 + 1).rightJustified(4, u'0');
        const QString city = cities[i % cities.size()];
        // The texts are blank because they are either set below or meant to stay empty, like the
        // contact. record() sees the blank city, so the address stays empty even though a city is
        // set later. Every ninth site, from i = 0, is inactive.
        Demo d { u"", u"", u"", u"", u"", u"", u"", Coordinates::fraction, 0, 0, i % 9 != 0,
            false };
        // The day wraps after a year: i = 365 is again 2024-02-01, so list order is not creation
        // order in a large seed.
        QJsonObject json
            = record(u"syn-site-"_s + number, u"STS-"_s + number, customer, d, i % 365);
        // The running number keeps names apart, since the city and place pair repeats every 70
        // sites; i = 0 gives "İstanbul Depo 1".
        json.insert(
            u"name"_s, city + u' ' + places[i % places.size()] + u' ' + QString::number(i + 1));
        json.insert(u"siteType"_s, types[i % types.size()]);
        json.insert(u"city"_s, city);
        json.insert(u"district"_s, u"Merkez"_s);
        // The offsets keep each group at a fixed width: i = 0 gives "0212 100 10 10" and i = 100
        // gives "0212 200 21 20".
        json.insert(u"phone"_s,
            u"0212 %1 %2 %3"_s.arg(100 + i % 900).arg(10 + (i / 9) % 90).arg(10 + i % 90));
        // Latitudes run from 36.00 to 41.99 and longitudes from 26.00 to 43.99 in steps of 0.01; i
        // = 650 gives 36.5 and 32.5.
        json.insert(u"latitude"_s, 36.0 + (i % 600) / 100.0);
        json.insert(u"longitude"_s, 26.0 + (i % 1800) / 100.0);
        // Every 17th site is archived, independently of the active flag: i = 0 is inactive and
        // archived, i = 17 active and archived.
        if (i % 17 == 0)
            json.insert(u"archivedAt"_s, json.value(u"updatedAt"_s));
        list.append(json);
    }
}

} // namespace

// Appends without looking for existing records, so a second call would duplicate ids; callers test
// `seeded` first. The flag is set even when both sources are off, which keeps an intentionally
// empty store from being seeded later.
void seedSites(SiteStore &store, bool demoData, int synthetic, int syntheticCustomers)
{
    if (demoData) {
        seedCompany(
            store, demo::ankaId, u"site-anka-"_s, u"cu-anka-"_s, kAnka, int(std::size(kAnka)));
        seedCompany(store, demo::marmaraId, u"site-mar-"_s, u"cu-mar-"_s, kMarmara,
            int(std::size(kMarmara)));
    }
    // Zero or a negative count adds nothing. Generated sites follow the demo ones in the same
    // list.
    if (synthetic > 0)
        seedSynthetic(store, synthetic, syntheticCustomers);
    store.seeded = true;
}

} // namespace devserver
