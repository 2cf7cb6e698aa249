#ifndef KVX_REPORTS_CDRNREPORTGENERATOR_H
#define KVX_REPORTS_CDRNREPORTGENERATOR_H

#include "catalogue/CDRNDictionary.h"
#include "reports/ArticleMaps.h"
#include "reports/ImportSummaryMaps.h"

#include <QString>

#include <map>

class CCommonReport;
class CDRNStorage;
class CJBSBaseUIConfig;
class CJBSReportObserver;
class CJBSTransit;

/// Turns the article maps of `CDRNMapProcessor` into the rows of a specification: for each
/// article kind a row writer walks its map in key order, reads the key's fields back by
/// position, looks names and materials up in the catalogue and gives each row to a row sink
/// (`CCommonReport`: column 0 name, 1 material, 2 weight of the row in kilograms, 3 quantity
/// with its unit), to an observer, or to both. A writer given neither does nothing. A row
/// whose weight is 0 shows "*" and sets the caller's missing-weight flag, which is never
/// cleared here. The generator also sums the weights and lists derived sealing modules as
/// their parent modules.
///
/// The frames section (`WriteFrameRows`) loads the unit texts that the other sections print,
/// so it is written first.
class CDRNReportGenerator {
public:
    /// The generator asks `storage`, which it does not own.
    explicit CDRNReportGenerator(CDRNStorage* storage);
    virtual ~CDRNReportGenerator() = default;
    CDRNReportGenerator(const CDRNReportGenerator&) = delete;
    CDRNReportGenerator& operator=(const CDRNReportGenerator&) = delete;

    /// The settings (not owned) whose language the fixed texts and material names take; to
    /// be set before the first row. Without settings the texts are Russian.
    void SetUIConfig(const CJBSBaseUIConfig* settings) { m_settings = settings; }

    /// Field `n` (from 1) of an article key, its escapes undone (`ArticleKey`); empty when
    /// `n` is below 1 or the key has fewer fields. "12_ab_3" gives "12", "ab", "3", then "".
    static QString GetKeyField(const QString& key, int n);

    /// The frame rows, each followed by the rows of its draft's parts: after the only frame,
    /// after the last of a run of frames of one type and article, or, when all frames share
    /// type and article, as one block after them. Sink only.
    void WriteFrameRows(CJBSReportObserver* observer, CCommonReport* sink, const ArticleMap& frames,
                        const ArticleMap& parts, int draw, bool* missingWeight);
    /// The part rows of `parts` whose frame type is `frameType` (all for an empty filter),
    /// after a separator.
    void WriteFrameParts(CCommonReport* sink, const ArticleMap& parts, const QString& frameType, int draw);
    /// Whether the frame entry after `entry` has another frame type or article number.
    static bool IsLastOfFrameGroup(const ArticleMap& frames, ArticleMap::const_iterator entry);
    /// Whether some part of the class and frame type has not been written in this section.
    bool HasUnprintedParts(const ArticleMap& parts, const QString& className, const QString& frameType) const;
    /// Whether every frame entry has the frame type, respectively the article number, of the
    /// first; true for an empty map.
    static bool AllFramesShareType(const ArticleMap& frames);
    static bool AllFramesShareArticle(const ArticleMap& frames);
    /// The frame rows of one transit for a drawing's specification table: its frame with the
    /// sleeve it carries (twice when the installation has a secondary side of neither special
    /// class), then the frame of special class A. Observer only.
    void NotifyTransitFrame(CJBSReportObserver* observer, CJBSTransit* transit);

    void WriteSleeveRows(CJBSReportObserver* observer, CCommonReport* sink, const ArticleMap& sleeves, int draw,
                         bool* missingWeight);
    void WriteStandardConfigRows(CJBSReportObserver* observer, CCommonReport* sink, const ArticleMap& configs,
                                 int draw, bool* missingWeight);
    /// Also entries of quantity 0. The observer's name carries the module's diameter range.
    void WriteModuleRows(CJBSReportObserver* observer, CCommonReport* sink, const ModuleArticleMap& modules, int draw,
                         bool* missingWeight);
    void WriteComprUnitRows(CJBSReportObserver* observer, CCommonReport* sink, const ArticleMap& comprUnits, int draw,
                            bool* missingWeight);
    void WriteStayplateRows(CJBSReportObserver* observer, CCommonReport* sink, const ArticleMap& stayplates, int draw,
                            bool* missingWeight);
    /// Rows without weight.
    void WriteCoverPlateRows(CJBSReportObserver* observer, CCommonReport* sink, const ArticleMap& coverPlates,
                             int draw, bool* missingWeight);
    /// Lengths in metres; entries shorter than 1e-6 are left out.
    void WriteStripRows(CJBSReportObserver* observer, CCommonReport* sink, const StripMap& strips, int draw,
                        bool* missingWeight);
    /// The printed report's total: the label (one transit or several) and the total in
    /// kilograms. Sink only.
    void WriteTotalWeightRow(CJBSReportObserver* observer, CCommonReport* sink, int draw, double total,
                             const bool* severalTransits);

