#ifndef KVX_REPORTS_CDRNMAPPROCESSOR_H
#define KVX_REPORTS_CDRNMAPPROCESSOR_H

#include "catalogue/CDRNDictionary.h"
#include "reports/ArticleMaps.h"
#include "reports/ImportSummaryMaps.h"
#include "reports/Memo_p.h"

#include "model/CJBSArticle.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CArticles;
class CClasses;
class CDRNStorage;
class CSealingModules;
class CJBSArticle;
class CJBSProductsFilter;
class CJBSProjectCablePipe;
class CJBSSealedSleeve;
class CJBSTransit;

/// Counts the catalogue articles of designed transits into the caller's maps: sealing
/// modules, frames with their parts, strips, compression units, stayplates, cover plates,
/// sleeves and standard configurations, one builder per kind. The caller points the collector
/// at each transit in turn (`SetTransit`) and calls the builders after it, so that the maps
/// sum over a project or hold one transit. A row's key joins its fields (`ArticleKey`); the
/// row generator reads them back by position. Missing catalogue data never stops a builder:
/// a lookup that finds nothing leaves an empty field or 0, and the row is still counted.
///
/// Side count: "SideNum" of the frame's class (1 when unknown). Where a builder doubles it by
/// a flag, a count of exactly 1 becomes 2 while that flag is set.
class CDRNMapProcessor {
public:
    /// The collector asks `storage`, which it does not own.
    explicit CDRNMapProcessor(CDRNStorage* storage);
    virtual ~CDRNMapProcessor();
    CDRNMapProcessor(const CDRNMapProcessor&) = delete;
    CDRNMapProcessor& operator=(const CDRNMapProcessor&) = delete;

    /// Makes `transit` (not owned) the current one and recomputes the two flags that double
    /// the quantities of a second frame or sleeve: the secondary-class flag (a secondary class
    /// that is not special class A) and the secondary-sleeve flag (a secondary sleeve, and the
    /// installation uses neither special class).
    void SetTransit(CJBSTransit* transit);
    CJBSTransit* GetTransit() const { return m_transit; }
    bool HasSecondaryClass() const { return m_secondaryClass; }
    bool HasSecondarySleeve() const { return m_secondarySleeve; }
    /// The cable `AddImportedCable` reads (not owned).
    void SetImportedCable(CJBSProjectCablePipe* cable) { m_importedCable = cable; }

    /// Each placed sealing module whose upper-left corner lies in the packing area, as many
    /// times as the frame has sides (doubled by either flag): into `derivedModules` when the
    /// catalogue makes it from a parent module, else into `modules`.
    void AddModules(ModuleArticleMap& modules, ModuleArticleMap& derivedModules);
    /// The frame row (unless the transit has a standard configuration; once more when either
    /// flag is set), the frame's parts (not for Ex) and the frame of special class A or B.
    /// `language`: 0 Russian, 1 English.
    void AddFrames(ArticleMap& frames, ArticleMap& parts, long language);
    /// The parts of `draftId`, each with its amount.
    void AddParts(ArticleMap& parts, const CDatabaseId& draftId);
    /// The sealing strip's length in metres, rounded up to 0.1 m.
    void AddStrips(StripMap& strips);
    /// The placed compression units of a frame whose units are of type 2, once per side
    /// (doubled by either flag); none with a standard configuration.
    void AddCompressionUnits(ArticleMap& comprUnits);
    /// The stayplate lines of a frame whose class takes stayplates, times the sides (doubled
    /// by either flag).
    void AddStayplates(ArticleMap& stayplates);
    /// The placed cover plates times the sides (doubled by the secondary-class flag only).
    void AddCoverPlates(ArticleMap& coverPlates);
    /// The sleeve, when it is listed apart from the frame (`ResolveSleeve`); once more with
    /// the secondary-sleeve flag.
    void AddSleeveArticles(ArticleMap& sleeves);
    /// The standard configuration; once more when either flag is set.
    void AddStandardConfig(ArticleMap& configs);

    /// The current imported cable, by journal id, into the map of its import status: 3 for
    /// a diameter of 0, else 1 when it was added, 2 when it was changed; otherwise nowhere.
    /// A later record of the same journal id replaces the earlier one.
    void AddImportedCable(ImportedCableMap& added, ImportedCableMap& changed, ImportedCableMap& incomplete);
    /// The current transit's import record, by name: into `created` when the import created
    /// it, else into `changed` when the import changed it, else nowhere. The record carries
    /// the transit's six summary counters, its removed-cable records when the third counter
    /// (cables removed) is above 0, and then its cables that the import touched.
    void AddImportedTransit(ImportedTransitMap& created, ImportedTransitMap& changed);

