/*
 * Maps one cable or pipe to its row, and values chosen in an editor to the object. Reading takes
 * the kind first, because it decides which mark and category columns apply and which of the
 * project's books are searched. A mark excludes a category and diameter of the row's own, and both
 * reading and writing keep to that. The loading methods hand the lookup to ReferenceBooks and put
 * the result on the cable.
 */
#include "persistence/CJBSCable_Serializator.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "persistence/ObjectRowWrite.h"
#include "persistence/ReferenceBooks_p.h"

namespace {

const QString cableIdColumn = QStringLiteral("CableId");
const QString journalIdColumn = QStringLiteral("JournalId");
const QString diameterColumn = QStringLiteral("ExternalDiameter");
const QString cableTypeColumn = QStringLiteral("CableTypeId");

// Cables and pipes keep their marks in separate columns of the same row, so the name must be
// chosen by the row's kind.
QString markColumn(bool cable)
{
    return cable ? QStringLiteral("MarkCableId") : QStringLiteral("MarkPipeId");
}

QString categoryColumn(bool cable)
{
    return cable ? QStringLiteral("CategoryCableId") : QStringLiteral("CategoryPipeId");
}

/// Reads the id in `column` when it is not Null; `id` stays null for Null. False when a
/// non-Null value cannot be read.
bool readOptionalId(const CMFCDaoRecordset& rows, const QString& column, CDatabaseId& id)
{
    id.SetNull();
    return rows.IsFieldNull(column) || rows.GetId(column, id);
}

/// The id of `object`, or Null for none.
template <class T> bool writeReference(CMFCDaoRecordset& rows, const QString& column, const T* object)
{
    return object ? rows.SetId(column, object->GetId()) : rows.SetNull(column);
}

} // namespace

CJBSCable_Serializator::CJBSCable_Serializator(CDRNStorage* database, CJBSProject* project,
                                               CJBSProjectCablePipe* cable)
    : m_database(database)
    , m_project(project)
    , m_cable(cable)
{
}

CJBSCable_Serializator::~CJBSCable_Serializator() = default;

bool CJBSCable_Serializator::WriteJournalId(CMFCDaoRecordset& rows)
{
    return m_cable && rows.SetString(journalIdColumn, m_cable->GetJournalId());
}

bool CJBSCable_Serializator::ReadRow(CMFCDaoRecordset& rows)
{
    // This reader lasts for one row: a type not yet known opens the book again at the next call.
    std::optional<CJBSCablesType_Serializator> typeReader;
    return ReadRow(rows, typeReader);
}

bool CJBSCable_Serializator::ReadRow(CMFCDaoRecordset& rows, std::optional<CJBSCablesType_Serializator>& typeReader)
{
    if (!m_cable || !m_project)
        return false;
    CDatabaseId id;
    QString journalId;
    bool isCable = false;
    if (!rows.GetId(cableIdColumn, id) || !rows.GetString(journalIdColumn, journalId)
        || !rows.GetBool(QStringLiteral("IsCable"), isCable))
        return false;
    // The cable is still untouched up to here, so a failure so far leaves it as it was; later
    // failures can leave it partly filled.
    CDatabaseId markId;
    if (!readOptionalId(rows, markColumn(isCable), markId))
        return false;
    // The kind must be set before a mark or category is loaded, since LoadMarkById and
    // LoadCategoryById ask the cable for it.
    m_cable->SetCable(isCable);
    m_cable->SetJournalId(journalId);
    m_cable->SetId(id);
    long plastic = 0;
    if (!rows.GetLong(QStringLiteral("IsPlastic"), plastic))
        return false;
    m_cable->SetPlastic(plastic != 0);

    CJBSMarks& marks = m_project->GetMarks(isCable);
    CJBSCategories& categories = m_project->GetCategories(isCable);
    // With a mark, the row's category and diameter are not read; writeColumns stores Null in both.
    // Without one, the cable's present mark is not cleared here, so a cable being filled should
    // start without a mark.
    if (markId.IsValid()) {
        LoadMarkById(&categories, &marks, markId);
    } else {
        CDatabaseId categoryId;
        if (!readOptionalId(rows, categoryColumn(isCable), categoryId))
            return false;
        if (categoryId.IsValid())
            LoadCategoryById(&categories, categoryId);
        double diameter = 0.0;
        if (!rows.GetDouble(diameterColumn, diameter))
            return false;
        m_cable->SetDiameter(diameter);
    }

    CDatabaseId typeId;
    if (!readOptionalId(rows, cableTypeColumn, typeId))
        return false;
    if (typeId.IsValid())
        m_cable->SetCablesType(
            CJBSCablesType_Serializator::FindOrRead(typeReader, m_database, m_project->GetCablesTypes(), typeId));
    return true;
}

