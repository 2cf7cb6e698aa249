#ifndef KVX_CATALOGUE_SYNC_FRAMEDRAFTNAMES_H
#define KVX_CATALOGUE_SYNC_FRAMEDRAFTNAMES_H

#include "db/CDatabaseId.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class CMFCDaoDatabase;

/// The links of drafts to frames with the frames' classes, read once at the first question
/// (texts compared as the engine compares them, without regard to case). They answer the
/// questions of the drafts' article copy when exactly one row or none answers them. When
/// several do, which one the database gives first is the engine's choice, so the question is
/// left to the database.
class FrameDraftNames {
public:
    explicit FrameDraftNames(CMFCDaoDatabase& database);

    /// The one DraftInfoId of a draft named `draftName` linked to a frame of the class named
    /// `className`, a null id when there is none; nullopt when there are several or the links
    /// cannot be read.
    std::optional<CDatabaseId> UniqueDraftId(const QString& draftName, const QString& className);
    /// The one FrameId of a frame of type `frameType` of the class named `className` (the
    /// first class of that name, so there must be one) linked to the draft `draftId` named
    /// `draftName`, a null id when there is none; nullopt when there are several, several
    /// classes of that name, or the links cannot be read.
    std::optional<CDatabaseId> UniqueFrameId(
        const CDatabaseId& draftId, const QString& draftName, const QString& className, const QString& frameType);

private:
    /// One row of the links.
    struct Link {
        std::optional<QString> draftName;
        std::optional<QString> className;
        std::optional<double> classId;
        std::optional<QString> frameType;
        long frameId = 0;
    };
    struct WithoutCase {
        bool operator()(const QString& a, const QString& b) const;
        bool operator()(const std::pair<QString, QString>& a, const std::pair<QString, QString>& b) const;
    };

    bool read();
    bool readClasses();

    CMFCDaoDatabase& m_database;
    std::optional<bool> m_read;
    /// The drafts by name and class name, indexed from the links at the first question.
    std::map<std::pair<QString, QString>, std::set<long>, WithoutCase> m_drafts;
    bool m_draftsIndexed = false;
    std::map<long, std::vector<Link>> m_linksOfDraft;
    std::map<QString, std::set<long>, WithoutCase> m_classes;
};

#endif
