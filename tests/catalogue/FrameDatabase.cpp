/*
 * Writes the fixture catalogue's base tables and frames into a test database and reads a frame's
 * drafts and modules back as one string. The ids kept beside the catalogue's records are reset on
 * construction and destruction, so that ids from one test's database do not carry over into the
 * next.
 */
#include "FrameDatabase.h"

#include "FixtureCatalogue.h"

#include "catalogue/sync/BuiltinCatalogueServices.h"

FrameDatabase::FrameDatabase()
    : m_catalogue(fixtureCatalogue())
{
    m_catalogue.resetIds();
}

FrameDatabase::~FrameDatabase()
{
    m_catalogue.resetIds();
}

bool FrameDatabase::fillFrames(int end)
{
    // Any negative value selects every record, while 0 stays 0 and copies no frames.
    if (end < 0)
        end = m_catalogue.FrameCatalogue.size();
    return BuiltinCatalogueServices(m_storage, m_catalogue).FillCatalogueAndFrames(0, end, /*withBaseTables=*/true);
}

std::string FrameDatabase::frameDrafts(long frameId)
{
    return rows(QStringLiteral("select DraftInfoName as n from DraftsInfo, FramesDraftsInfo where "
                                 "FramesDraftsInfo.DraftInfoId = DraftsInfo.DraftInfoId and FrameId = %1 "
                                 "order by DraftsInfo.DraftInfoId")
                      .arg(frameId));
}

std::string FrameDatabase::frameModules(long frameId)
{
    return rows(QStringLiteral("select ModuleName || ':' || EMCType || ':' || SpecialPos as n from SealingModules, "
                                 "FramesSealingModules where FramesSealingModules.SealingModuleId = "
                                 "SealingModules.SealingModuleId and FrameId = %1 order by FramesSealingModules.rowid")
                      .arg(frameId));
}
