#include "persistence/SaveFailure.h"

#include "db/CMFCDaoDatabase.h"
#include "db/DbException.h"
#include "db/EngineFaultText.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

#include <map>

namespace {

/// Program texts of the failure.
enum : int {
    TransitText = 61701,
    CableText = 61702,
    PipeText = 61703,
    ProjectText = 61704,
    RefusedText = 61707,
    FailureText = 61708,
    EngineReasonText = 61709
};

/// The rule of the database a refused change breaks, by engine error number; its text takes
/// the engine's own words.
int ruleText(int engineError)
{
    static const std::map<int, int> rules{
        {DbException::DuplicateKey, 61730},          {DbException::RelatedRecordRequired, 61731},
        {DbException::NullNotAllowed, 61732},        {DbException::FieldTooSmall, 61733},
        {DbException::RecordDeleted, 61734},
    };
    const auto rule = rules.find(engineError);
    return rule == rules.end() ? EngineReasonText : rule->second;
}

struct Noted {
    QString object;
    QString reason;
};

Noted& noted()
{
    thread_local Noted failure;
    return failure;
}

} // namespace

namespace SaveFailure {

void clear()
{
    noted() = Noted{};
}

void note(const QString& object, const QString& reason)
{
    if (noted().object.isEmpty())
        noted() = Noted{object, reason};
}

QString text()
{
    const Noted& failure = noted();
    return failure.object.isEmpty() ? QString() : StringTable::text(FailureText).arg(failure.object, failure.reason);
}

QString nameOf(const CJBSProject& project)
{
    return StringTable::text(ProjectText).arg(project.GetName());
}

QString nameOf(const CJBSTransit& transit)
{
    return StringTable::text(TransitText).arg(transit.GetName());
}

QString nameOf(const CJBSProjectCablePipe& cable)
{
    return StringTable::text(cable.IsCable() ? CableText : PipeText).arg(cable.GetJournalId());
}

QString engineReason(const CMFCDaoDatabase& database)
{
    const QString engine = database.lastEngineError();
    if (engine.isEmpty())
        return StringTable::text(RefusedText);
    const int error = database.lastEngineErrorNumber();
    // A fault of the disk or of the file is told as the start tells it.
    if (const int fault = EngineFaultText::kindOf(error))
        return EngineFaultText::withEngineWords(fault, engine);
    return StringTable::text(ruleText(error)).arg(engine);
}

} // namespace SaveFailure
