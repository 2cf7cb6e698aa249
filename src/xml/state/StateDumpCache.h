#ifndef KVX_XML_STATE_STATEDUMPCACHE_H
#define KVX_XML_STATE_STATEDUMPCACHE_H

#include "xml/state/StateFileText.h"

#include <cstdint>
#include <memory>

class CJBSProject;
class QDateTime;

/// The state file of one project, kept in pieces from one take to the next: the project's
/// cables by stretches of their ids, each transit, and the journal's removed transits, sealed
/// objects and cables likewise. Each piece is kept with the digest of what its writing asked
/// to be written (XML::WriteDigest); a piece whose writing gives the same digest again is
/// taken as it is. A take therefore costs the digests of the whole project, a fraction of its
/// text, and the text of the pieces that changed. Nothing has to tell the cache what changed:
/// whatever changes what a piece writes, by whatever path, changes its digest. The text is
/// the one CDRNXMLDUMPio::SaveDump writes, byte for byte.
class StateDumpCache {
public:
    /// What take() gives.
    struct Take {
        StateFileText text;
        /// The version of the take before when the text is the same as that take's;
        /// otherwise a number that no take of any cache gave before.
        std::uint64_t version = 0;
        /// The pieces whose text was made anew: none for a project unchanged since the take
        /// before.
        int piecesMade = 0;
    };

    StateDumpCache();
    ~StateDumpCache();
    StateDumpCache(const StateDumpCache&) = delete;
    StateDumpCache& operator=(const StateDumpCache&) = delete;

    /// The state file of `project` as it is now, with the moment `firstSaveBegun` noted as
    /// SaveDump notes it. The pieces are made by a few threads besides the calling one; the
    /// project is only read and must not change until the call returns. A failure to make a
    /// text (memory) is thrown; the next take then makes what it needs anew.
    Take take(const CJBSProject& project, const QDateTime& firstSaveBegun);
    /// The last take again, with no piece made, at no cost; empty before the first take.
    Take last() const { return { m_lastText, m_lastVersion, 0 }; }

private:
    struct Pieces;
    std::unique_ptr<Pieces> m_pieces;
    /// The text and version of the last take.
    StateFileText m_lastText;
    std::uint64_t m_lastVersion = 0;
};

#endif
