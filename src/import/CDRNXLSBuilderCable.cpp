#include "import/CDRNXLSBuilderCable.h"

#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "model/CJBSMark.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCable_Serializator.h"

namespace {

/// The colour of a cable type that an import adds: white.
constexpr long NewCableTypeColor = 16777215;

} // namespace

CDRNXLSBuilderCable::CDRNXLSBuilderCable(CDRNStorage* database, CJBSProject& target)
    : m_database(database)
    , m_target(target)
    , m_importProject(target.GetNewTransitDefaults())
    , m_cableTypes(database, &target.GetCablesTypes())
    , m_marks(database, /*cables=*/true)
{
}

CDRNXLSBuilderCable::~CDRNXLSBuilderCable() = default;

bool CDRNXLSBuilderCable::AddRecord(const DRNXLSRecord& record)
{
    if (record.state != DRNXLSRecord::StateCable) {
        m_status = ImportInvalidRecord;
        return false;
    }
    const double diameter = record.GetDiameterValue();
    CJBSProjectCablePipe* cable = m_cablesByJournalId.value(record.journalId);
    if (!cable) {
        cable = m_importProject.NewCablePipe();
        cable->SetCable(true);
        cable->SetJournalId(record.journalId);
        m_cablesByJournalId.insert(record.journalId, cable);
        if (record.markName.isEmpty()) {
            if (!isDiameterGiven(diameter)) {
                m_status = ImportInvalidDiameter;
                deleteCable(cable);
                return false;
            }
            cable->SetDiameter(diameter);
        } else if (!ResolveMark(record, cable)) {
            return false;
        }
    } else if (record.markName.isEmpty()) {
        if (diametersDiffer(cable->GetDiameter(), diameter)) {
            m_status = ImportRepeatedCable;
            return false;
        }
    } else {
        const CJBSMark* mark = cable->GetMark();
        if (!mark || mark->GetName() != record.markName || mark->GetVeins() != record.veins) {
            m_status = ImportRepeatedCable;
            return false;
        }
    }
    if (!record.cableType.isEmpty())
        cable->SetCablesType(CableTypeNamed(record.cableType));
    AddToTransits(record, cable);
    return true;
}

bool CDRNXLSBuilderCable::ResolveMark(const DRNXLSRecord& record, CJBSProjectCablePipe* cable)
{
    const double diameter = record.GetDiameterValue();
    BookMark* known = bookMark(record);
    CDatabaseId markId = known ? known->id : CDatabaseId();
    bool added = false;
    bool diameterChanged = false;
    if (!known) {
        if (AddMarkToReferenceBook(record))
            markId = marks().FindByNameVeins(record.markName, record.veins);
        if (!markId.IsValid()) {
            m_status = ImportNoMark;
            deleteCable(cable);
            return false;
        }
        added = true;
    } else {
        const double reference = known->diameter;
        if (isDiameterGiven(diameter) && DiffersFromReference(reference, diameter)
            && ConfirmDiameterChange(record.markName, record.veins, reference, diameter)) {
            if (marks().SetExternalDiameter(diameter, markId) == CMarksRecordset::StatusNotFound) {
                m_bookMarks.remove(bookMarkKey(record));
                m_status = ImportInvalidRecord;
                deleteCable(cable);
                return false;
            }
            known->diameter = marks().GetExternalDiameter(markId);
            diameterChanged = true;
        }
    }
    CJBSCable_Serializator(m_database, &m_target, cable)
        .LoadMarkById(&m_target.GetCategories(true), &m_target.GetMarks(true), markId);
    CJBSMark* mark = m_target.GetMarks(true).FindById(markId);
    if (!mark)
        return true;
    if (added) {
        mark->SetLocked(true);
    } else if (!mark->IsLocked() && diameterChanged) {
        mark->SetDiameterChanged(true);
        mark->SetDiameter(diameter);
    }
    return true;
}

QString CDRNXLSBuilderCable::bookMarkKey(const DRNXLSRecord& record)
{
    return record.markName + QChar(0) + record.veins;
}

CDRNXLSBuilderCable::BookMark* CDRNXLSBuilderCable::bookMark(const DRNXLSRecord& record)
{
    const QString key = bookMarkKey(record);
    if (const auto found = m_bookMarks.find(key); found != m_bookMarks.end())
        return &found.value();
    const CDatabaseId id = marks().FindByNameVeins(record.markName, record.veins);
    if (!id.IsValid())
        return nullptr;
    return &m_bookMarks.insert(key, { id, marks().GetExternalDiameter(id) }).value();
}

bool CDRNXLSBuilderCable::AddMarkToReferenceBook(const DRNXLSRecord& record)
{
    try {
        if (!m_database->BeginTrans())
            return false;
        const int status = marks().AddMark(record.markName, CDatabaseId(),
            record.GetDiameterValue(), /*active=*/true, /*hasVeins=*/true, record.veins);
        m_database->CommitTrans();
        return status == CMFCDaoRecordset::StatusOk;
    } catch (const DbException&) {
        return false;
    }
}

void CDRNXLSBuilderCable::AddToTransits(const DRNXLSRecord& record, CJBSProjectCablePipe* cable)
{
    for (const QString& name : record.route) {
        ImportTransit& entry = m_transitsByName[CJBSProject::TransitNameKey(name)];
        if (!entry.transit) {
            entry.transit = m_importProject.NewTransit();
            entry.transit->SetName(name);
        }
        if (!entry.journalIds.contains(record.journalId)) {
            entry.transit->AddCablePipe(cable);
            entry.journalIds.insert(record.journalId);
        }
    }
}

CJBSCablesType* CDRNXLSBuilderCable::CableTypeNamed(const QString& name)
{
    CCablesTypes& types = m_cableTypes.GetCablesTypesRecordset();
    CDatabaseId id;
    if (types.FindByName(name))
        id = types.GetCableTypeId();
    else if (!types.SaveCableType(id, name, NewCableTypeColor))
        return nullptr;
    return m_cableTypes.GetCablesType(id);
}

void CDRNXLSBuilderCable::deleteCable(CJBSProjectCablePipe* cable)
{
    m_cablesByJournalId.remove(cable->GetJournalId());
    m_importProject.DeleteCablePipe(cable);
}

CMarksRecordset& CDRNXLSBuilderCable::marks()
{
    if (!m_marks.IsOpen())
        m_marks.OpenAll();
    return m_marks;
}

bool CDRNXLSBuilderCable::Finish(bool fullReload)
{
    m_target.ImportCablesFrom(m_importProject);
    if (fullReload)
        m_target.RemoveCablesNotIn(m_importProject);
    m_target.MergeTransits(m_importProject, fullReload);
    if (fullReload)
        m_target.RemoveTransitsMissingFrom(m_importProject);
    m_target.SortTransitsByName();
    CJBSTransits& transits = m_target.GetTransits();
    for (int i = transits.GetCount() - 1; i >= 0; --i) {
        if (CJBSTransit* transit = transits.GetAt(i))
            transit->Validate();
    }
    return true;
}
