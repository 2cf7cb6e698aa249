/*
 * Turns maps of counted articles into text rows for a report sink and into calls on an observer.
 * The article methods walk a map, unpack ids, unit weight and decimals from each key, resolve the
 * names, fill the sink's columns and have it write the row; the observer gets the same article
 * with its figures as numbers. Either receiver may be null. Derived modules have to be merged into
 * the module map before that map is written or summed. The summing methods add to a total the
 * caller has started, and read the unit weight from the same key field as the rows do.
 */
#include "reports/CDRNReportGenerator.h"

#include "catalogue/CArticles.h"
#include "catalogue/CSealingModules.h"
#include "catalogue/CStrips.h"
#include "db/CDRNStorage.h"
#include "model/CJBSBaseUIConfig.h"
#include "model/CJBSReportObserver.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "reports/ArticleKey.h"
#include "reports/CCommonReport.h"
#include "reports/CountSignificantDecimals.h"
#include "reports/ReportText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Each pair holds the string ids of one text in two languages; isRussian() decides at load time
// which of them is used.
const ReportText pieceUnitText{10412, 10432};
const ReportText lengthUnitText{10411, 10431};
const ReportText coverPlateNameText{10403, 10423};
const ReportText comprUnitNameText{10406, 10426};
const ReportText sleeveNameText{10409, 10429};
const ReportText stripPrefixText{10410, 10430};
/// The names of stayplate kinds 1 to 4.
const std::array<ReportText, 4> stayplateKindTexts{{{10402, 10422}, {10400, 10420}, {10401, 10421}, {10435, 10436}}};
/// The stayplate name's suffix for materials 2 and 3; here the Russian id is the larger one.
const ReportText stayplateMaterial2Text{10439, 10437};
const ReportText stayplateMaterial3Text{10440, 10438};

/// The labels and unit of the printed total weight, of the program's own texts.
constexpr int transitWeightLabelId = 40044;
// Used instead of the label above when the caller's severalTransits flag is set.
constexpr int transitsWeightLabelId = 40045;
constexpr int kilogramsId = 40046;

} // namespace

// The storage pointer is passed on to the dictionary and to the catalogue sets opened during later
// calls, so it has to stay valid as long as the generator is used.
CDRNReportGenerator::CDRNReportGenerator(CDRNStorage* storage) : m_storage(storage), m_dictionary(storage) {}

// Returns field n, counted from 1, with its escapes resolved. With S as separator and E as escape,
// field 2 of "aSbEScSd" is "bSc": the escaped S is taken as text and the next S ends the field. A
// key with fewer than n fields gives an empty string.
QString CDRNReportGenerator::GetKeyField(const QString& key, int n)
{
    if (n < 1)
        return QString();
    QString field;
    int current = 1;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c == ArticleKey::Separator) {
            if (current == n)
                return field;
            ++current;
            continue;
        }
        // Steps onto the escaped character so that it is appended without being tested as a
        // separator. An escape that ends the key has nothing to protect and is kept as text.
        if (c == ArticleKey::Escape && i + 1 < key.size())
            ++i;
        if (current == n)
            field += key[i];
    }
    // The last field has no separator after it, so it is returned here rather than in the loop.
    return current == n ? field : QString();
}

// Returns everything from field n to the end of the key as it is stored, with separators kept and
// escapes not resolved, unlike GetKeyField. With S as separator, the tail from field 3 of
// "aSbScSd" is "cSd". It suits a last field that may itself contain separators.
QString CDRNReportGenerator::keyTail(const QString& key, int n)
{
    int current = 1;
    for (qsizetype i = 0; i < key.size() && current < n; ++i) {
        if (key[i] == ArticleKey::Escape)
            ++i;
        else if (key[i] == ArticleKey::Separator && ++current == n)
            return key.mid(i + 1);
    }
    return n == 1 ? key : QString();
}

// A missing or unreadable field counts as 0, so callers can't tell it from a stored 0.
long CDRNReportGenerator::keyNumber(const QString& key, int n)
{
    return static_cast<long>(NumberText::parseInteger(GetKeyField(key, n)).value_or(0));
}

