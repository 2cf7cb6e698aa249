#ifndef KVX_PERSISTENCE_CJBSINSTALLATION_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSINSTALLATION_SERIALIZATOR_H

#include "db/CDatabaseId.h"

#include <QString>

class CInstallations;
class CJBSInstallation;
class CJBSTransit;
class CDRNStorage;
class CMFCDaoRecordset;
class ProjectLoadRows;
class TransitPartRow;

/// Reads and writes a transit's installation (its `SealedInstallation` row, which the
/// transit's SealedInstallationId points to) and resolves it against the catalogue: checks
/// the main installation type against the products filter, fills empty choices with the
/// catalogue's first ones, derives the secondary class or sleeve, the secondary
/// installation type and the mirror flags, and finds the installation pictures. A
/// short-lived object that keeps no state; without an installation every operation gives
/// false.
class CJBSInstallation_Serializator {
public:
    /// Neither `database` nor `installation` is owned.
    CJBSInstallation_Serializator(CDRNStorage* database, CJBSInstallation* installation);
    virtual ~CJBSInstallation_Serializator();
    CJBSInstallation_Serializator(const CJBSInstallation_Serializator&) = delete;
    CJBSInstallation_Serializator& operator=(const CJBSInstallation_Serializator&) = delete;

    /// Reads the row of the installation's record id; false when there is none or its main
    /// installation type is Null.
    bool Load();
    /// The same for the installation of transit `transitId`, one of the transits of project
    /// `projectId` loaded one after the other, which share `load`.
    bool Load(ProjectLoadRows& load, const CDatabaseId& projectId, const CDatabaseId& transitId);
    /// Stores the installation as the installation of transit `transitId`: updates its row,
    /// adds a row (and points the transit to it) for a defined installation without one, or
    /// deletes the row (and clears the transit's pointer) of an installation that is no
    /// longer defined. A row that has disappeared is stored anew. Runs in a transaction of
    /// its own, nested in the caller's; on failure nothing is changed, a record id handed out
    /// in it is taken back and a stored row keeps its id.
    bool Save(const CDatabaseId& transitId);
    /// Deletes the installation row that transit `transitId` points to and clears the
    /// pointer.
    bool DeleteForTransit(const CDatabaseId& transitId);
    /// The columns: the main installation type (required), the combinations, the secondary
    /// installation type and the strip when not Null, and the depth (0 gives the default).
    bool ReadFields(const CMFCDaoRecordset& rows);
    /// The columns, ids that are not valid as Null; an invalid main installation type fails.
    bool WriteFields(CMFCDaoRecordset& rows);

    /// Checks and completes the installation for `transit`'s frame class, sleeve and products
    /// filter, and derives its secondary side and mirror flags; true when it is consistent.
    /// Filling empty choices with the catalogue's first ones is a design step: a view that
    /// only shows the transit derives (`DeriveForTransit`) instead.
    bool ResolveForTransit(const CJBSTransit& transit);
    /// `ResolveForTransit`, then the sealing tape as the installation page sets it for the
    /// main fastening: the installation the page shows, which the specification then counts.
    /// True when the installation is consistent.
    bool ResolveAsShown(const CJBSTransit& transit);
    /// Derives the secondary class or sleeve, the secondary installation type and the mirror
    /// flags from the installation's choices as they stand, for `transit`'s frame class and
    /// sleeve, and changes no choice: a combination the catalogue does not offer gives no
    /// secondary side, nor does an installation without combination. False, nothing changed,
    /// without a frame class; false when the combination is not offered.
    bool DeriveForTransit(const CJBSTransit& transit);
    /// True when the main installation type was replaced or cleared because the products
    /// filter does not allow it; a type the frame and sleeve do not offer is cleared (false).
    bool CheckMainInstallationType(const CJBSTransit& transit);
    /// Fills an empty main installation type and an empty combination with the catalogue's
    /// first choices for the transit's frame class and sleeve.
    void ApplyDefaults(const CJBSTransit& transit);
    /// Derives the secondary sleeve, and the secondary class, from the sleeve combination;
    /// false when the combination is not offered.
    bool ResolveSleeveCombination(const CJBSTransit& transit);
    /// The full file names of the pictures of the main side (looked up in `installations`)
    /// and of the secondary side; each empty when there is none.
    void GetInstallationPictures(const CJBSTransit& transit, CInstallations& installations, QString& mainPicture,
                                 QString& secondaryPicture);

private:
    TransitPartRow partRow() const;
    /// The secondary installation type and the second mirror flag of a secondary side.
    void resolveSecondaryType();
    /// The mirror flags and the secondary side of the installation's choices for `transit`,
    /// which has a frame class. Where the choices give no secondary side, its derived values
    /// are cleared, and with `clearChoices` its strip and depth too. False when the
    /// combination is not offered.
    bool deriveSides(const CJBSTransit& transit, bool clearChoices);

    CDRNStorage* m_database;
    CJBSInstallation* m_installation;
};

#endif
