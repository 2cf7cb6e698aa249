/*
 * Opens a read-only set of frames joined with their classes and reads single values from it. Each
 * getter with a frame id first positions the set through `locate` and reads its column only when
 * that succeeds, otherwise giving a default. A valid id moves the current row, which the getters
 * share, so a caller can search once and read further values of the same frame with the null id.
 */
#include "catalogue/CAttributes.h"

#include "catalogue/CatalogueRow.h"

namespace {

const QString frameKey = QStringLiteral("FrameId");

} // namespace

CAttributes::CAttributes(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CAttributes::OpenAll()
{
    // The join with ClassCombinations repeats a frame for each combination its class is the main
    // class of; DISTINCT folds these back into one row. A class that is the main class in three
    // combinations would otherwise list its frames three times. Frames whose class is in none drop
    // out.
    return Open(dbOpenSnapshot,
                QStringLiteral("select DISTINCT Frames.FrameId, Classes.Name, Classes.SideNum, Frames.FrameType, "
                               "Frames.ExType, Frames.EMCType, Classes.SealingModulesType from Frames, Classes, "
                               "ClassCombinations where Frames.ClassId = Classes.ClassId and "
                               "ClassCombinations.MainClassId = Classes.ClassId order by Frames.FrameId"));
}

bool CAttributes::FindByFrameId(const CDatabaseId& frameId)
{
    return CatalogueRow::Find(*this, frameKey, frameId);
}

bool CAttributes::locate(const CDatabaseId& frameId)
{
    return CatalogueRow::Locate(*this, frameKey, frameId);
}

CDatabaseId CAttributes::GetClassId(const CDatabaseId& frameId)
{
    return locate(frameId) ? CatalogueRow::Id(*this, QStringLiteral("ClassId")) : CDatabaseId();
}

QString CAttributes::GetName(const CDatabaseId& frameId)
{
    return locate(frameId) ? CatalogueRow::Text(*this, QStringLiteral("Name")) : QString();
}

QString CAttributes::GetFrameType(const CDatabaseId& frameId)
{
    return locate(frameId) ? CatalogueRow::Text(*this, QStringLiteral("FrameType")) : QString();
}

long CAttributes::GetEMCType(const CDatabaseId& frameId)
{
    return locate(frameId) ? CatalogueRow::Long(*this, QStringLiteral("EMCType")) : 0;
}

long CAttributes::GetExType(const CDatabaseId& frameId)
{
    // The default is given twice: inside the call for a value that cannot be read, after the colon
    // for a frame that is not found.
    return locate(frameId) ? CatalogueRow::Long(*this, QStringLiteral("ExType"), 1) : 1;
}

int CAttributes::GetIsActive(const CDatabaseId& frameId)
{
    return locate(frameId) ? CatalogueRow::Int(*this, QStringLiteral("IsActive")) : 0;
}

long CAttributes::GetSealingModulesType(const CDatabaseId& frameId)
{
    return locate(frameId) ? CatalogueRow::Long(*this, QStringLiteral("SealingModulesType")) : 0;
}

bool CAttributes::GetPackingXY(double& x, double& y, const CDatabaseId& frameId)
{
    return locate(frameId) && CatalogueRow::Pair(*this, QStringLiteral("PackingX"), QStringLiteral("PackingY"), x, y);
}

QString CAttributes::GetImgJpg(const CDatabaseId& frameId, bool ex)
{
    if (ex)
        return GetExImgJpg(frameId);
    return locate(frameId) ? CatalogueRow::Text(*this, QStringLiteral("ImgJpg")) : QString();
}

QString CAttributes::GetExImgJpg(const CDatabaseId& frameId)
{
    return locate(frameId) ? CatalogueRow::Text(*this, QStringLiteral("ExImgJpg")) : QString();
}

CDatabaseId CAttributes::GetFrameId() const
{
    return CatalogueRow::Id(*this, frameKey);
}
