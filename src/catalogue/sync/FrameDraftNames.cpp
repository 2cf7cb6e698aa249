#include "catalogue/sync/FrameDraftNames.h"

#include "db/CMFCDaoRecordset.h"
#include "db/JetFunctions.h"

FrameDraftNames::FrameDraftNames(CMFCDaoDatabase& database)
    : m_database(database)
{
}

bool FrameDraftNames::WithoutCase::operator()(
    const std::pair<QString, QString>& a, const std::pair<QString, QString>& b) const
{
    const int first = JetFunctions::compareWithoutCase(a.first, b.first);
    return first != 0 ? first < 0 : JetFunctions::compareWithoutCase(a.second, b.second) < 0;
}

std::optional<CDatabaseId> FrameDraftNames::UniqueDraftId(const QString& draftName, const QString& className)
{
    if (!m_read)
        m_read = read();
    if (!*m_read)
        return std::nullopt;
    const auto found = m_drafts.find({draftName, className});
    if (found == m_drafts.end())
        return CDatabaseId();
    if (found->second.size() > 1)
        return std::nullopt;
    return CDatabaseId(*found->second.begin());
}

bool FrameDraftNames::read()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select DraftsInfo.DraftInfoId as DraftId, DraftsInfo.DraftInfoName as DraftName, "
                           "Classes.Name as ClassName from DraftsInfo, FramesDraftsInfo, Frames, Classes where "
                           "DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and FramesDraftsInfo.FrameId = "
                           "Frames.FrameId and Frames.ClassId = Classes.ClassId")))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        long id = 0;
        QString draftName;
        QString className;
        // A Null name equals no name.
        if (rows.IsFieldNull(QStringLiteral("DraftName")) || rows.IsFieldNull(QStringLiteral("ClassName")))
            continue;
        if (!rows.GetLong(QStringLiteral("DraftId"), id) || !rows.GetString(QStringLiteral("DraftName"), draftName)
            || !rows.GetString(QStringLiteral("ClassName"), className))
            return false;
        m_drafts[{draftName, className}].insert(id);
    }
    return true;
}
