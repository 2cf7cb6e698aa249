#ifndef KVX_CATALOGUE_SYNC_EXCLUDEREGIONWRITER_H
#define KVX_CATALOGUE_SYNC_EXCLUDEREGIONWRITER_H

struct BuiltinCatalogue;
class CatalogueRowSync;

/// Writes the exclude regions of the built-in catalogue into ExcludeRegions, so that the
/// sealing modules written next can name their region by id.
class ExcludeRegionWriter {
public:
    explicit ExcludeRegionWriter(const BuiltinCatalogue& catalogue);

    /// Adds one row per `ExcludeRegionCatalogue` record, in table order, through `regions`
    /// (opened by the caller on ExcludeRegions), and writes each new `ExcludeRegionId` back
    /// into the record. It never looks for existing rows: every call adds a full set and the
    /// records then name the new rows only. False at the first row that cannot be written or
    /// is refused; that record's id is then null.
    bool WriteExcludeRegions(CatalogueRowSync& regions);

private:
    const BuiltinCatalogue& m_catalogue;
};

#endif
