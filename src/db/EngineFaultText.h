#ifndef KVX_DB_ENGINEFAULTTEXT_H
#define KVX_DB_ENGINEFAULTTEXT_H

#include <QString>

/// How the user is told a fault of the disk or of the database file that the engine met, at
/// start-up and in a save alike: the kind of fault in the user's words (a full disk, a file
/// that cannot be written, a file another process holds, a read or write error of the disk, a
/// damaged file), the engine's own words after it in brackets.
namespace EngineFaultText {

/// The string id of the kind of fault of engine error `error` (DbException), when it is one of
/// the disk or the file; 0 for any other error.
int kindOf(int error);
/// The text of the kind `kindId`, followed by `engineWords` in brackets when there are any.
QString withEngineWords(int kindId, const QString& engineWords);
/// The same for the kind's text `kind`.
QString withEngineWords(const QString& kind, const QString& engineWords);
/// Why the engine failed with `error`: the kind of fault in the user's words (a missing table
/// or column, or an unexpected fault, where it is none of the disk or the file), followed by
/// `engineWords` when there are any. Without an engine error, `engineWords` alone (the
/// program's or the file system's words).
QString ofError(int error, const QString& engineWords);
/// Why the engine failed with `error` on the database file `file`, as ofError() tells it; but
/// a damaged page is told as a read or write error of the disk, without the engine's words
/// that blame the file, unless a connection of its own finds the file damaged
/// (CMFCDaoDatabase::damageConfirmed): a read the disk failed once looks the same to the
/// engine.
QString ofFileError(int error, const QString& engineWords, const QString& file);
/// Why the system failed a write of a file of the program's own with `systemError` (errno):
/// the kind of fault in the user's words (a full disk, a file or folder that may not be
/// written, a read or write error of the disk, a file larger than the system allows, a folder
/// that is no longer there), as an engine error is told, followed by `systemWords`. Without a
/// system error, or with one of another kind, `systemWords` alone.
QString ofSystemError(int systemError, const QString& systemWords);

} // namespace EngineFaultText

#endif