CDatabaseId CDRNReportGenerator::keyId(const QString& key, int n)
{
    CDatabaseId id;
    id.SetValue(keyNumber(key, n));
    return id;
}

// A missing or unreadable unit weight becomes 0.0, which weightText then reports as a missing
// weight and the sums add as nothing.
double CDRNReportGenerator::keyDouble(const QString& key, int n)
{
    return NumberText::parseDouble(GetKeyField(key, n)).value_or(0.0);
}

// Without settings the texts are Russian, while language() falls back to flag 0.
bool CDRNReportGenerator::isRussian() const
{
    return !m_settings || m_settings->IsRussianLanguage();
}

long CDRNReportGenerator::language() const
{
    return m_settings ? m_settings->GetLanguageFlag() : 0;
}

// The units are kept as loaded strings, so a change of language reaches countText and the strip
// rows only after another call.
void CDRNReportGenerator::loadUnitTexts()
{
    m_pieceUnit = pieceUnitText.Load(isRussian());
    m_lengthUnit = lengthUnitText.Load(isRussian());
}

// Formats the weight of a whole row, quantity times unit weight. A zero product prints as "*" and
// raises the caller's flag; the flag is never cleared here, so one flag can gather the result of
// many rows.
QString CDRNReportGenerator::weightText(long quantity, double unitWeight, int decimals, bool* missingWeight)
{
    const double weight = static_cast<double>(quantity) * unitWeight;
    if (weight == 0.0) {
        if (missingWeight)
            *missingWeight = true;
        return QStringLiteral("*");
    }
    // The decimals passed in are those of a single piece. A multiple may need a different number,
    // so they are counted again from the product.
    if (quantity > 1)
        decimals = CountSignificantDecimals(weight);
    // Keeps the printed decimals within 0 to 4 whatever the key holds; a stored 7 prints as 4.
    return NumberText::fixedQ(weight, std::clamp(decimals, 0, 4));
}

QString CDRNReportGenerator::countText(long quantity) const
{
    return QString::number(quantity) + QLatin1Char(' ') + m_pieceUnit;
}

// Prints a name once for a run of rows that share it. It compares with the name the previous row
// left in column 0, so callers must put the name back after WriteRow. For A, A, B the column shows
// A, blank, then B with a separator before it. Only neighbouring entries are grouped.
void CDRNReportGenerator::groupByName(CCommonReport* sink, const QString& name, bool firstEntry, int draw)
{
    if (sink->columns[0] == name) {
        sink->columns[0].clear();
        return;
    }
    sink->columns[0] = name;
    if (!firstEntry)
        sink->WriteSeparator(draw);
}

// Key fields used: 1 sleeve type, 2 material, 4 a ready name, 5 unit weight, 6 decimals.
void CDRNReportGenerator::WriteSleeveRows(CJBSReportObserver* observer, CCommonReport* sink, const ArticleMap& sleeves,
                                          int draw, bool* missingWeight)
{
    if (!observer && !sink)
        return;
    bool firstEntry = true;
    for (const auto& [key, quantity] : sleeves) {
        // The flag is consumed before the quantity test, so it marks the first entry of the map,
        // not the first row written.
        const bool first = std::exchange(firstEntry, false);
        if (quantity == 0)
            continue;
        const CDatabaseId typeId = keyId(key, 1);
        const double unitWeight = keyDouble(key, 5);
        QString name = GetKeyField(key, 4);
        // A name stored in the key takes precedence; the dictionary's name for the type is only
        // the fallback.
        if (name.isEmpty())
            name = sleeveNameText.FormatText(isRussian(), m_dictionary.GetSleeveTypeFullName(typeId));
        // Formatted even without a sink, so that an observer-only run still raises the
        // missing-weight flag.
        const QString weight = weightText(quantity, unitWeight, keyNumber(key, 6), missingWeight);
        if (sink) {
            sink->columns[1] = m_dictionary.GetMaterialName(keyId(key, 2), language());
            sink->columns[3] = countText(quantity);
            groupByName(sink, name, first, draw);
            sink->columns[2] = weight;
            sink->WriteRow(draw);
            // groupByName may have blanked the column for printing; the full name goes back for
            // the comparison at the next entry.
            sink->columns[0] = name;
        }
        // The observer is given the id of the sleeve that the type belongs to, not the type id
        // from the key, and the full name even where the printed row left it blank.
        if (observer)
            observer->OnSleeve(m_dictionary.GetSleeveIdOfType(typeId), name, quantity, quantity * unitWeight);
    }
}

