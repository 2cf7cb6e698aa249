#ifndef KVX_PERSISTENCE_CJBSSEALEDOBJECT_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSSEALEDOBJECT_SERIALIZATOR_H

#include "db/CDatabaseId.h"

class CJBSSealedObject;
class CMFCDaoDatabase;
class CMFCDaoRecordset;

/// Reads a placed product of a transit from its row and writes it back: the cover-plate
/// mapper, and the base of the compression-unit and module mappers, which add their columns
/// and rules through the virtual operations. The recordsets name the product column
/// "SealingEntryId"; the transit mapper opens them and passes them in. A short-lived object
/// that keeps no state; without an object every operation gives false.
class CJBSSealedObject_Serializator {
public:
    /// Neither `database` nor `object` is owned.
    CJBSSealedObject_Serializator(CMFCDaoDatabase* database, CJBSSealedObject* object);
    virtual ~CJBSSealedObject_Serializator();
    CJBSSealedObject_Serializator(const CJBSSealedObject_Serializator&) = delete;
    CJBSSealedObject_Serializator& operator=(const CJBSSealedObject_Serializator&) = delete;

    /// Reads the current row of `rows` into the object (ReadFields), then checks it
    /// (IsValid); true when both hold.
    bool Load(const CMFCDaoRecordset& rows);

    /// Writes the object into `rows` (a dynaset over the object's table) as a row of transit
    /// `transitId`: updates the row of its record id, or adds a row whose counter becomes
    /// the object's record id. False, with nothing written, for an invalid object, an invalid
    /// transit or product id, or an engine error; an id handed out by a failed write is
    /// taken back, and an object whose row has disappeared loses its id so that the next
    /// save stores it anew. Runs in a transaction of its own, nested in the caller's.
    virtual bool Save(const CDatabaseId& transitId, CMFCDaoRecordset& rows);
    /// TransitId, SealingEntryId, TopLeftX, TopLeftY; false at the first setter that fails.
    virtual bool WriteFields(const CDatabaseId& transitId, CMFCDaoRecordset& rows);
    /// The record id, product id, position, outer size, exclusion rectangle and picture;
    /// false at the first column that cannot be read, before anything is set.
    virtual bool ReadFields(const CMFCDaoRecordset& rows);
    /// The object has a product and an outer size greater than 0 both ways.
    virtual bool IsValid() const;

protected:
    CMFCDaoDatabase* m_database;
    CJBSSealedObject* m_object;
};

#endif
