#ifndef KVX_TESTS_XML_EXCHANGE_EXCHANGETESTSUPPORT_H
#define KVX_TESTS_XML_EXCHANGE_EXCHANGETESTSUPPORT_H

#include "CatalogueFixture.h"
#include "model/CJBSProject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CJBSCablesType;
class CJBSCategory;
class CJBSMark;

/// The test catalogue with the strips and sleeve combinations of
/// installationChoiceStatements(), and reference books in Russian:
///
/// Cable categories 3 "Силовые" and 6 "Связь"; cable marks 17 "ВВГнг" (veins "3x2,5",
/// 12.5 mm, category 3), 18 "КВВГ" (no veins, 9.3 mm, no category, not active) and 19
/// "Кабель "А&Б"" (two lines of veins, 21.75 mm, category 6); pipe category 4 "Сталь"; pipe
/// mark 8 "ПНД" (33 mm, category 4). Cable types in the user's order: 5 "Сигнальный" (red),
/// 7 "Оптический" (white), 6 "Контрольный" (blue), 8 "Силовой" (black); "Сигнальный" is
/// compatible with "Контрольный" and "Силовой" but not with "Оптический", whose name sorts
/// between theirs.
QStringList exchangeCatalogueStatements();

/// A test on the database of exchangeCatalogueStatements().
class ExchangeFixture : public CatalogueFixture {
protected:
    QStringList catalogueStatements() const override { return exchangeCatalogueStatements(); }
};

/// A new project with the default transit settings.
std::unique_ptr<CJBSProject> newExchangeProject();

/// Reference entries of the project, as a loaded project holds them (with record ids).
CJBSCategory* addCategory(CJBSProject& project, long id, const QString& name, bool cable);
CJBSMark* addMark(CJBSProject& project, long id, const QString& name, const QString& veins,
    double diameter, bool cable);
CJBSCablesType* addCableType(CJBSProject& project, long id, const QString& name, std::uint32_t color);
/// A project cable or pipe with a journal id, filed under its record id.
CJBSProjectCablePipe* addCable(CJBSProject& project, long id, const QString& journalId, bool cable = true);

/// Fills `project` with a small designed project: texts in Russian with quotes, an
/// ampersand and a line break; cables K-1 (mark and cable type), K-2 (category only), pipe
/// Т-5 (mark) and an unnumbered cable; one transit "Ввод 1" on frame "S2" of class "RS" with
/// a placed module carrying K-1 and the unnumbered cable, an unplaced filler module, a
/// compression unit, a cover plate at (120, 35), a sleeve and an installation with a class
/// combination and a strip.
void fillSmallDesignedProject(CJBSProject& project);

/// The bytes of the file at `path`; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

/// The bytes of the test data file `name`.
QByteArray testDataFile(const QString& name);

#endif
