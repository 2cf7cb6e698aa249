#include "db/EngineFaultText.h"

#include "db/DbException.h"
#include "platform/StringTable.h"

QString EngineFaultText(int number, const QString& reason)
{
    // The program's texts of the kinds of fault.
    enum : int {
        diskFullReasonId = 156,
        fileInUseReasonId = 157,
        notWritableReasonId = 158,
        notADatabaseReasonId = 177,
        diskIoReasonId = 186,
        unexpectedReasonId = 187,
        missingObjectReasonId = 198,
    };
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
