#ifndef KVX_MODEL_CJBSPROJECT_H
#define KVX_MODEL_CJBSPROJECT_H

#include "model/CExcelCable.h"
#include "model/CJBSCablesTypes.h"
#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"
#include "model/CJBSObject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "model/CPersistentObject.h"
#include "model/ImportMarkRecord.h"
#include "model/ImportTransitRecord.h"
#include "model/MergedCables.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

/// The root of the model: a project with its transits, its cables and pipes, its reference
/// books (cable and pipe marks, cable and pipe categories, cable types), its settings and the
/// defaults for new transits. It owns all of them; removed transits and cables go to the
/// observer (the document's journal) when there is one, else they are deleted.
class CJBSProject : public CJBSObject, public CPersistentObject {
public:
    /// `newTransitDefaults` (the application's default transit settings) is copied into the
    /// project's defaults for new transits. The project gets a fresh uid.
    explicit CJBSProject(const CJBSTransitUIConfig& newTransitDefaults);
    ~CJBSProject() override;
    CJBSProject(const CJBSProject&) = delete;
    CJBSProject& operator=(const CJBSProject&) = delete;

    int GetKind() const override;
    /// Forgets the record ids of the project, its transits with their sealed objects and its
    /// cables, so that the next save writes everything as new rows.
    void ResetId() override;

