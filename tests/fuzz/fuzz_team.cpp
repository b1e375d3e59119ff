// Team answers: one team as a change returns it, the bare membership list of a team and one
// membership (the first answer for each), and the pages of the team list (every answer of the
// input, separated by "\n---\n").
#include "fuzz_support.h"

#include "core/utils/failures.h"
#include "features/teams/data/repositories/api_team_repository.h"

using namespace Qt::StringLiterals;
using namespace tavrino;

namespace {

// Holds for a team however it was read; called for the archive answer and for each team of the
// list.
void checkTeam(const Team &team)
{
    const QJsonObject body = team.toWriteBody();
    fuzz::require(!body.contains(u"id") && !body.contains(u"teamCode")
            && !body.contains(u"createdAt") && !body.contains(u"archivedAt"),
        "write body carries a server-owned member");
    // A missing key reads as Undefined, for which isNull() is false, so a team without a leader
    // has to write an explicit null. Leaving the key out fails here.
    fuzz::require(body.value(u"leaderEmployeeId"_s).isNull() == !team.leaderEmployeeId(),
        "leader written differently from what was read");
    fuzz::require(!team.isOpen() || (team.isActive() && !team.isArchived()),
        "open team that is inactive or archived");
}

void checkMembership(const TeamMembership &membership)
{
    // Reads as an implication: a membership that is not current passes whatever its other members
    // say.
    fuzz::require(!membership.isCurrent() || (membership.isActive() && !membership.endedAt()),
        "current membership that is ended or inactive");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> answers = fuzz::splitAnswers(fuzz::bytesOf(data, size));
    {
        // first() needs a non-empty list, so splitAnswers must give at least one answer even for
        // empty input.
        const QByteArray first = answers.first();
        // One copy for each of the three calls below.
        const fuzz::ScriptedServer server({ first, first, first });
        ApiTeamRepository repository(u"c-1"_s, server.request());
        try {
            // Only FormatFailure is accepted from this call and the next; anything else escapes
            // and stops the run as a finding.
            checkTeam(fuzz::finishNow(repository.archive(u"t-1"_s)));
        } catch (const FormatFailure &) {
        }
        try {
            for (const TeamMembership &m : fuzz::finishNow(repository.getMemberships(u"t-1"_s)))
                checkMembership(m);
        } catch (const FormatFailure &) {
        }
        try {
            checkMembership(fuzz::finishNow(repository.endMembership(u"m-1"_s)));
        } catch (const Failure &) {
        }
    }
    // The second server gets the whole list of answers, so getAll can read one page after another.
    const fuzz::ScriptedServer server(answers);
    ApiTeamRepository repository(u"c-1"_s, server.request());
    try {
        for (const Team &team : fuzz::finishNow(repository.getAll()))
            checkTeam(team);
    } catch (const Failure &) {
    }
    return 0;
}
