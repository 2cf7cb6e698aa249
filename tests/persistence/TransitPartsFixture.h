#ifndef KVX_TESTS_PERSISTENCE_TRANSITPARTSFIXTURE_H
#define KVX_TESTS_PERSISTENCE_TRANSITPARTSFIXTURE_H

#include "PersistenceFixture.h"

/// The shared database with a project (id 1) whose transits and cables the tests of the
/// mappers of a transit's parts (sealed objects, installation, sleeve) add as rows.
class TransitPartsFixture : public PersistenceFixture {
protected:
    void SetUp() override;

    /// Adds the row of transit `id` (named "T<id>") to project 1.
    void addTransit(long id);
    /// Adds project cable `id` (journal id "C<id>") of `diameter` millimetres.
    void addCable(long id, double diameter);
    /// Column `column` of transit `transitId`'s row; 0 for Null.
    long transitColumn(long transitId, const QString& column);
};

#endif
