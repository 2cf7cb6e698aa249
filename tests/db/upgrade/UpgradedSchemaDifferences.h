#ifndef KVX_TESTS_DB_UPGRADE_UPGRADEDSCHEMADIFFERENCES_H
#define KVX_TESTS_DB_UPGRADE_UPGRADEDSCHEMADIFFERENCES_H

#include <QStringList>

/// What the steps make otherwise than schema creation, for the files that pass through build
/// 121: the step adds ProjectCables.IsCable without "not null", and the relation of
/// TransitCables to Transit goes with the table Cables, whose relation it was, and is not made
/// again.
inline const QStringList throughBuild121 = {
    QStringLiteral("+ column ProjectCables.IsCable YESNO INT"),
    QStringLiteral("- column ProjectCables.IsCable YESNO INT not null"),
    QStringLiteral("- relation FK_Cables_Transit: Transit.TransitId -> TransitCables.TransitId 4352"),
};

/// The files that pass through builds 113 to 118 besides have their installation ids
/// renumbered: the index of the installations holds the id alone, and the relation to their
/// strips has the name the renumbering gives it.
inline const QStringList throughBuild113 = {
    throughBuild121[0],
    throughBuild121[1],
    QStringLiteral("+ index ClassesSleeves_Installation.ClSlInstIndex (ClassesSleevesInstId) unique"),
    QStringLiteral("- index ClassesSleeves_Installation.ClSlInstIndex (InstallationTypeId, ClassesSleevesId) unique"),
    throughBuild121[2],
    QStringLiteral("+ relation FK_ClassesSleevesInstallation_Installations_Strips: "
                   "ClassesSleeves_Installation.ClassesSleevesInstId -> Installations_Strips.ClassesSleevesInstId 4352"),
    QStringLiteral("- relation FK_InstallationTypes_Installations_Strips: "
                   "ClassesSleeves_Installation.ClassesSleevesInstId -> Installations_Strips.ClassesSleevesInstId 4352"),
};

/// The files that pass through builds 87 and 96 besides have the two relations that only
/// those steps make, of the parts of drafts to the parts and of the articles to the
/// installation types, and the articles' installation type column spelled as build 96 spells
/// it.
inline const QStringList throughBuild87 = {
    QStringLiteral("+ column Articles.InstallationTypeId INT"),
    QStringLiteral("- column Articles.InstallationTypeid INT"),
    throughBuild113[0],
    throughBuild113[1],
    throughBuild113[2],
    throughBuild113[3],
    QStringLiteral("+ relation FK_Articles_InstallationTypes: InstallationTypes.InstallationTypeId -> "
                   "Articles.InstallationTypeId 4352"),
    throughBuild113[4],
    throughBuild113[5],
    QStringLiteral("+ relation FK_FramesParts_Parts: Parts.PartId -> FramesParts.PartId 4352"),
    throughBuild113[6],
};

/// The files that pass through builds 58, 62 and 64 besides keep nullable the rotation of
/// placed modules, the installation frame border of transits and the veins of cable marks,
/// as those steps add them.
inline const QStringList throughBuild58 = {
    throughBuild87[0],
    throughBuild87[1],
    QStringLiteral("+ column MarksCables.Veins TEXT(50)"),
    QStringLiteral("- column MarksCables.Veins TEXT(50) not null"),
    throughBuild87[2],
    throughBuild87[3],
    QStringLiteral("+ column SealedModules.RotatePos INT"),
    QStringLiteral("- column SealedModules.RotatePos INT not null"),
    QStringLiteral("+ column TransitConfig.InstallationFrameBorder TEXT(50)"),
    QStringLiteral("- column TransitConfig.InstallationFrameBorder TEXT(50) not null"),
    throughBuild87[4],
    throughBuild87[5],
    throughBuild87[6],
    throughBuild87[7],
    throughBuild87[8],
    throughBuild87[9],
    throughBuild87[10],
};

/// The files that pass through build 43 besides lack the unique index of the sleeve
/// combinations, which only schema creation makes: build 43 makes the table without it.
inline const QStringList throughBuild43 = [] {
    QStringList differences = throughBuild58;
    differences.insert(12, QStringLiteral("- index SleeveCombinations.mainidsecondaryidsleeve (MainSleeveId, "
                                          "SecondarySleeveId) unique"));
    return differences;
}();

/// The files that pass through build 25 besides keep the welding instructions of the classes
/// and the unique index that build 25 gives the project names, beside the one of build 34.
inline const QStringList throughBuild25 = [] {
    QStringList differences = throughBuild43;
    differences.insert(2, QStringLiteral("+ column Classes.WeldingInstructions TEXT(255)"));
    differences.insert(13, QStringLiteral("+ index Project.frametypesizeindex (ProjectName) unique"));
    return differences;
}();

#endif
