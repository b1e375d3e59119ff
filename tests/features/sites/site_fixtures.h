/*
 * Builds sample customer sites and provides an in-memory site repository for tests. Reads come
 * from the shared fake list base, while each write first records its call, then awaits writeWait,
 * and only then works out its answer. A test can therefore see that a write has begun while it is
 * still held up. The four status changes share one private coroutine that edits the matching entry
 * in `server`.
 */
#pragma once

#include "core/utils/failures.h"
#include "features/sites/domain/repositories/site_repository.h"
#include "support/fake_list_repository.h"

#include <QList>

namespace testing {

// A plain aggregate, so tests name just the fields they care about, in declaration order; the rest
// default to an active, unarchived branch without coordinates.
struct SiteSample {
    QString id;
    QString code;
    QString customerId;
    QString name;
    tavrino::SiteType type = tavrino::SiteType::branch;
    bool active = true;
    bool archived = false;
    QString city;
    QString district;
    QString contact;
    QString phone;
    std::optional<double> latitude;
    std::optional<double> longitude;
};

inline tavrino::CustomerSite makeSite(const SiteSample &s)
{
    // A fixed UTC time keeps samples the same on every run and in every time zone; creation,
    // update and archive times all share it.
    const QDateTime stamp(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    tavrino::CustomerSiteFields f;
    f.id = s.id;
    f.siteCode = s.code;
    f.customerId = s.customerId;
    f.name = s.name;
    f.siteType = s.type;
    f.isActive = s.active;
    f.archivedAt = s.archived ? std::optional<QDateTime>(stamp) : std::nullopt;
    f.city = s.city;
    f.district = s.district;
    f.contactPerson = s.contact;
    f.phone = s.phone;
    f.latitude = s.latitude;
    f.longitude = s.longitude;
    f.createdAt = stamp;
    f.updatedAt = stamp;
    return tavrino::CustomerSite(std::move(f));
}

// An in-memory site repository (see FakeListRepository); writes answer from `server`.
class FakeSiteRepository : public tavrino::SiteRepository,
                           public FakeListRepository<tavrino::CustomerSite> {
public:
    QCoro::Task<QList<tavrino::CustomerSite>> getAll() override { return nextLoad(); }
    QCoro::Task<tavrino::CustomerSite> create(tavrino::CustomerSite site) override
    {
        calls.append(QStringLiteral("create"));
        sent.append(site);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        tavrino::CustomerSiteFields f = site.fields();
        // The number is the count of recorded calls, not of created sites: a create that is the
        // second entry in `calls` yields "new-2".
        f.id = QStringLiteral("new-%1").arg(calls.size());
        f.siteCode = QStringLiteral("TES-NEW");
        tavrino::CustomerSite created(std::move(f));
        server.append(created);
        co_return created;
    }
    QCoro::Task<tavrino::CustomerSite> update(tavrino::CustomerSite site) override
    {
        calls.append(QStringLiteral("update ") + site.id());
        sent.append(site);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        co_return site;
    }
    QCoro::Task<tavrino::CustomerSite> activate(QString id) override
    {
        return changeOf(QStringLiteral("activate"), id, true, std::nullopt);
    }
    QCoro::Task<tavrino::CustomerSite> deactivate(QString id) override
    {
        return changeOf(QStringLiteral("deactivate"), id, false, std::nullopt);
    }
    QCoro::Task<tavrino::CustomerSite> archive(QString id) override
    {
        return changeOf(QStringLiteral("archive"), id, std::nullopt, true);
    }
    QCoro::Task<tavrino::CustomerSite> restore(QString id) override
    {
        return changeOf(QStringLiteral("restore"), id, std::nullopt, false);
    }

private:
    // An empty optional means "leave this alone". Archive passes (nullopt, true), which sets
    // archivedAt and keeps isActive; restore passes (nullopt, false), which clears archivedAt.
    QCoro::Task<tavrino::CustomerSite> changeOf(
        QString action, QString id, std::optional<bool> active, std::optional<bool> archived)
    {
        calls.append(action + u' ' + id);
        QCoro::Task<void> wait = writeWait();
        co_await std::move(wait);
        // The search starts after the wait, so it sees the list as it is by then, and no reference
        // into it is held across a suspension.
        for (tavrino::CustomerSite &site : server) {
            if (site.id() != id)
                continue;
            tavrino::CustomerSiteFields f = site.fields();
            f.isActive = active.value_or(f.isActive);
            if (archived)
                f.archivedAt = *archived ? std::optional<QDateTime>(f.updatedAt) : std::nullopt;
            site = tavrino::CustomerSite(std::move(f));
            const tavrino::CustomerSite answer = site; // co_return would move out of the list
            co_return answer;
        }
        // An unknown id is not a failure: the caller gets an active placeholder site with that id,
        // and `server` stays unchanged.
        co_return makeSite({ .id = id, .code = QStringLiteral("X"), .name = QStringLiteral("X") });
    }
};

} // namespace testing