    /// The dates of a project never saved: the OLE date 0, midnight of 30 December 1899.
    static QDateTime NeverSavedDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }
    /// The time of the last save, which the project's row keeps as its modification date:
    /// each save of a stored project writes a later one than the save before it.
    QDateTime GetSavedDate() const { return m_savedDate; }
    void SetSavedDate(const QDateTime& date) { m_savedDate = date; }
    /// The time of the first save, which the project's row keeps as its creation date.
    QDateTime GetCreatedDate() const { return m_createdDate; }
    void SetCreatedDate(const QDateTime& date) { m_createdDate = date; }

    QString GetResponsible() const { return text(Responsible); }
    void SetResponsible(const QString& value) { setText(Responsible, value); }
    /// The design institute of the title block.
    QString GetAuxText() const { return text(AuxText); }
    void SetAuxText(const QString& value) { setText(AuxText, value); }
    QString GetDeveloper() const { return text(Developer); }
    void SetDeveloper(const QString& value) { setText(Developer, value); }
    QString GetDeveloperLabel() const { return text(DeveloperLabel); }
    void SetDeveloperLabel(const QString& value) { setText(DeveloperLabel, value); }
    QString GetTester() const { return text(Tester); }
    void SetTester(const QString& value) { setText(Tester, value); }
    QString GetTesterLabel() const { return text(TesterLabel); }
    void SetTesterLabel(const QString& value) { setText(TesterLabel, value); }
    /// The technical controller.
    QString GetTController() const { return text(TController); }
    void SetTController(const QString& value) { setText(TController, value); }
    QString GetTControllerLabel() const { return text(TControllerLabel); }
    void SetTControllerLabel(const QString& value) { setText(TControllerLabel, value); }
    /// The standards controller.
    QString GetNController() const { return text(NController); }
    void SetNController(const QString& value) { setText(NController, value); }
    QString GetNControllerLabel() const { return text(NControllerLabel); }
    void SetNControllerLabel(const QString& value) { setText(NControllerLabel, value); }
    QString GetApprover() const { return text(Approver); }
    void SetApprover(const QString& value) { setText(Approver, value); }
    QString GetApproverLabel() const { return text(ApproverLabel); }
    void SetApproverLabel(const QString& value) { setText(ApproverLabel, value); }
    QString GetStatus() const { return text(Status); }
    void SetStatus(const QString& value) { setText(Status, value); }
    QString GetCustomerAddress() const { return text(CustomerAddress); }
    void SetCustomerAddress(const QString& value) { setText(CustomerAddress, value); }
    QString GetAgentDistr() const { return text(AgentDistr); }
    void SetAgentDistr(const QString& value) { setText(AgentDistr, value); }
    QString GetNotes() const { return text(Notes); }
    void SetNotes(const QString& value) { setText(Notes, value); }
    /// The least free share of a packing plan in percent.
    double GetPackingPlanReserve() const { return m_packingPlanReserve; }
    void SetPackingPlanReserve(double reserve) { m_packingPlanReserve = reserve; }

    CJBSTransits& GetTransits() { return m_transits; }
    const CJBSTransits& GetTransits() const { return m_transits; }
    /// The cable marks when `cables`, else the pipe marks.
    CJBSMarks& GetMarks(bool cables) { return cables ? m_cableMarks : m_pipeMarks; }
    const CJBSMarks& GetMarks(bool cables) const { return cables ? m_cableMarks : m_pipeMarks; }
    /// The cable categories when `cables`, else the pipe categories.
    CJBSCategories& GetCategories(bool cables)
    {
        return cables ? m_cableCategories : m_pipeCategories;
    }
    const CJBSCategories& GetCategories(bool cables) const
    {
        return cables ? m_cableCategories : m_pipeCategories;
    }
    CJBSCablesTypes& GetCablesTypes() { return m_cablesTypes; }
    const CJBSCablesTypes& GetCablesTypes() const { return m_cablesTypes; }
    CJBSProjectCablesPipes& GetCablesPipes() { return m_cables; }
    const CJBSProjectCablesPipes& GetCablesPipes() const { return m_cables; }
    CJBSProjectUIConfig& GetUIConfig() { return m_uiConfig; }
    const CJBSProjectUIConfig& GetUIConfig() const { return m_uiConfig; }
    /// The settings new transits copy.
    CJBSTransitUIConfig& GetNewTransitDefaults() { return m_newTransitDefaults; }
    const CJBSTransitUIConfig& GetNewTransitDefaults() const { return m_newTransitDefaults; }
    /// The cable whose values the add-cables forms start from; never stored.
    CJBSProjectCablePipe& GetTemplateCablePipe() { return m_templateCable; }

    /// Transit names are equal when their first 50 characters are, ignoring letter case.
    bool IsTransitNameTaken(const QString& name, const CJBSTransit* except) const;
    /// The first transit with an equal name, or null.
    CJBSTransit* FindTransitByName(const QString& name) const;
    /// A text that two transit names share exactly when they are equal names.
    static QString TransitNameKey(const QString& name);
    /// A new transit attached to the project with the defaults for new transits.
    CJBSTransit* NewTransit();
    /// A new transit named after text 11002 and the first free number above the number of
    /// transits; null when the text is missing.
    CJBSTransit* NewTransitWithUniqueName();
    /// Orders the transits by name (as `IsTransitNameTaken` compares), keeping equal names
    /// in their order.
    void SortTransitsByName();
    /// Takes `transit` out of the project and hands it to the observer or deletes it; with
    /// `record` (an import removes it) it is listed among the removed transits, and the cables
    /// it lists, which lose a route, count as moved by the import. Returns 1, or 0 when the
    /// project does not hold it.
    int RemoveTransit(CJBSTransit* transit, bool record);

    /// A new cable or pipe with the defaults, added to the project.
    CJBSProjectCablePipe* NewCablePipe();
    /// A new cable copied from `cable` (its record id included); null for null.
    CJBSProjectCablePipe* CopyNewCablePipe(const CJBSProjectCablePipe* cable);
    /// The first cable, in id order, whose journal id equals `journalId` exactly.
    CJBSProjectCablePipe* FindCablePipeByJournalId(const QString& journalId) const;
    /// Whether a cable other than `except` has `journalId`; without `except` the transits'
    /// cable lists are searched too. False for an empty text.
    bool IsJournalIdUsed(const QString& journalId, const CJBSProjectCablePipe* except) const;
    /// Whether no cable (with `cables`; pipe otherwise) of a transit of the project refers to
    /// the reference row `id` of its book through a flagged kind: its own category (with
    /// `category`), its mark (with `mark`) or its cable type (with `cableType`). The books of
    /// cables and of pipes number their rows apart, so only entries of the book's kind count.
    bool IsReferenceUnused(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables) const;
    /// Takes `cable` out of the project and every transit, records it among the removed
    /// cables and hands it to the observer or deletes it. Nothing when the project does not
    /// hold it.
    void DeleteCablePipe(CJBSProjectCablePipe* cable);
    /// `DeleteCablePipe` of the first cable in id order.
    void DeleteFirstCablePipe();
    /// Gives `cable` the plastic flag `plastic`. Each transit that it comes first in notes
    /// before that its design was made for the flag of now, so that the next save tells a
    /// design made for the other flag.
    void SetCablePlastic(CJBSProjectCablePipe& cable, bool plastic);
    const std::vector<CExcelCable>& GetRemovedCables() const { return m_removedCables; }
    /// Whether a cable uses the reference entry `id` as category, mark or type, among the
    /// references asked for; a cable lacking one of them is passed over.
    bool IsReferenceUsed(const CDatabaseId& id, bool byCategory, bool byMark, bool byType) const;

    /// Takes over the cables of `other` (an imported project) by journal id, marking new
    /// and changed ones for the transit merge; returns which own cable stands for which of
    /// `other`'s, for the later steps of the same merge.
    MergedCables ImportCablesFrom(const CJBSProject& other);
    /// Deletes every cable whose journal id `other` lacks; `merged` (from `ImportCablesFrom`)
    /// names cables known to be kept.
    void RemoveCablesNotIn(const CJBSProject& other, const MergedCables& merged);
    /// Merges the transits of `other` into this project by name, creating the missing ones;
    /// with `fullReload` a transit also loses the cables its counterpart lacks. Each merged
    /// transit gets the counters of the import summary (`CJBSTransit::CountImportResults`).
    /// `merged` (from `ImportCablesFrom`) gives the own cable of each of `other`'s.
    void MergeTransits(const CJBSProject& other, bool fullReload, const MergedCables& merged);
    /// Removes (recording them) the transits whose names `other` lacks, last first.
    void RemoveTransitsMissingFrom(const CJBSProject& other);
    /// Takes out of every transit's modules the cables they no longer fit; the transits that
    /// changed are appended to `changed`, and so, once, are those out of whose modules the last
    /// journal import took cables that no module holds since.
    void RemoveUnfitCablesFromModules(CJBSTransits& changed);
    /// Whether a transit without frame class asks in its filter for EMC, Ex or
    /// fire-resistant products where that kind is not supported.
    bool HasUndesignedTransitWithUnsupportedFilter(
        bool emcSupported, bool exSupported, bool fireSupported) const;

    /// Mark changes of the last import of marks.
    std::vector<ImportMarkRecord>& GetImportMarkRecords() { return m_importMarkRecords; }
    const std::vector<ImportMarkRecord>& GetImportMarkRecords() const
    {
        return m_importMarkRecords;
    }
    /// Transits the last import removed.
    const std::vector<ImportTransitRecord>& GetRemovedTransits() const { return m_removedTransits; }
    /// Which report the import report view shows: 0 none, 1 transits, 2 cables, 3 marks.
    int GetImportReportKind() const { return m_importReportKind; }
    void SetImportReportKind(int kind) { m_importReportKind = kind; }
    /// Rows the last import read and rows it loaded.
    int GetImportRowsRead() const { return m_importRowsRead; }
    void SetImportRowsRead(int rows) { m_importRowsRead = rows; }
    int GetImportRowsLoaded() const { return m_importRowsLoaded; }
    void SetImportRowsLoaded(int rows) { m_importRowsLoaded = rows; }
    /// Clears what the last import left: mark changes, removed transits and cables, rows read,
    /// and each transit's imported flag, import settings and removed cables.
    void ResetImportState();

    int GetCurrentTransitIndex() const { return m_currentTransitIndex; }
    /// The last transit becomes current (0 without transits).
    void SetCurrentTransitIndexToLast();

