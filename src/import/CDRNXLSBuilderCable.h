#ifndef KVX_IMPORT_CDRNXLSBUILDERCABLE_H
#define KVX_IMPORT_CDRNXLSBUILDERCABLE_H

#include "catalogue/CMarksRecordset.h"
#include "import/CDRNXLSBuilderBase.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSCablesType_Serializator.h"

#include <QHash>
#include <QSet>
#include <QString>

class CDRNStorage;
class CJBSProjectCablePipe;
class CJBSTransit;

/// Builds a cable journal: the rows' cables, with their marks, cable types and the transits of
/// their routes, go into an import project of the builder's own, which Finish merges into the
/// target project. Marks the reference book lacks are added to it during the walk, a known
/// mark's diameter is overwritten after the diameter question, and new cable types are added
/// white; the target project takes the marks and cable types its cables will refer to as
/// they come. Its cables and transits change only in Finish.
class CDRNXLSBuilderCable : public CDRNXLSBuilderBase {
public:
    /// `database` and `target` are not owned and outlive the builder.
    CDRNXLSBuilderCable(CDRNStorage* database, CJBSProject& target);
    ~CDRNXLSBuilderCable() override;

    /// Refuses a record that is not a cable row (3), a new cable without mark and without
    /// diameter (4), a journal id repeated with another mark or diameter (2), a mark that
    /// cannot be added to the reference book (0) or whose row vanished before its diameter
    /// could be written (3). A refused row leaves the import project as it was.
    bool AddRecord(const DRNXLSRecord& record) override;
    /// Merges the import project into the target: cables by journal id, transits by name;
    /// with `fullReload` the target's cables and transits that the file lacks are removed.
    /// Then the transits are sorted by name and validated. Always true.
    bool Finish(bool fullReload) override;

    /// The project the rows are built into.
    const CJBSProject& GetImportProject() const { return m_importProject; }

private:
    /// Gives the new `cable` the mark of `record`, adding the mark to the reference book or
    /// changing its diameter after the question; refuses, deleting the cable, when the mark
    /// cannot be added or found again (0) or its row has vanished (3).
    bool ResolveMark(const DRNXLSRecord& record, CJBSProjectCablePipe* cable);
    /// Adds the mark of `record` to the reference book in a transaction; false when the
    /// transaction does not begin or the row is not stored.
    bool AddMarkToReferenceBook(const DRNXLSRecord& record);
    /// Appends `cable` to the transit of every name of the record's route, created in the
    /// import project when missing; a transit lists a cable once.
    void AddToTransits(const DRNXLSRecord& record, CJBSProjectCablePipe* cable);
    /// The cable type named `name`, added to the reference book (white) when missing; null
    /// when it can be neither found nor added.
    CJBSCablesType* CableTypeNamed(const QString& name);
    /// A mark of the reference book as the build found it: its id and stored diameter.
    struct BookMark {
        CDatabaseId id;
        double diameter = 0.0;
    };
    /// The book's mark of the record's name and veins, looked up once per build (the build
    /// is the book's only writer meanwhile and keeps the diameters it writes); null when the
    /// book lacks it.
    BookMark* bookMark(const DRNXLSRecord& record);
    static QString bookMarkKey(const DRNXLSRecord& record);
    void deleteCable(CJBSProjectCablePipe* cable);
    CMarksRecordset& marks();

    CDRNStorage* m_database;
    CJBSProject& m_target;
    CJBSProject m_importProject;
    CJBSCablesType_Serializator m_cableTypes;
    /// The cable marks of the reference book, opened on first use.
    CMarksRecordset m_marks;
    /// A transit of the import project with the journal ids of its cables.
    struct ImportTransit {
        CJBSTransit* transit = nullptr;
        QSet<QString> journalIds;
    };
    /// The import project's cables and transits by journal id and by folded name.
    QHash<QString, CJBSProjectCablePipe*> m_cablesByJournalId;
    QHash<QString, ImportTransit> m_transitsByName;
    /// The marks of the book found so far, by name and veins.
    QHash<QString, BookMark> m_bookMarks;
};

#endif
