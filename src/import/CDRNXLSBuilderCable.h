#ifndef KVX_IMPORT_CDRNXLSBUILDERCABLE_H
#define KVX_IMPORT_CDRNXLSBUILDERCABLE_H

#include "catalogue/CMarksRecordset.h"
#include "import/CDRNXLSBuilderBase.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "platform/TextHash.h"

#include <QString>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDRNStorage;
class CJBSCablesType;
class CJBSMark;
class CJBSProjectCablePipe;
class CJBSTransit;

/// Builds a cable journal: the rows' cables, with their marks, cable types and the transits of
/// their routes, go into an import project of the builder's own, which Finish merges into the
/// target project. Marks the reference book lacks are added to it during the walk, a known
/// mark's diameter is overwritten after the diameter question, and new cable types are added
/// white; the target project takes the marks and cable types its cables will refer to as
/// they come. Its cables and transits change only in Finish. The books' writes of the walk
/// make one transaction, committed before the merge or, after a cancelled walk, when the
/// builder ends; when the database refuses it, the books stay as they were and the target
/// project gives back the marks and cable types of the rows that the refusal undid. A walk
/// that an exception ends before the merge rolls the books' writes back, and the target
/// gives back every mark and cable type it took and the diameters it changed.
class CDRNXLSBuilderCable : public CDRNXLSBuilderBase {
public:
    /// `database` and `target` are not owned and outlive the builder.
    CDRNXLSBuilderCable(CDRNStorage* database, CJBSProject& target);
    ~CDRNXLSBuilderCable() override;

    /// Refuses a record that is not a cable row (3), a new cable without mark and without
    /// diameter (4), a journal id repeated with another mark or diameter (2), a mark that
    /// cannot be added to the reference book (0), or whose new diameter cannot be written: its
    /// row vanished or the books' transaction does not begin (3). A refused row leaves the
    /// import project as it was.
    bool AddRecord(const DRNXLSRecord& record) override;
    /// Stores the books' writes, then merges the import project into the target: cables by
    /// journal id, transits by name; with `fullReload` the target's cables and transits that
    /// the file lacks are removed. Then the transits are sorted by name and validated. False,
    /// merging nothing, when the writes are refused.
    bool Finish(bool fullReload) override;
    /// Whether Finish merged the rows into the target project.
    bool IsMerged() const { return m_merged; }
    /// The database's reason for refusing the books' writes; empty when it gave none.
    const QString& GetRefusal() const { return m_refusal; }

    /// The project the rows are built into.
    const CJBSProject& GetImportProject() const { return m_importProject; }

private:
    /// Gives the new `cable` the mark of `record`, whose diameter is `diameter`, adding the
    /// mark to the reference book or changing its diameter after the question; refuses,
    /// deleting the cable, when the mark cannot be added or found again (0) or its diameter
    /// cannot be written (3); only a vanished row is forgotten.
    bool ResolveMark(const DRNXLSRecord& record, double diameter, CJBSProjectCablePipe* cable);
    /// Adds the mark of `record` with `diameter` to the reference book in the build's
    /// transaction; its id, with the diameter as the book holds it in `storedDiameter`, or
    /// the null id when the transaction does not begin or the row is not stored.
    CDatabaseId AddMarkToReferenceBook(const DRNXLSRecord& record, double diameter, double& storedDiameter);
    struct ImportCable;
    /// Appends the cable of `entry` to the transit of every name of the record's route,
    /// created in the import project when missing; a transit lists a cable once.
    void AddToTransits(const DRNXLSRecord& record, ImportCable& entry);
    /// The cable type named `name`, added to the reference book (white, last in the user's
    /// order) when missing; null when it can be neither found nor added.
    CJBSCablesType* CableTypeNamed(const QString& name);
    /// Reads the book's cable types into the index of their ids by name, once per build: the
    /// build is the book's only writer meanwhile and keeps what it adds.
    void readBookTypes();
    /// A mark of the reference book as the build found it, with the diameter the build
    /// wrote; the target project's mark once a cable took it, and whether the build added it.
    struct BookMark {
        CMarksRecordset::Row row;
        CJBSMark* linked = nullptr;
        bool added = false;
    };
    /// The book's mark of the record's name and veins (letter case ignored, as the book
    /// finds them); null when the book lacks it. The book is read once per build: the build
    /// is its only writer meanwhile and keeps what it writes.
    BookMark* bookMark(const DRNXLSRecord& record);
    /// Sets the mark of `known` on `cable`, taking it into the target project on its first use.
    void link(BookMark& known, CJBSProjectCablePipe* cable);
    /// Begins the transaction of the books' writes before the build's first write; false
    /// when it does not begin.
    bool beginBookWrite();
    /// Commits the books' writes of the walk; on a refusal the target project gives back
    /// what it took of them, and false. Finish calls it, and the destructor after a walk
    /// that was cancelled.
    bool StoreBookWrites();
    /// Rolls the books' writes back and has the target project give back all it took.
    void DiscardWrites();
    /// The target project gives back the marks and cable types the build added to the books,
    /// and the diameters it changed.
    void forgetBookWrites();
    void deleteCable(CJBSProjectCablePipe* cable);