    /// The rows of the import summaries, from one record each; none uses the generator's
    /// state. Diameters show two decimals. A separator follows a row: a transit's when it lists
    /// no cables, a cable's under a transit when it is the last of its group, a cable's of the
    /// cable summary when it has no route, a route item's when it is the last of its route, a
    /// mark's always. Columns a row does not name keep their texts. Nothing without a sink.
    /// A transit: name and the six counters.
    static void WriteImportedTransitRow(CCommonReport* sink, const ImportTransitRecord& record, int draw);
    /// A cable under a transit: journal id, mark, diameter and the text of its change kind.
    static void WriteCableStatusRow(CCommonReport* sink, const CExcelCable& cable, int draw);
    /// The sink's current texts as a row, and a separator.
    static void WriteRowAndSeparator(CCommonReport* sink, int draw);
    /// A cable of the cable summary: journal id, mark, diameter, an empty column 3.
    static void WriteImportedCableRow(CCommonReport* sink, const CExcelCable& cable, int draw);
    /// A transit of a cable's route, below the cable: its name in column 3 and whether the
    /// import added or changed it.
    static void WriteRouteItemRow(CCommonReport* sink, const ImportTransitRecord& record, int draw);
    /// A mark: name, veins, diameter, added or changed.
    static void WriteImportedMarkRow(CCommonReport* sink, const ImportedMarkEntry& entry, int draw);

    /// Adds the parent module that the catalogue makes each derived module from, with the
    /// parent count of the derived quantity, to `modules`; the parent's own count and those
    /// of other derived modules are kept and added to. `derivedModules` is left as it is.
    /// Runs once, after all transits were collected.
    void MergeDerivedModules(ModuleArticleMap& modules, const ModuleArticleMap& derivedModules);

    /// Each adds quantity times unit weight of every entry to `total`.
    static void SumFrameWeights(const ArticleMap& frames, double* total);
    static void SumSleeveWeights(const ArticleMap& sleeves, double* total);
    static void SumModuleWeights(const ModuleArticleMap& modules, double* total);
    static void SumStandardConfigWeights(const ArticleMap& configs, double* total);
    static void SumComprUnitWeights(const ArticleMap& comprUnits, double* total);
    static void SumStayplateWeights(const ArticleMap& stayplates, double* total);

private:
    /// Everything after the separator that ends field `n - 1`, as it stands: a last field
    /// appended with `ArticleKey::AppendTail`.
    static QString keyTail(const QString& key, int n);
    /// Field `n` read as a whole number, a record id (0 and below give the null id) or a
    /// number; an empty or malformed field reads as 0.
    static long keyNumber(const QString& key, int n);
    static CDatabaseId keyId(const QString& key, int n);
    static double keyDouble(const QString& key, int n);
    /// Adds quantity times the unit weight of field `weightField` of every entry to `total`.
    static void sumWeights(const ArticleMap& map, int weightField, double* total);

    bool isRussian() const;
    long language() const;
    void loadUnitTexts();
    /// Column 2 of a row: quantity times unit weight with `decimals` (the significant
    /// decimals of the row weight when more than one piece), "*" for a weight of 0.
    static QString weightText(long quantity, double unitWeight, int decimals, bool* missingWeight);
    QString countText(long quantity) const;
    /// Column 0 of a row of a writer that names only the first of equal names; a separator
    /// goes before a new name that is not the map's first entry.
    static void groupByName(CCommonReport* sink, const QString& name, bool firstEntry, int draw);

    CDRNStorage* m_storage;
    CDRNDictionary m_dictionary;
    const CJBSBaseUIConfig* m_settings = nullptr;
    QString m_pieceUnit;
    QString m_lengthUnit;
    /// The part groups (class name and frame type) written in the current frames section.
    std::map<QString, bool, Cp1251Less> m_printedPartGroups;
};

#endif
