#ifndef KVX_CATALOGUE_SYNC_FRAMEDRAFTNAMES_H
#define KVX_CATALOGUE_SYNC_FRAMEDRAFTNAMES_H

#include "db/CDatabaseId.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>

class CMFCDaoDatabase;

/// The drafts linked to frames, by draft name and frame class name, read once at the first
/// question (texts compared as the engine compares them, without regard to case): the
/// answer to "the draft of this name linked to a frame of this class" when there is one such
/// draft or none. When there are several, which one the database gives first is the
/// engine's choice, so the question is left to the database.
class FrameDraftNames {
public:
    explicit FrameDraftNames(CMFCDaoDatabase& database);

    /// The one DraftInfoId of a draft named `draftName` linked to a frame of the class named
    /// `className`, a null id when there is none; nullopt when there are several or the links
    /// cannot be read.
    std::optional<CDatabaseId> UniqueDraftId(const QString& draftName, const QString& className);

private:
    bool read();

    struct WithoutCase {
        bool operator()(const std::pair<QString, QString>& a, const std::pair<QString, QString>& b) const;
    };

    CMFCDaoDatabase& m_database;
    std::optional<bool> m_read;
    std::map<std::pair<QString, QString>, std::set<long>, WithoutCase> m_drafts;
};

#endif
