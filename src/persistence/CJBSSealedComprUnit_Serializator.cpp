/*
 * Adds the compression unit's own columns to the shared sealed-object mapping. Each direction
 * checks the kind first, then runs the base class version, then handles its own columns.
 */
#include "persistence/CJBSSealedComprUnit_Serializator.h"

#include "db/CMFCDaoRecordset.h"
#include "model/CJBSSealedObject.h"

bool CJBSSealedComprUnit_Serializator::WriteFields(const CDatabaseId& transitId, CMFCDaoRecordset& rows)
{
    return isCompressionUnit() && CJBSSealedObject_Serializator::WriteFields(transitId, rows) &&
           rows.SetLong(QStringLiteral("SpecialPos"), m_object->GetSpecialPos());
}

bool CJBSSealedComprUnit_Serializator::ReadFields(const CMFCDaoRecordset& rows)
{
    if (!isCompressionUnit() || !CJBSSealedObject_Serializator::ReadFields(rows))
        return false;
    long specialPos = 0;
    double weight = 0;
    if (!rows.GetLong(QStringLiteral("SpecialPos"), specialPos) || !rows.GetDouble(QStringLiteral("Weight"), weight))
        return false;
    // Both values were read before either is set, so a failed read leaves them unchanged, although
    // the base class has already set its fields.
    m_object->SetSpecialPos(static_cast<int>(specialPos));
    m_object->SetWeight(weight);
    return true;
}

bool CJBSSealedComprUnit_Serializator::isCompressionUnit() const
{
    return m_object && m_object->GetKind() == CJBSSealedObject::KindCompressionUnit;
}