bool CJBSCable_Serializator::Save(CMFCDaoRecordset& rows)
{
    if (!m_cable || !m_project)
        return false;
    // The columns are written from a callback, because WriteObjectRow first has to find or add the
    // row they go into.
    return WriteObjectRow(*m_database, rows, *m_cable, cableIdColumn, [&] { return writeColumns(rows); });
}

bool CJBSCable_Serializator::writeColumns(CMFCDaoRecordset& rows)
{
    const bool isCable = m_cable->IsCable();
    if (!WriteJournalId(rows) || !rows.SetId(QStringLiteral("ProjectId"), m_project->GetId())
        || !rows.SetLong(QStringLiteral("IsPlastic"), m_cable->IsPlastic() ? 1 : 0)
        || !rows.SetLong(QStringLiteral("IsCable"), isCable ? 1 : 0))
        return false;
    // A cable with mark 12 stores MarkCableId 12 and Null for CategoryCableId and
    // ExternalDiameter. Without a mark and with diameter 8.5 it stores MarkCableId Null, its
    // category or Null, and 8.5. Clearing the other side keeps an edited row from holding both a
    // mark and values of its own. The columns of the other kind are not touched.
    const CJBSMark* mark = m_cable->GetMark();
    const bool written = mark ? rows.SetId(markColumn(isCable), mark->GetId()) && rows.SetNull(categoryColumn(isCable))
                                    && rows.SetNull(diameterColumn)
                              : rows.SetNull(markColumn(isCable))
                                    && writeReference(rows, categoryColumn(isCable), m_cable->GetCategory())
                                    && rows.SetDouble(diameterColumn, m_cable->GetDiameter());
    if (!written)
        return false;
    // The type column of a pipe is left as it stands in the row.
    return !isCable || writeReference(rows, cableTypeColumn, m_cable->GetCablesType());
}

bool CJBSCable_Serializator::ApplyValues(CJBSProjectCablePipe* cable, const QString& journalId,
                                         const CDatabaseId& markId, const CDatabaseId& categoryId,
                                         CJBSCablesType* type, double diameter, bool plastic)
{
    if (!cable || cable != m_cable || !m_project)
        return false;
    cable->SetJournalId(journalId);
    m_project->SetCablePlastic(*cable, plastic);
    // The result needs no check: ApplyMark fails just without cable or project, and both were
    // tested above.
    ApplyMark(markId, categoryId, diameter);
    if (type)
        cable->SetCablesType(type);
    return true;
}

bool CJBSCable_Serializator::ApplyMark(const CDatabaseId& markId, const CDatabaseId& categoryId, double diameter)
{
    if (!m_cable || !m_project)
        return false;
    const bool isCable = m_cable->IsCable();
    CJBSCategories& categories = m_project->GetCategories(isCable);
    if (markId.IsValid()) {
        LoadMarkById(&categories, &m_project->GetMarks(isCable), markId);
    } else {
        // The old mark has to be taken off explicitly, otherwise writeColumns would still find it
        // and store Null instead of this category and diameter.
        m_cable->SetMark(nullptr);
        if (categoryId.IsValid())
            LoadCategoryById(&categories, categoryId);
        else
            m_cable->SetCategory(nullptr);
        m_cable->SetDiameter(diameter);
    }
    return true;
}

bool CJBSCable_Serializator::LoadMarkById(CJBSCategories* categories, CJBSMarks* marks, const CDatabaseId& id)
{
    if (!m_cable || !categories || !marks)
        return false;
    // True means that the lookup was made; whatever markById returns is set on the cable.
    m_cable->SetMark(ReferenceBooks::markById(m_database, *marks, *categories, id, m_cable->IsCable()));
    return true;
}

bool CJBSCable_Serializator::LoadMarkOfRow(CJBSCategories* categories, CJBSMarks* marks,
                                           const CMarksRecordset::Row& row)
{
    // Differs from AddMarkOfRow just in the function passed on: this one may find the mark already
    // in the project, the other creates it.
    return setMarkOfRow(categories, marks, row, ReferenceBooks::markOfRow);
}

bool CJBSCable_Serializator::AddMarkOfRow(CJBSCategories* categories, CJBSMarks* marks,
                                          const CMarksRecordset::Row& row)
{
    return setMarkOfRow(categories, marks, row, ReferenceBooks::newMarkOfRow);
}

bool CJBSCable_Serializator::setMarkOfRow(CJBSCategories* categories, CJBSMarks* marks,
                                          const CMarksRecordset::Row& row, MarkOfRow markOfRow)
{
    if (!m_cable || !categories || !marks)
        return false;
    m_cable->SetMark(markOfRow(m_database, *marks, *categories, row, m_cable->IsCable()));
    return true;
}

bool CJBSCable_Serializator::LoadCategoryById(CJBSCategories* categories, const CDatabaseId& id)
{
    if (!m_cable || !categories)
        return false;
    m_cable->SetCategory(ReferenceBooks::categoryById(m_database, *categories, id, m_cable->IsCable()));
    return true;
}
