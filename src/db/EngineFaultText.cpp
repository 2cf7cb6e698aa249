#include "db/EngineFaultText.h"

#include "db/DbException.h"
#include "platform/StringTable.h"

namespace {

constexpr int diskFullReasonId = 156;
constexpr int fileInUseReasonId = 157;
constexpr int notWritableReasonId = 158;
constexpr int notADatabaseReasonId = 177;
constexpr int diskIoReasonId = 186;
constexpr int unexpectedReasonId = 187;
constexpr int missingObjectReasonId = 198;

} // namespace

QString EngineFaultText(int number, const QString& reason)
{
    int kind = 0;
    switch (number) {
    case 0:
        return reason;
    case DbException::DiskFull:
        kind = diskFullReasonId;
        break;
    case DbException::FileInUse:
    case DbException::Locked:
        kind = fileInUseReasonId;
        break;
    case DbException::ReadOnly:
    // After the file was opened, a file the engine cannot open is its journal, which it
    // could not make beside it.
    case DbException::FileNotFound:
        kind = notWritableReasonId;
        break;
    case DbException::DiskIoError:
        kind = diskIoReasonId;
        break;
    case DbException::NotADatabase:
        kind = notADatabaseReasonId;
        break;
    case DbException::InvalidStatement:
    case DbException::UnknownField:
    case DbException::ItemNotFound:
        kind = missingObjectReasonId;
        break;
    default:
        kind = unexpectedReasonId;
        break;
    }
    const QString text = StringTable::text(kind);
    return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}
