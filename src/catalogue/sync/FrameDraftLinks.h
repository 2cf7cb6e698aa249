#ifndef KVX_CATALOGUE_SYNC_FRAMEDRAFTLINKS_H
#define KVX_CATALOGUE_SYNC_FRAMEDRAFTLINKS_H

#include <QString>

#include <map>
#include <set>
#include <vector>

struct BuiltinCatalogue;
class CatalogueRowSync;
class CMFCDaoDatabase;
class DraftSynchronizer;

/// Brings the drafts of an existing database to the one-row-per-catalogue-draft shape of a
/// new database. The drafts older databases gained step by step may be linked twice to a
/// frame under one name, kept apart per frame where the catalogue shares one draft among
/// frames, or left linked to nothing when a later step wrote a frame's drafts again.
class FrameDraftLinks {
public:
    FrameDraftLinks(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Links every stored frame of a frame record to exactly one draft per draft name its
    /// record names (the draft the first such frame links, so that frames the catalogue lets
    /// share a draft share it again) and to no draft of another name (a saved transit on a link
    /// that goes moves to the kept draft of its name, or the link stays), and writes the columns
    /// of the drafts of inactive frames, which the frame refresh passes over. Then writes the
    /// columns and materials of the drafts that no frame or sleeve type links in a new database
    /// either, and removes every other draft no frame or sleeve type links, with its
    /// materials, parts and articles. A transit naming such a draft is first moved to the
    /// draft of the same name linked to its frame; a draft a transit still names is kept.
    /// False at the first statement that fails.
    bool Sync();

private:
    struct SavedTransit {
        long transitId;
        long frameId;
    };
    struct Link {
        long draftId;
        QString name;
    };

    bool readFrames();
    bool readLinks();
    /// Reads the frame and draft of every saved transit that names a draft.
    bool readTransits();
    /// The stored frame of each frame record that has one, by record position.
    std::map<int, long> recordFrames() const;
    /// The draft record positions of the frame record at `index`.
    std::vector<int> draftsOfRecord(int index) const;
    bool relinkFrames();
    /// Removes frame `frameId`'s link to a draft not `wanted`. A saved transit on that frame
    /// and draft is first moved to the wanted draft of the same name; without one the link
    /// is kept and added to `wanted`.
    bool dropLink(long frameId, const Link& link, std::vector<Link>& wanted);
    bool syncFramelessDrafts(std::set<long>& kept);
    /// Writes the columns of draft record `draft` into the row `draftId` of `rows`.
    bool writeColumns(CatalogueRowSync& rows, DraftSynchronizer& columns, long draftId, int draft);
    bool removeUnlinkedDrafts(const std::set<long>& kept);
    /// The draft named `name` (case-folded) that frame `frameId` links; 0 when none.
    long linkedDraft(long frameId, const QString& name) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    /// FrameId per case-folded class name and frame type.
    std::map<std::pair<QString, QString>, long> m_frames;
    /// The links of each frame, case-folded names, in DraftInfoId order.
    std::map<long, std::vector<Link>> m_links;
    /// The saved transits by the draft they name (frame 0 for a transit without one).
    std::multimap<long, SavedTransit> m_transits;
};

#endif