// Works like the sleeve rows, grouping included, but here the unit weight is field 4 and the
// decimals field 5, and the name always comes from the dictionary.
void CDRNReportGenerator::WriteStandardConfigRows(CJBSReportObserver* observer, CCommonReport* sink,
                                                  const ArticleMap& configs, int draw, bool* missingWeight)
{
    if (!observer && !sink)
        return;
    bool firstEntry = true;
    for (const auto& [key, quantity] : configs) {
        const bool first = std::exchange(firstEntry, false);
        if (quantity == 0)
            continue;
        const CDatabaseId configId = keyId(key, 1);
        const double unitWeight = keyDouble(key, 4);
        const QString name = m_dictionary.GetStandardConfigName(configId);
        const QString weight = weightText(quantity, unitWeight, keyNumber(key, 5), missingWeight);
        if (sink) {
            sink->columns[1] = m_dictionary.GetMaterialName(keyId(key, 2), language());
            sink->columns[2] = weight;
            sink->columns[3] = countText(quantity);
            groupByName(sink, name, first, draw);
            sink->WriteRow(draw);
            sink->columns[0] = name;
        }
        if (observer)
            observer->OnStandardConfig(configId, name, quantity, quantity * unitWeight);
    }
}

void CDRNReportGenerator::WriteModuleRows(CJBSReportObserver* observer, CCommonReport* sink,
                                          const ModuleArticleMap& modules, int draw, bool* missingWeight)
{
    if (!observer && !sink)
        return;
    // Both sets are opened once for the whole map, and the loop looks up every module in them.
    CArticles articles(m_storage);
    articles.OpenAll();
    CSealingModules moduleRows(m_storage);
    moduleRows.OpenAll();
    for (const auto& [key, quantity] : modules) {
        QString name = articles.GetNameByArticle(key.articleNumber, key.ex, key.russian);
        // The size range goes to the observer only; the printed row shows the bare name. The 'g'
        // format drops trailing zeros, so limits of 10 and 12.5 give "10-12.5".
        const QString range = QStringLiteral(" (%1-%2 мм)")
                                  .arg(QString::number(moduleRows.GetMinValue(key.moduleId), 'g', 6),
                                       QString::number(moduleRows.GetMaxValue(key.moduleId), 'g', 6));
        if (name.isEmpty())
            name = moduleRows.GetDisplayName(key.moduleId, key.ex);
        const double weight = quantity * key.unitWeight;
        // Module keys carry no decimals field, and weightText counts decimals itself only above 1,
        // so a single piece needs them counted here.
        const int decimals = quantity >= 1 ? CountSignificantDecimals(weight) : 0;
        const QString text = weightText(quantity, key.unitWeight, decimals, missingWeight);
        if (sink) {
            sink->columns[0] = name;
            sink->columns[1].clear();
            sink->columns[2] = text;
            sink->columns[3] = countText(quantity);
            sink->WriteRow(draw);
        }
        if (observer)
            observer->OnModule(key.moduleId, name + range, quantity, weight);
    }
}

