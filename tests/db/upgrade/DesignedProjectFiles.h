#ifndef KVX_TESTS_DB_UPGRADE_DESIGNEDPROJECTFILES_H
#define KVX_TESTS_DB_UPGRADE_DESIGNEDPROJECTFILES_H

#include <QString>

/// The database as the program creates it, holding one project of three transits designed by
/// the program's auto-design and saved through the mappers, made once per test program; empty
/// when it could not be made.
QString designedFile();

/// What the project of the designed file holds as it was saved: its cables, and each transit
/// with its frame, cables and placed products, one line each.
QString designedProject();

/// The designed file made a file of `build`, shared by the tests of the program: made once,
/// from the nearest higher build made before; never to be written. Empty when it cannot be
/// made.
QString designedOldFile(long build);

/// The same description of the one project of the closed file `file`, loaded through the
/// mappers with the built-in catalogue services.
QString loadedProject(const QString& file);

/// A project description of loadedProject() as it compares after an upgrade from `build`:
/// files of builds before 51 keep no order of their transits (the upgrade gives every transit
/// the same place), so their transits, each with the lines under it, come in the order of
/// their names; files of builds before 26 keep only the number of cables of each module, so
/// their cables compare by diameter and each cable list by its length.
QString inComparableOrder(const QString& project, long build);

#endif
