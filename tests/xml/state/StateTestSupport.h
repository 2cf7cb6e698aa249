#ifndef KVX_TESTS_XML_STATE_STATETESTSUPPORT_H
#define KVX_TESTS_XML_STATE_STATETESTSUPPORT_H

#include "model/CJBSEntitiesObserver.h"
#include "model/CJBSProject.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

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

/// Every value of `project` that its state file carries, one line each, cables named by
/// their place in the project's collection so that shared cables show as shared.
QStringList describeProject(const CJBSProject& project);

/// A journal of removed objects for tests: keeps objects that have a database id, deletes
/// the others at once, as the document's journal does.
class TestJournal : public CJBSEntitiesObserver {
public:
    void OnTransitRemoved(CJBSTransit* transit) override;
    void OnSealedObjectRemoved(CJBSSealedObject* object) override;
    void OnCablePipeRemoved(CJBSProjectCablePipe* cable) override;

    std::vector<std::unique_ptr<CJBSTransit>> transits;
    std::vector<std::unique_ptr<CJBSSealedObject>> sealedObjects;
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> cables;
};

/// The bytes SaveDump writes for `project`.
QByteArray dumpBytes(CDRNXMLDUMPio& dump, const CJBSProject& project);

#endif
