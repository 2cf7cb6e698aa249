/*
 * Reads a draft's parts and their amounts: OpenForDraft fills a snapshot in the rowid order of
 * FramesParts, and the lookups then work on that set and move its current row.
 */
#include "catalogue/CParts.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

namespace {

const QString partKey = QStringLiteral("PartId");

} // namespace

CParts::CParts(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

void CParts::OpenForDraft(const CDatabaseId& draftId)
{
    QString sql;
    FormatSql(sql,
              QStringLiteral("select Parts.PartId, Parts.PartName, FramesParts.Amount from Parts, FramesParts  where "
                             "FramesParts.DraftInfoId = {*} and FramesParts.PartId = Parts.PartId order by "
                             "FramesParts.rowid"),
              draftId);
    Open(dbOpenSnapshot, sql);
}

bool CParts::FindByPartId(const CDatabaseId& partId)
{
    return CatalogueRow::Find(*this, partKey, partId);
}

CDatabaseId CParts::GetPartId() const
{
    return CatalogueRow::Id(*this, partKey);
}

long CParts::GetAmount(const CDatabaseId& partId)
{
    if (partId.IsValid() && !FindByPartId(partId))
        return -1;
    QString filter;
    FormatSql(filter, QStringLiteral("PartId = {*}"), partId);
    // The search starts from the first row whatever row is current, so a part listed twice, with
    // amounts 2 and 5, gives 2 and not the sum.
    if (!CatalogueRow::FindFirst(*this, filter))
        return -1;
    return CatalogueRow::Long(*this, QStringLiteral("Amount"), -1);
}