private:
    enum TextField {
        Responsible,
        AuxText,
        Developer,
        DeveloperLabel,
        Tester,
        TesterLabel,
        TController,
        TControllerLabel,
        NController,
        NControllerLabel,
        Approver,
        ApproverLabel,
        Status,
        CustomerAddress,
        AgentDistr,
        Notes,
        TextFieldCount
    };

    QString text(TextField field) const { return m_texts[field]; }
    void setText(TextField field, const QString& value) { m_texts[field] = value; }

    QDateTime m_savedDate;
    QDateTime m_createdDate;
    std::array<QString, TextFieldCount> m_texts;
    double m_packingPlanReserve = 0.0;
    CJBSTransits m_transits;
    CJBSMarks m_cableMarks;
    CJBSMarks m_pipeMarks;
    CJBSCategories m_cableCategories;
    CJBSCategories m_pipeCategories;
    CJBSCablesTypes m_cablesTypes;
    int m_currentTransitIndex = 0;
    CJBSProjectUIConfig m_uiConfig;
    CJBSTransitUIConfig m_newTransitDefaults;
    std::vector<ImportMarkRecord> m_importMarkRecords;
    std::vector<ImportTransitRecord> m_removedTransits;
    int m_importReportKind = 0;
    int m_importRowsRead = 0;
    int m_importRowsLoaded = 0;
    CJBSProjectCablesPipes m_cables;
    CJBSProjectCablePipe m_templateCable;
    std::vector<CExcelCable> m_removedCables;
};

#endif