void CDRNReportGenerator::WriteComprUnitRows(CJBSReportObserver* observer, CCommonReport* sink,
                                             const ArticleMap& comprUnits, int draw, bool* missingWeight)
{
    if (!observer && !sink)
        return;
    for (const auto& [key, quantity] : comprUnits) {
        if (quantity == 0)
            continue;
        const CDatabaseId unitId = keyId(key, 1);
        const double unitWeight = keyDouble(key, 5);
        // The ready name is the tail from field 7 on, so separators inside it survive. When it is
        // empty, the name is built from the dictionary's name and field 2.
        QString name = keyTail(key, 7);
        if (name.isEmpty()) {
            name = comprUnitNameText.FormatText(isRussian(),
                                                m_dictionary.GetComprUnitName(unitId, false) + GetKeyField(key, 2));
        }
        const QString weight = weightText(quantity, unitWeight, keyNumber(key, 6), missingWeight);
        if (sink) {
            sink->columns[0] = name;
            sink->columns[1] = m_dictionary.GetMaterialName(keyId(key, 4), language());
            sink->columns[2] = weight;
            sink->columns[3] = countText(quantity);
            sink->WriteRow(draw);
        }
        if (observer)
            observer->OnComprUnit(unitId, name, quantity, quantity * unitWeight);
    }
}

void CDRNReportGenerator::WriteStayplateRows(CJBSReportObserver* observer, CCommonReport* sink,
                                             const ArticleMap& stayplates, int draw, bool* missingWeight)
{
    if (!observer && !sink)
        return;
    for (const auto& [key, quantity] : stayplates) {
        if (quantity == 0)
            continue;
        const long kind = keyNumber(key, 1);
        const QString ex = GetKeyField(key, 2);
        const CDatabaseId materialId = keyId(key, 4);
        const double unitWeight = keyDouble(key, 5);
        // Materials 2 and 3 add a suffix to the kind's name; any other material adds none.
        QString suffix;
        if (materialId.GetValue() == 2)
            suffix = stayplateMaterial2Text.Load(isRussian());
        else if (materialId.GetValue() == 3)
            suffix = stayplateMaterial3Text.Load(isRussian());
        // Kinds count from 1 and the array from 0, so the range test also guards the index. An
        // unknown kind leaves the name to the suffix and field 2.
        const QString kindText = kind >= 1 && kind <= 4 ? stayplateKindTexts[kind - 1].Load(isRussian()) : QString();
        const QString weight = weightText(quantity, unitWeight, keyNumber(key, 6), missingWeight);
        if (sink) {
            sink->columns[0] = kindText + suffix + ex;
            sink->columns[1] = m_dictionary.GetMaterialName(materialId, language());
            sink->columns[2] = weight;
            sink->columns[3] = countText(quantity);
            sink->WriteRow(draw);
        }
        if (observer)
            observer->OnStayplate(kind, kindText + suffix + QLatin1Char(' ') + ex, quantity, quantity * unitWeight);
    }
}

// Cover plate rows show a count but no weight, so the missing-weight flag is left untouched.
void CDRNReportGenerator::WriteCoverPlateRows(CJBSReportObserver* observer, CCommonReport* sink,
                                              const ArticleMap& coverPlates, int draw, bool*)
{
    if (!observer && !sink)
        return;
    for (const auto& [key, quantity] : coverPlates) {
        if (quantity == 0)
            continue;
        const CDatabaseId coverPlateId = keyId(key, 1);
        const QString name = coverPlateNameText.FormatText(isRussian(), m_dictionary.GetCoverPlateName(coverPlateId));
        if (sink) {
            sink->columns[0] = name;
            // The sink keeps its columns between rows, so unused ones are cleared lest they repeat
            // earlier text.
            sink->columns[1].clear();
            sink->columns[2].clear();
            sink->columns[3] = countText(quantity);
            sink->WriteRow(draw);
        }
        if (observer)
            observer->OnCoverPlate(coverPlateId, name, quantity);
    }
}

