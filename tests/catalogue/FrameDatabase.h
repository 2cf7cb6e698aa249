#ifndef KVX_TESTS_CATALOGUE_FRAMEDATABASE_H
#define KVX_TESTS_CATALOGUE_FRAMEDATABASE_H

#include "CatalogueDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include <string>

/// A test of the frame and configuration copy on a new database that holds, after
/// `fillFrames`, the fixture catalogue's base tables and frames.
class FrameDatabase : public CatalogueDatabase {
protected:
    FrameDatabase();
    ~FrameDatabase() override;

    /// The base tables, then the frames of frame records 0 to `end` - 1 (every record by
    /// default).
    bool fillFrames(int end = -1);
    long frameId(int index) const { return m_catalogue.FrameCatalogue.id(index).GetValue(); }
    /// `column`, as UTF-8 for readable test messages.
    std::string rows(const QString& sql) { return column(sql).toStdString(); }
    /// The names of the drafts linked to frame `frameId`, in id order.
    std::string frameDrafts(long frameId);
    /// The modules linked to frame `frameId` as "name:EMC type:SpecialPos", in link order.
    std::string frameModules(long frameId);

    BuiltinCatalogue m_catalogue;
};

#endif
