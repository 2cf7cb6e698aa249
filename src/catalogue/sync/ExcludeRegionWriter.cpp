/*
 * Adds a new row for each exclude region record and keeps the id of the stored row in the
 * catalogue, where later steps can read it.
 */
#include "catalogue/sync/ExcludeRegionWriter.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"

ExcludeRegionWriter::ExcludeRegionWriter(const BuiltinCatalogue& catalogue)
    : m_catalogue(catalogue)
{
}

bool ExcludeRegionWriter::WriteExcludeRegions(CatalogueRowSync& regions)
{
    const auto& table = m_catalogue.ExcludeRegionCatalogue;
    auto& rows = regions.rows();
    for (int position = 0; position < table.size(); ++position) {
        const ExcludeRegionRecord& region = table[position];
        CDatabaseId& id = table.id(position);
        // The chain stops at the first refusal, so Save is reached only when all four sizes were
        // set. Rows saved for earlier records stay, and so do their ids.
        if (!regions.Add(QStringLiteral("ExcludeRegionId"), &id) || !rows.SetDouble(QStringLiteral("LeftX"), region.LeftX)
            || !rows.SetDouble(QStringLiteral("BottomY"), region.BottomY)
            || !rows.SetDouble(QStringLiteral("ExternalX"), region.ExternalX)
            || !rows.SetDouble(QStringLiteral("ExternalY"), region.ExternalY) || !regions.Save(&id)) {
            // A row that was not stored leaves no id behind.
            id.SetNull();
            return false;
        }
    }
    return true;
}