// Strips are measured by length rather than counted, so the last column shows the length with one
// decimal and the length unit.
void CDRNReportGenerator::WriteStripRows(CJBSReportObserver* observer, CCommonReport* sink, const StripMap& strips,
                                         int draw, bool*)
{
    if (!observer && !sink)
        return;
    CStrips stripRows(m_storage);
    stripRows.OpenAll();
    for (const auto& [key, length] : strips) {
        // Lengths are floating-point sums, so a tiny remainder counts as zero and gets no row.
        if (std::fabs(length) < 1e-6)
            continue;
        const CDatabaseId stripId = keyId(key, 1);
        // A null id would read the set's current row.
        const QString name = stripId.IsValid() ? stripRows.GetName(stripId) : QString();
        const QString text = stripPrefixText.Load(isRussian()) + QLatin1Char(' ') + name;
        if (sink) {
            sink->columns[0] = text;
            sink->columns[1].clear();
            sink->columns[2].clear();
            sink->columns[3] = NumberText::fixedQ(length, 1) + QLatin1Char(' ') + m_lengthUnit;
            sink->WriteRow(draw);
        }
        if (observer)
            observer->OnStrip(text, length);
    }
}

// Writes only to the sink; the observer is not told the total. A null severalTransits selects the
// label for one transit. The kilogram text is appended directly, so any space before it must come
// from that text.
void CDRNReportGenerator::WriteTotalWeightRow(CJBSReportObserver*, CCommonReport* sink, int draw, double total,
                                              const bool* severalTransits)
{
    if (!sink)
        return;
    const bool several = severalTransits && *severalTransits;
    sink->columns[0] = StringTable::text(several ? transitsWeightLabelId : transitWeightLabelId);
    sink->columns[1] = NumberText::fixedQ(total, CountSignificantDecimals(total)) + StringTable::text(kilogramsId);
    sink->WriteRow(draw);
}

// Converts derived modules into their parent modules and adds these to the map. If 6 derived
// pieces yield 3 parents and the map already holds 2 under the same key, the entry becomes 5. A
// second call with the same input would add them again.
void CDRNReportGenerator::MergeDerivedModules(ModuleArticleMap& modules, const ModuleArticleMap& derivedModules)
{
    CArticles articles(m_storage);
    articles.OpenAll();
    CSealingModules moduleRows(m_storage);
    moduleRows.OpenAll();
    for (const auto& [key, quantity] : derivedModules) {
        if (quantity <= 0)
            continue;
        QString name;
        long parentCount = 0;
        m_dictionary.GetModuleForSpecification(key.moduleId, quantity, name, parentCount, key.ex);
        // The copy keeps the remaining key fields of the derived module. The parent id is replaced
        // first because the article number and the weight are both looked up by it.
        ModuleArticleKey parentKey = key;
        parentKey.moduleId = moduleRows.GetParentModuleId(key.moduleId);
        parentKey.articleNumber = articles.GetModuleArticle(parentKey.moduleId, key.ex, key.local);
        parentKey.unitWeight = moduleRows.GetMaxWeight(parentKey.moduleId);
        // Added to what the map holds: the parent's own modules and other derived ones.
        modules[parentKey] += parentCount;
    }
}

void CDRNReportGenerator::sumWeights(const ArticleMap& map, int weightField, double* total)
{
    if (!total)
        return;
    for (const auto& [key, quantity] : map) {
        if (quantity != 0)
            *total += static_cast<double>(quantity) * keyDouble(key, weightField);
    }
}

void CDRNReportGenerator::SumFrameWeights(const ArticleMap& frames, double* total)
{
    sumWeights(frames, 6, total);
}

void CDRNReportGenerator::SumSleeveWeights(const ArticleMap& sleeves, double* total)
{
    sumWeights(sleeves, 5, total);
}

// Module keys are structures holding the unit weight as a number, so no text field has to be
// parsed.
void CDRNReportGenerator::SumModuleWeights(const ModuleArticleMap& modules, double* total)
{
    if (!total)
        return;
    for (const auto& [key, quantity] : modules) {
        if (quantity != 0)
            *total += static_cast<double>(quantity) * key.unitWeight;
    }
}

void CDRNReportGenerator::SumStandardConfigWeights(const ArticleMap& configs, double* total)
{
    sumWeights(configs, 4, total);
}

void CDRNReportGenerator::SumComprUnitWeights(const ArticleMap& comprUnits, double* total)
{
    sumWeights(comprUnits, 5, total);
}

void CDRNReportGenerator::SumStayplateWeights(const ArticleMap& stayplates, double* total)
{
    sumWeights(stayplates, 5, total);
}
