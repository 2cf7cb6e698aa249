/*
 * Corrects columns of frames and drafts already stored so that they agree with the catalogue,
 * using update statements and adding no rows. The four draft corrections differ only in the
 * columns they set and the draft names they accept, and share updateFrameDrafts for the rest. Rows
 * are found by class, frame type and draft name, and a record that is not stored simply changes
 * nothing.
 */
#include "catalogue/sync/FrameCorrections.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"

FrameCorrections::FrameCorrections(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool FrameCorrections::updateFrameDrafts(const QString& set,
    const std::function<std::vector<SqlParam>(const DraftRecord&)>& values,
    std::initializer_list<const char*> only)
{
    // A draft name alone does not tell which row is meant, since frames can have drafts of the
    // same name; class and frame type narrow it down. The inner select is compared with an equals
    // sign, so it has to give a single id.
    QString format = QStringLiteral("update DraftsInfo set ") + set
        + QStringLiteral(
            " where DraftInfoId = (select  DraftsInfo.DraftinfoId from Classes, Frames, "
            "FramesDraftsInfo, "
            "DraftsInfo where Classes.Name = {*} and Frames.ClassId = Classes.ClassId and "
            "Frames.FrameType = "
            "{*} and FramesDraftsInfo.FrameId = Frames.FrameId and FramesDraftsInfo.DraftInfoId = "
            "DraftsInfo.DraftinfoId and DraftsInfo.DraftInfoName = {*})");
    // With no names the clause is left out, as empty brackets would not be valid SQL. Two names
    // add two marks joined by `or`.
    if (only.size() > 0) {
        QStringList names;
        for (std::size_t i = 0; i < only.size(); ++i)
            names << QStringLiteral("DraftsInfo.DraftinfoName = {*}");
        format += QStringLiteral(" and (") + names.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    const auto& drafts = m_catalogue.DraftCatalogue;
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        // The second bound keeps a frame whose draft range runs past the table from reading beyond
        // its end.
        for (int index = frame.FirstDraftIndex;
             index < frame.EndDraftIndex && index < drafts.size(); ++index) {
            const DraftRecord& draft = drafts[index];
            // The order must follow the marks in the statement: the new values, then class, frame
            // type and draft name, then the accepted names. UpdateFrameDraftsApertureY thus passes
            // 1 + 3 + 2 = 6 values.
            std::vector<SqlParam> params = values(draft);
            params.insert(params.end(),
                { recordName(m_catalogue.ClassCatalogue, frame.ClassIndex), frame.FrameType,
                    draft.DraftInfoName });
            for (const char* name : only)
                params.emplace_back(name);
            // The statement runs for every draft of the frame, and the database applies the name
            // filter: with "1x1" and "3x1" accepted, the run for a draft named "2x1" changes no
            // row.
            if (!m_database.ExecuteWith(format, params))
                return false;
        }
    }
    return true;
}

bool FrameCorrections::UpdateFrameDraftsExternalZ()
{
    return updateFrameDrafts(QStringLiteral("ExternalZ = {*}"),
        [](const DraftRecord& draft) { return std::vector<SqlParam> { numberAsText(draft.ExternalZ) }; }, {});
}

bool FrameCorrections::UpdateFrameDraftsApertureY()
{
    return updateFrameDrafts(QStringLiteral("ApertureY = {*}"),
        [](const DraftRecord& draft) { return std::vector<SqlParam> { numberAsText(draft.ApertureY) }; },
        { "1x1", "3x1" });
}

bool FrameCorrections::UpdateFrameDraftsExternalXY()
{
    return updateFrameDrafts(QStringLiteral("ExternalX = {*}, ExternalY = {*}"),
        [](const DraftRecord& draft) {
            return std::vector<SqlParam> { numberAsText(draft.ExternalX), numberAsText(draft.ExternalY) };
        },
        { "2x1", "4x1", "6x1", "8x1" });
}

bool FrameCorrections::UpdateFrameDraftsExternalXApertureY()
{
    return updateFrameDrafts(QStringLiteral(" ExternalX = {*}, ApertureY = {*}"),
        [](const DraftRecord& draft) {
            return std::vector<SqlParam> { numberAsText(draft.ExternalX), numberAsText(draft.ApertureY) };
        },
        { "5x1", "7x1" });
}

bool FrameCorrections::DeactivateFrames()
{
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        // Only records marked inactive reach the database. A frame whose record is active keeps
        // its stored flag, so this never switches a frame back on.
        if (frame.IsActive == 0
            && !m_database.ExecuteWith(
                QStringLiteral("UPDATE Frames SET IsActive = 0 WHERE Frames.FrameType = "
                               "{*} AND ClassId IN (SELECT "
                               "ClassId FROM Classes WHERE Name = {*})"),
                { frame.FrameType, recordName(m_catalogue.ClassCatalogue, frame.ClassIndex) }))
            return false;
    }
    return true;
}

bool FrameCorrections::UpdateFramesExTypes()
{
    ClassSynchronizer classes(m_database, m_catalogue);
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        // The class is given by its id here and not by name as in DeactivateFrames. It is needed
        // beside the frame type so that a frame of the same type in another class keeps its own
        // values.
        if (!m_database.ExecuteWith(
                QStringLiteral("UPDATE Frames SET ExImgJpg = {*}, ExType = {*} WHERE "
                               "Frames.FrameType = {*} AND Frames.ClassId = {*}"),
                { QString::fromUtf8(frame.ExImgJpg), frame.ExType, frame.FrameType,
                    classes.GetClassIdByIndex(frame.ClassIndex) }))
            return false;
    }
    return true;
}