    /// The stayplate kind of the frame: 1 to 4 by the modules type and the section width,
    /// 0 when none fits or there is no frame, 5 when the class takes no stayplates.
    int GetStayplateKind();
    /// The article number of a stayplate kind (1 to 4) in a stayplate material; with `ex`
    /// the Ex number. Empty where the table has none.
    static QString GetStayplateArticle(int kind, const CDatabaseId& materialId, bool ex);
    /// Whether the transit's sleeve is listed on its own: returns it, or null when there is
    /// no sleeve or it belongs to the frame row. `weight` receives the weight the frame row
    /// carries for the sleeve (0 without); `useSleeveMaterial` is set when the sleeve is sold
    /// as a kit with the frame, whose article is then looked up in the sleeve's material.
    const CJBSSealedSleeve* ResolveSleeve(double& weight, bool& useSleeveMaterial);
    /// The class name of the frame, a family name shortened to its prefix.
    QString GetFrameClassName();
    /// The name of special class A when the installation's secondary class or secondary
    /// sleeve belongs to it, as the catalogue's combinations say; else empty.
    QString GetSpecialClassAName();
    /// The name of special class B when the installation's secondary class is it; else empty.
    QString GetSpecialClassBName();
    /// "Д" (Russian) or "D" followed by the installation's depth.
    QString GetDepthSuffix(long language);
    /// " (<depth> <unit>)", or empty without a frame or depth.
    QString GetDepthNote(long language);
    /// Fills `article` for the frame of the special class named `className` that has a draft
    /// of the transit's draft name, in material 2, with `suffix` appended to its number.
    void FindSpecialClassFrameArticle(const QString& className, const QString& suffix, long language,
                                      CJBSArticle& article);

private:
    /// What the catalogue's technical information says of the current transit's frame in its
    /// material and draft, read once for each such frame.
    struct FrameFacts {
        /// The frame's draft rows were read (the builders count nothing of a frame without).
        bool read = false;
        int stayplateSupport = 0;
        /// Packing area of one section, with the compression unit, and of the whole frame (mm).
        QSizeF section{0.0, 0.0};
        QSizeF total{0.0, 0.0};
        /// The frame's perimeter (mm), which its sealing strip runs along.
        double perimeter = 0.0;
        long comprUnitType = 0;
        CDatabaseId coverPlateId;
    };
    const FrameFacts& frameFacts();
    /// Forgets the catalogue answers kept so far, and the tables opened for them, when a table
    /// of the database has changed since they were asked.
    void forgetChangedAnswers();
    /// The frame's side count, doubled as the flags given ask.
    long sides(bool doubledByClass, bool doubledBySleeve);
    /// The special-class frame row of AddFrames.
    void addSpecialClassFrame(ArticleMap& frames, long language);
    /// Its key; empty when the installation uses neither special class.
    QString specialClassFrameKey(long language);
    /// The key of the sleeve's row.
    QString sleeveKey(const CJBSSealedSleeve& sleeve);
    /// The perimeter the sleeve type's strip runs along (mm).
    double sleevePerimeter(const CJBSSealedSleeve& sleeve);
    /// The secondary class of the installation's class combination equals special class A
    /// or B (`classA`), as the catalogue names them.
    bool usesSpecialClass(bool classA);
    /// " Ex" for an Ex transit, else empty.
    QString exSuffix() const;
    /// The catalogue's frame classes, articles and sealing modules, opened at the first lookup
    /// and kept with the other answers.
    CClasses& classes();
    CArticles& articles();
    CSealingModules& sealingModules();
    /// Dictionary answers about the current transit's frame, draft and sleeve type, asked
    /// once.
    QString draftName();
    QString frameType();
    bool hasRoundOpenings();
    QString sleeveKitName();
    /// What `CDRNDictionary::GetTransitArticle` reads of the current transit, with the
    /// sleeve-first flag and the part: the sleeve's id, material and draft, the frame, draft and
    /// material, the installation type, the Ex and local flags and the language.
    using TransitInputs = std::array<std::int32_t, 12>;
    TransitInputs transitInputs(bool useSleeveMaterial, const CDatabaseId& partId) const;
    /// `CDRNDictionary::GetTransitArticle` for the current transit, asked once for the
    /// same transit values it reads.
    CJBSArticle transitArticle(bool useSleeveMaterial, const CDatabaseId& partId);
    /// The key of the current transit's frame row, of `weight` with the sleeve's share.
    QString frameKey(bool useSleeveMaterial, double weight);
    /// The parts of a draft, each with its amount, in the catalogue's order; rows without an
    /// amount left out.
    std::vector<std::pair<CDatabaseId, long>> draftParts(const CDatabaseId& draftId);
    /// `CArticles::GetModuleArticle` and `CSealingModules::GetParentModuleId`, each asked once
    /// for the same module and flags.
    const QString& moduleArticle(const CDatabaseId& moduleId, const CJBSProductsFilter& filter);
    const CDatabaseId& parentModule(const CDatabaseId& moduleId);