    CDRNStorage* m_database;
    CJBSProject& m_target;
    CJBSProject m_importProject;
    CJBSCablesType_Serializator m_cableTypes;
    /// The cable marks the build added to the reference book, opened on the first add.
    CMarksRecordset m_addedToBook;
    /// A cable of the import project (one per journal id) with the transits that list it:
    /// a cable is in few transits, so they are searched there rather than in each
    /// transit's cables.
    struct ImportCable {
        CJBSProjectCablePipe* cable = nullptr;
        std::vector<CJBSTransit*> transits;
    };
    /// The import project's cables and transits by journal id and by folded name, and the
    /// transits by their names as the rows spell them.
    std::unordered_map<QString, ImportCable, TextHash> m_cablesByJournalId;
    std::unordered_map<QString, CJBSTransit*> m_transitsByName;
    std::unordered_map<QString, CJBSTransit*, TextHash> m_transitsBySpelling;
    /// The book's cable marks by name and veins, read on first use, and by the name and
    /// veins as rows spell them (only marks the book holds).
    std::unordered_map<std::u32string, BookMark> m_bookMarks;
    using MarkSpelling = std::pair<QString, QString>;
    struct MarkSpellingHash {
        std::size_t operator()(const MarkSpelling& spelling) const
        {
            return TextHash {}(spelling.first) * 31 + TextHash {}(spelling.second);
        }
    };
    std::unordered_map<MarkSpelling, BookMark*, MarkSpellingHash> m_bookMarksBySpelling;
    bool m_bookRead = false;
    /// The target project's cable marks from before the build by id (the first of an id),
    /// read at the first link: a mark new to the project is added without searching them.
    std::unordered_map<CDatabaseId, CJBSMark*> m_targetMarks;
    bool m_targetMarksRead = false;
    /// The ids of the book's cable types by name (letter case ignored, as the book finds
    /// them; the first in the user's order), and the last place of that order.
    std::unordered_map<std::u32string, CDatabaseId> m_bookTypeIds;
    long m_lastSortOrder = 0;
    bool m_bookTypesRead = false;
    /// The target's cable types found or added so far, by name (letter case ignored) and by
    /// the name as rows spell it.
    std::unordered_map<std::u32string, CJBSCablesType*> m_cableTypesByName;
    std::unordered_map<QString, CJBSCablesType*, TextHash> m_cableTypesBySpelling;
    /// What the target took of the books' writes, for a refused commit to take back.
    std::vector<CJBSMark*> m_addedMarks;
    std::vector<CJBSCablesType*> m_addedCableTypes;
    struct ChangedMark {
        CJBSMark* mark;
        double diameter;
        bool diameterChanged;
    };
    std::vector<ChangedMark> m_changedMarks;
    /// The book's marks the target took without the build adding them to the book.
    std::vector<CJBSMark*> m_takenMarks;
    /// The exceptions in flight when the builder was made: more at its end mean a fault
    /// ends the walk.
    int m_uncaughtExceptions = 0;
    bool m_writing = false;
    bool m_merged = false;
    QString m_refusal;
};

#endif
