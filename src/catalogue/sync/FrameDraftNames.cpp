/*
 * Answers which draft or frame a name stands for from maps held in memory. The first question
 * reads the links and the classes; later ones use the same maps, so rows written in between are
 * not seen. An answer has three forms that callers must keep apart: a valid id, a null id for a
 * sure "none", and nullopt when the maps cannot decide.
 */
#include "catalogue/sync/FrameDraftNames.h"

#include "catalogue/sync/RowText_p.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetFunctions.h"

FrameDraftNames::FrameDraftNames(CMFCDaoDatabase& database)
    : m_database(database)
{
}

bool FrameDraftNames::WithoutCase::operator()(const QString& a, const QString& b) const
{
    return JetFunctions::compareWithoutCase(a, b) < 0;
}

// The class name decides only when the draft names are equal, which gives the order the map needs
// for its pairs.
bool FrameDraftNames::WithoutCase::operator()(
    const std::pair<QString, QString>& a, const std::pair<QString, QString>& b) const
{
    const int first = JetFunctions::compareWithoutCase(a.first, b.first);
    return first != 0 ? first < 0 : JetFunctions::compareWithoutCase(a.second, b.second) < 0;
}

std::optional<CDatabaseId> FrameDraftNames::UniqueDraftId(const QString& draftName, const QString& className)
{
    // Unset means not yet tried. A failed read is remembered as false and not repeated, so each
    // later question gives nullopt at once.
    if (!m_read)
        m_read = read();
    if (!*m_read)
        return std::nullopt;
    if (!m_draftsIndexed) {
        // A Null name equals no name.
        for (const auto& [draftId, links] : m_linksOfDraft) {
            for (const Link& link : links) {
                // The ids go into a set, so a draft linked to two frames of one class counts once
                // and is still a unique answer.
                if (link.draftName && link.className)
                    m_drafts[{*link.draftName, *link.className}].insert(draftId);
            }
        }
        m_draftsIndexed = true;
    }
    const auto found = m_drafts.find({draftName, className});
    if (found == m_drafts.end())
        return CDatabaseId();
    if (found->second.size() > 1)
        return std::nullopt;
    return CDatabaseId(*found->second.begin());
}

std::optional<CDatabaseId> FrameDraftNames::UniqueFrameId(
    const CDatabaseId& draftId, const QString& draftName, const QString& className, const QString& frameType)
{
    if (!m_read)
        m_read = read();
    if (!*m_read)
        return std::nullopt;
    // Without a class of that name the class condition holds for no frame.
    const auto classes = m_classes.find(className);
    if (classes == m_classes.end())
        return CDatabaseId();
    // Several classes share the name, and the choice among them is not made here.
    if (classes->second.size() > 1)
        return std::nullopt;
    // The links hold the class id as a double, so the id is converted before they are compared.
    const double classId = static_cast<double>(*classes->second.begin());
    std::set<long> frames;
    const auto links = m_linksOfDraft.find(draftId.GetValue());
    if (links != m_linksOfDraft.end()) {
        for (const Link& link : links->second) {
            // All three conditions must hold on the same link. The set again counts a frame once,
            // even if the draft is linked to it twice.
            if (sameText(link.draftName, draftName) && link.classId == classId && sameText(link.frameType, frameType))
                frames.insert(link.frameId);
        }
    }
    if (frames.size() > 1)
        return std::nullopt;
    return frames.empty() ? CDatabaseId() : CDatabaseId(*frames.begin());
}

bool FrameDraftNames::read()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select DraftsInfo.DraftInfoId as DraftId, DraftsInfo.DraftInfoName as DraftName, "
                           "Classes.Name as ClassName, Frames.FrameId as LinkedFrameId, Frames.ClassId as "
                           "FrameClassId, Frames.FrameType as LinkedFrameType from DraftsInfo, FramesDraftsInfo, "
                           "Frames, Classes where DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and "
                           "FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId")))
        return false;
    // A row without one of its ids fails the whole read, while missing texts are stored as empty
    // optionals.
    for (; !rows.IsEOF(); rows.MoveNext()) {
        long draftId = 0;
        Link link;
        double classId = 0;
        if (!rows.GetLong(QStringLiteral("DraftId"), draftId) || !rows.GetLong(QStringLiteral("LinkedFrameId"), link.frameId)
            || !rows.GetDouble(QStringLiteral("FrameClassId"), classId))
            return false;
        link.draftName = rowText(rows, QStringLiteral("DraftName"));
        link.classId = classId;
        link.frameType = rowText(rows, QStringLiteral("LinkedFrameType"));
        link.className = rowText(rows, QStringLiteral("ClassName"));
        m_linksOfDraft[draftId].push_back(std::move(link));
    }
    return readClasses();
}

// The classes are read apart from the links because the join leaves out a class without linked
// frames. Such a class still counts when two share a name, and makes UniqueFrameId give nullopt.
bool FrameDraftNames::readClasses()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select ClassId, Name from Classes")))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        long classId = 0;
        if (!rows.GetLong(QStringLiteral("ClassId"), classId))
            return false;
        if (const std::optional<QString> name = rowText(rows, QStringLiteral("Name")))
            m_classes[*name].insert(classId);
    }
    return true;
}