    CDRNStorage* m_storage;
    CDRNDictionary m_dictionary;
    /// What the collector has read of the catalogue: kept over all transits of a
    /// specification, and across specifications until a table of the database changes.
    struct Answers {
        /// The frame classes, articles and sealing modules, opened at the first lookup.
        std::unique_ptr<CClasses> classes;
        std::unique_ptr<CArticles> articles;
        std::unique_ptr<CSealingModules> sealingModules;
        IdMemo<QString> draftNames;
        IdMemo<QString> frameTypes;
        IdMemo<QString> frameClassNames;
        IdMemo<bool> roundDrafts;
        IdMemo<QString> sleeveKits;
        IdMemo<long> modulesTypes;
        /// The side count of each frame, by frame id.
        IdMemo<long> sideCounts;
        IdMemo<CDatabaseId> parentModules;
        /// frameFacts() by frame, material and draft id.
        Memo<std::array<std::int32_t, 3>, FrameFacts> frameFacts;
        /// The compression units' numbers and names by unit, frame material, Ex and local flags,
        /// EMC type and language.
        Memo<std::array<std::int32_t, 6>, std::pair<QString, QString>> comprUnitArticles;
        /// The module articles by module id and the Ex and local-products flags they were asked with.
        Memo<std::array<std::int32_t, 3>, QString> moduleArticles;
        /// The transit articles by what they were looked up for: the sleeve-first flag, the part,
        /// and the transit's sleeve id, sleeve material, sleeve draft, frame, draft, material,
        /// installation type, Ex and local flags and language.
        Memo<TransitInputs, CJBSArticle> transitArticles;
        /// The keys of frame rows by the transit values they were made of and the weight's bits,
        /// and of part rows by the transit values with the part: every transit of a frame adds
        /// to the same rows.
        Memo<std::pair<TransitInputs, std::uint64_t>, QString> frameKeys;
        IdMemo<std::vector<std::pair<CDatabaseId, long>>> draftParts;
        Memo<TransitInputs, QString> partKeys;
        /// The stayplate keys by kind, Ex flag and stayplate material.
        Memo<std::array<std::int32_t, 3>, QString> stayplateKeys;
        /// The special-class frame keys (empty for none) by frame, draft, installation type, class
        /// and sleeve combinations, sleeve, depth, Ex flag and language.
        Memo<std::array<std::int32_t, 9>, QString> specialFrameKeys;
        /// The sleeve keys by sleeve type, draft and material, Ex and local flags, language, frame
        /// and frame material, and the weight's bits.
        Memo<std::pair<std::array<std::int32_t, 8>, std::uint64_t>, QString> sleeveKeys;
        /// The standard-configuration keys by configuration, frame material and Ex flag.
        Memo<std::array<std::int32_t, 3>, QString> configKeys;
        /// The cover-plate and strip keys by cover plate and strip, whether a strip is narrow, and
        /// the perimeters of sleeve types by frame, draft, EMC and Ex flags and sleeve type.
        IdMemo<QString> coverPlateKeys;
        IdMemo<QString> stripKeys;
        IdMemo<bool> narrowStrips;
        Memo<std::array<std::int32_t, 5>, double> sleevePerimeters;
    };
    Answers m_answers;
    /// The database's change stamp the kept answers were asked at.
    std::uint64_t m_answersStamp = 0;
    CJBSTransit* m_transit = nullptr;
    CJBSProjectCablePipe* m_importedCable = nullptr;
    bool m_secondaryClass = false;
    bool m_secondarySleeve = false;
};

#endif
