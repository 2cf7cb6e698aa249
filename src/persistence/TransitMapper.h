#ifndef KVX_PERSISTENCE_TRANSITMAPPER_H
#define KVX_PERSISTENCE_TRANSITMAPPER_H

class CDatabaseId;
class CJBSSealedObjects;
class CJBSTransit;
class CJBSTransitUIConfig;
class CMFCDaoRecordset;

/// What the project mapper and the save sequence need of the transit mapper: loading,
/// saving and deleting the rows of transits and their sealed objects, and refreshing module
/// data from the catalogue. The program's implementation runs CJBSTransit_Serializator (one
/// mapper per call); tests give their own.
class TransitMapper {
public:
    virtual ~TransitMapper() = default;

    /// Fills `transit` (new, attached to its project) from the current `Transit` row of
    /// `rows` and its dependent rows; `defaults` are the project's settings for new transits,
    /// taken by a transit without stored drawing options.
    virtual bool LoadTransit(CJBSTransit& transit, CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults) = 0;
    /// The transits of one project are loaded between these two calls, in the order
    /// `TransitRowsInStep::loadOrder`; what the loads share may be kept from the first to the
    /// second (nothing by default).
    virtual void BeginProjectLoad() {}
    virtual void EndProjectLoad() {}
    /// Writes `transit` of project `projectId` with its dependent rows in one transaction;
    /// `rows` is a dynaset over "select * from Transit" shared by the transits of one save,
    /// `orderNumber` the transit's 1-based position in the project.
    virtual bool SaveTransit(CJBSTransit& transit, const CDatabaseId& projectId, CMFCDaoRecordset& rows,
                             int orderNumber) = 0;
    /// Deletes the rows of the given removed sealed objects and resets their record ids; the
    /// objects stay in the list.
    virtual bool DeleteSealedObjects(CJBSSealedObjects& objects) = 0;
    /// Refills every module of `transit` from its catalogue row.
    virtual bool RereadModulesFromCatalogue(CJBSTransit& transit) = 0;
};

#endif
