/*
 * Maps the columns that the kinds of sealed object share and fixes the sequence of loading and
 * saving. Load and Save call the virtual ReadFields, WriteFields and IsValid, so a subclass
 * extends them by overriding these and running the base version first. Validation follows reading
 * but precedes writing.
 */
#include "persistence/CJBSSealedObject_Serializator.h"

#include "db/CMFCDaoRecordset.h"
#include "model/CJBSSealedObject.h"
#include "persistence/ObjectRowWrite.h"

CJBSSealedObject_Serializator::CJBSSealedObject_Serializator(CMFCDaoDatabase* database, CJBSSealedObject* object)
    : m_database(database)
    , m_object(object)
{
}

CJBSSealedObject_Serializator::~CJBSSealedObject_Serializator() = default;

bool CJBSSealedObject_Serializator::Load(const CMFCDaoRecordset& rows)
{
    // IsValid judges the values that ReadFields has just set, so an object can already be changed
    // when Load returns false.
    return ReadFields(rows) && IsValid();
}

bool CJBSSealedObject_Serializator::Save(const CDatabaseId& transitId, CMFCDaoRecordset& rows)
{
    if (!m_object || !m_database || !IsValid())
        return false;
    // The fields are written through a callback; its virtual call reaches the subclass's
    // WriteFields, so the subclass's columns go into the same row.
    return WriteObjectRow(*m_database, rows, *m_object, QStringLiteral("SealedPosId"),
                          [&] { return WriteFields(transitId, rows); });
}

bool CJBSSealedObject_Serializator::WriteFields(const CDatabaseId& transitId, CMFCDaoRecordset& rows)
{
    if (!m_object)
        return false;
    double x = 0;
    double y = 0;
    m_object->GetPosition(x, y);
    // Only the transit, the component and the position are stored here; size, exclusion rectangle
    // and picture are read by ReadFields but not written back.
    return rows.SetId(QStringLiteral("TransitId"), transitId) &&
           rows.SetId(QStringLiteral("SealingEntryId"), m_object->GetComponentId()) &&
           rows.SetDouble(QStringLiteral("TopLeftX"), x) && rows.SetDouble(QStringLiteral("TopLeftY"), y);
}

bool CJBSSealedObject_Serializator::ReadFields(const CMFCDaoRecordset& rows)
{
    if (!m_object)
        return false;
    CDatabaseId id;
    CDatabaseId componentId;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double exclusionLeft = 0;
    double exclusionBottom = 0;
    double exclusionWidth = 0;
    double exclusionHeight = 0;
    QString image;
    // Every column goes into a local first, so one that cannot be read leaves the object
    // unchanged.
    if (!rows.GetId(QStringLiteral("SealedPosId"), id) || !rows.GetDouble(QStringLiteral("TopLeftX"), x) ||
        !rows.GetDouble(QStringLiteral("TopLeftY"), y) || !rows.GetId(QStringLiteral("SealingEntryId"), componentId) ||
        !rows.GetDouble(QStringLiteral("ExternalX"), width) || !rows.GetDouble(QStringLiteral("ExternalY"), height) ||
        !rows.GetDouble(QStringLiteral("ExclLeftX"), exclusionLeft) ||
        !rows.GetDouble(QStringLiteral("ExclBottomY"), exclusionBottom) ||
        !rows.GetDouble(QStringLiteral("ExclExternalX"), exclusionWidth) ||
        !rows.GetDouble(QStringLiteral("ExclExternalY"), exclusionHeight) ||
        !rows.GetString(QStringLiteral("PackPlanImg"), image))
        return false;
    m_object->SetId(id);
    m_object->SetComponentId(componentId);
    m_object->SetPosition(x, y);
    m_object->SetExternalSize(width, height);
    m_object->SetRect(exclusionLeft, exclusionBottom, exclusionWidth, exclusionHeight);
    m_object->SetImage(image);
    return true;
}

bool CJBSSealedObject_Serializator::IsValid() const
{
    if (!m_object || !m_object->GetComponentId().IsValid())
        return false;
    double width = 0;
    double height = 0;
    m_object->GetExternalSize(width, height);
    // Both sides must be above zero: 120 by 60 passes, 120 by 0 does not.
    return width > 0 && height > 0;
}
