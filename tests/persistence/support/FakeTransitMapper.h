#ifndef KVX_TESTS_PERSISTENCE_SUPPORT_FAKETRANSITMAPPER_H
#define KVX_TESTS_PERSISTENCE_SUPPORT_FAKETRANSITMAPPER_H

#include "persistence/TransitMapper.h"

#include <QString>
#include <QStringList>

#include <functional>

class CDRNStorage;

/// A transit mapper for the project tests that keeps only a transit's name, order number
/// and drawing options: it writes the `Transit` row with the row write pattern and the
/// `TransitConfig` row, and reads them back. Every call is appended to `calls`.
class FakeTransitMapper : public TransitMapper {
public:
    explicit FakeTransitMapper(CDRNStorage* database);

    bool LoadTransit(CJBSTransit& transit, CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults) override;
    bool SaveTransit(CJBSTransit& transit, const CDatabaseId& projectId, CMFCDaoRecordset& rows,
                     int orderNumber) override;
    /// Resets the ids of the objects (their rows are not looked at); fails while
    /// `failSealedDeletes` is set.
    bool DeleteSealedObjects(CJBSSealedObjects& objects) override;
    bool RereadModulesFromCatalogue(CJBSTransit& transit) override;

    /// Called on every transit that loaded, to give it what the fake does not store.
    std::function<void(CJBSTransit&)> afterLoad;
    /// Transit names whose load fails.
    QStringList failLoadOf;
    bool failSealedDeletes = false;
    QStringList calls;

private:
    CDRNStorage* m_database;
};

#endif
