/*
 * Turns engine and errno numbers into sentences for the user. An engine error is mapped by
 * kindOf() to a string id, whose text withEngineWords() joins with the engine's own words;
 * ofFileError() first checks a damage report against the file, and ofSystemError() does the same
 * mapping for errno.
 */
#include "db/EngineFaultText.h"

#include "db/CMFCDaoDatabase.h"
#include "db/DbException.h"
#include "platform/StringTable.h"

#include <cerrno>

namespace {

// Ids passed to StringTable::text(); 0 is not among them, so kindOf() can return it for "no kind".
enum : int {
    DiskFullText = 156,
    FileInUseText = 157,
    NotWritableText = 158,
    NotADatabaseText = 177,
    DiskIoText = 186,
    UnexpectedText = 187,
    MissingObjectText = 198,
    CannotOpenText = 200,
    NotWritableFileText = 246,
    FileTooLargeText = 247,
    FolderGoneText = 248
};

} // namespace

namespace EngineFaultText {

int kindOf(int error)
{
    switch (error) {
    case DbException::DiskFull:
        return DiskFullText;
    case DbException::FileInUse:
    case DbException::Locked:
        return FileInUseText;
    case DbException::ReadOnly:
    // Once the database is open, a file the engine cannot open is its journal, which it
    // could not make beside it.
    case DbException::FileNotFound:
        return NotWritableText;
    case DbException::CannotOpen:
        return CannotOpenText;
    case DbException::DiskIoError:
        return DiskIoText;
    case DbException::NotADatabase:
        return NotADatabaseText;
    default:
        return 0;
    }
}

QString withEngineWords(int kindId, const QString& engineWords)
{
    return withEngineWords(StringTable::text(kindId), engineWords);
}

QString withEngineWords(const QString& kind, const QString& engineWords)
{
    // Both texts go in with one arg() call, so a "%1" or "%2" inside either is left as it is.
    return engineWords.isEmpty() ? kind : QStringLiteral("%1 (%2)").arg(kind, engineWords);
}

QString ofError(int error, const QString& engineWords)
{
    if (error == 0)
        return engineWords;
    int kind = kindOf(error);
    if (kind == 0) {
        // These three are not known to kindOf(), so they arrive here as 0: InvalidStatement
        // becomes text 198, while DuplicateKey becomes 187.
        const bool missingObject = error == DbException::InvalidStatement || error == DbException::UnknownField
                                   || error == DbException::ItemNotFound;
        kind = missingObject ? MissingObjectText : UnexpectedText;
    }
    return withEngineWords(kind, engineWords);
}

QString ofFileError(int error, const QString& engineWords, const QString& file)
{
    // The second look is made only for NotADatabase, as && skips it for other errors. If it does
    // not confirm the damage, the engine's words are dropped, since they would blame the file.
    if (error == DbException::NotADatabase && !CMFCDaoDatabase::damageConfirmed(file))
        return StringTable::text(DiskIoText);
    return ofError(error, engineWords);
}

QString ofSystemError(int systemError, const QString& systemWords)
{
    switch (systemError) {
    case 0:
        return systemWords;
    case ENOSPC:
    // A used-up quota is told as a full disk, even if the disk itself has room.
    case EDQUOT:
        return withEngineWords(DiskFullText, systemWords);
    case EPERM:
    case EACCES:
    case EROFS:
        return withEngineWords(NotWritableFileText, systemWords);
    case EIO:
        return withEngineWords(DiskIoText, systemWords);
    case EFBIG:
        return withEngineWords(FileTooLargeText, systemWords);
    case ENOENT:
    case ENOTDIR:
        return withEngineWords(FolderGoneText, systemWords);
    default:
        // A fault the user's words do not name: the system's words tell it.
        return systemWords;
    }
}

} // namespace EngineFaultText
