#ifndef KVX_PLATFORM_READONLYFILES_H
#define KVX_PLATFORM_READONLYFILES_H

#include <QString>
#include <QStringList>

/// The files the program ships and only reads (stroke fonts, linetypes, sheet frames,
/// drawing templates, catalogue pictures). They are found beside the executable, or where
/// the build puts them, whatever KVX_HOME says: KVX_HOME moves only what the program writes.
namespace ReadOnlyFiles {

/// The folders searched, in order, each ending with '/': the executable's folder, the
/// writable program folder (where a file placed there stands in for a missing one), and
/// the folder where the build puts the shipped files. Folders that do not exist are left out.
QStringList folders();

/// The first of folders() that holds the subfolder `relative` (for example "fonts" or
/// "drawing_frames"), with a trailing '/'; the executable's subfolder when none does.
QString folder(const QString& relative);

/// The path of the shipped file `relative` (parts separated by '/' or '\', leading
/// separators ignored), found regardless of letter case in the first folder that has it;
/// the path beside the executable when none has it, and empty for an empty name.
QString find(const QString& relative);

/// The same for a file the program needs to draw or write something: when the file is
/// found nowhere the user is told once per file, naming it, on the next turn of the
/// event loop.
QString require(const QString& relative);

} // namespace ReadOnlyFiles

#endif
