#include "FrameDatabase.h"

#include "FixtureCatalogue.h"

#include "catalogue/sync/BuiltinCatalogueServices.h"

FrameDatabase::FrameDatabase()
    : m_catalogue(fixtureCatalogue())
{
    m_catalogue.resetIds();
    const auto& classes = m_catalogue.ClassCatalogue;
    for (int i = 0; i < classes.size(); ++i) {
        run(QStringLiteral("insert into Classes(Name, ClassType, SealingModulesType, ImgJpg, Title, Description, "
                           "SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, "
                           "IsFireResistance) values ('%1', 0, %2, '', '', '', 1, 0, 0, 1, 0, 0)")
                .arg(QString::fromUtf8(classes[i].Name))
                .arg(classes[i].SealingModulesType));
        classes.id(i) = CDatabaseId(number(QStringLiteral("select max(ClassId) as n from Classes")));
    }
}

FrameDatabase::~FrameDatabase()
{
    m_catalogue.resetIds();
}

bool FrameDatabase::fillFrames()
{
    return BuiltinCatalogueServices(m_storage, m_catalogue)
        .FillCatalogueAndFrames(0, m_catalogue.FrameCatalogue.size(), /*withBaseTables=*/true);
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
