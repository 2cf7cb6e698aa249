#ifndef KVX_TESTS_XML_STATE_STATETESTSUPPORT_H
#define KVX_TESTS_XML_STATE_STATETESTSUPPORT_H

#include "model/CJBSProject.h"
#include "persistence/CDRNDocProcessingHistory.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class CDRNXMLDUMPio;

/// The reference rows that designedProject() names: cable category 3 "Power", cable mark 17
/// "MK 3x2.5" (category 3, 12.5 mm), cable type 5 "Signal", pipe category 4 and pipe mark 8
/// "PP" (33 mm).
QStringList referenceRowStatements();

/// A new project with the application's default transit settings.
std::unique_ptr<CJBSProject> newProject();

/// Fills `project` with a designed project that uses every part of the state file: the
/// project's texts (Cyrillic, quotes, line breaks), numbered, unnumbered and pipe cables with
/// marks, categories and a cable type as in referenceRowStatements(), and two transits:
/// "T-1" designed (frame, placed and unplaced modules with cables, a module at a special
/// position and turned, a compression unit, a cover plate, sleeve and installation) and "T-2"
/// with a cleared design; cable K-12 runs through both.
void fillDesignedProject(CJBSProject& project);

/// Fills `project` with `transits` transits as the auto-design leaves them: each with 4 to 40
/// numbered cables of random diameters, a frame, a module carrying each cable, a compression
/// unit, a sleeve, and an installation that has no installation type and its depth reset
/// (every fifth one a chosen type, a class combination and a depth of its own). Every tenth
/// transit has no database row yet.
void fillLargeDesignedProject(CJBSProject& project, int transits);

/// Every value of `project` that its state file carries, one line each, cables named by
/// their place in the project's collection so that shared cables show as shared. The
/// transits' status words are left out: the file does not carry them.
QStringList describeProject(const CJBSProject& project);

/// Removes objects of the designed project into the project's journal: a transit with a
/// module (id 13), a module of "T-1" (id 53), a numbered cable (id 45) and an object that was
/// never stored, which the journal deletes at once.
void removeIntoJournal(CJBSProject& project);

/// The ids and kinds of what `journal` holds, one line each.
QStringList describeJournal(CDRNDocProcessingHistory& journal);

/// The bytes SaveDump writes for `project`.
QByteArray dumpBytes(CDRNXMLDUMPio& dump, const CJBSProject& project);

#endif
