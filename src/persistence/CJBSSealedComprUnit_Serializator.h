#ifndef KVX_PERSISTENCE_CJBSSEALEDCOMPRUNIT_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSSEALEDCOMPRUNIT_SERIALIZATOR_H

#include "persistence/CJBSSealedObject_Serializator.h"

/// The mapper of a compression unit (a sealed object of kind 1): the shared columns, its
/// special position and, read from the catalogue join, its weight. Objects of other kinds
/// are neither read nor written.
class CJBSSealedComprUnit_Serializator : public CJBSSealedObject_Serializator {
public:
    using CJBSSealedObject_Serializator::CJBSSealedObject_Serializator;

    /// The shared columns, then SpecialPos.
    bool WriteFields(const CDatabaseId& transitId, CMFCDaoRecordset& rows) override;
    /// The shared columns, then SpecialPos and Weight (both required); the special position
    /// turns the unit into its corner.
    bool ReadFields(const CMFCDaoRecordset& rows) override;

private:
    bool isCompressionUnit() const;
};

#endif
