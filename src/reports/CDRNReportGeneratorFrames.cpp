// The frames section of a specification with its part rows, and the frame rows of a
// drawing's specification table.
#include "reports/CDRNReportGenerator.h"

#include "catalogue/CatalogueCaches.h"
#include "model/CJBSArticle.h"
#include "model/CJBSReportObserver.h"
#include "model/CJBSTransit.h"
#include "reports/CCommonReport.h"
#include "reports/CDRNMapProcessor.h"

#include <iterator>

namespace {

/// Field 4 of a frame key is its frame type, field 5 its article number.
constexpr int frameTypeField = 4;
constexpr int frameArticleField = 5;

// Each key's field is compared with that of the first entry, so a single entry agrees with itself
// and an empty map counts as sharing. A caller for whom one frame is a case of its own has to test
// the count itself, as `WriteFrameRows` does.
bool allShareField(const ArticleMap& frames, int field)
{
    if (frames.empty())
        return true;
    const QString first = CDRNReportGenerator::GetKeyField(frames.begin()->first, field);
    for (const auto& entry : frames) {
        if (CDRNReportGenerator::GetKeyField(entry.first, field) != first)
            return false;
    }
    return true;
}

} // namespace

void CDRNReportGenerator::WriteFrameRows(CJBSReportObserver*, CCommonReport* sink, const ArticleMap& frames,
                                         const ArticleMap& parts, int draw, bool* missingWeight)
{
    if (!sink)
        return;
    loadUnitTexts();
    const std::size_t count = frames.size();
    // True when the frames agree in both type and article, so that the parts are listed once,
    // after the loop. A single frame is excluded because the loop already writes its parts. With
    // no frames but some parts it is true as well, and the parts are then listed without a frame
    // row.
    const bool wholeBlock = !parts.empty() && count != 1 && AllFramesShareType(frames) && AllFramesShareArticle(frames);
    for (auto entry = frames.begin(); entry != frames.end(); ++entry) {
        const auto& [key, quantity] = *entry;
        if (quantity == 0)
            continue;
        const QString name = GetKeyField(key, 1);
        // A frame without name writes neither its row nor its parts.
        if (name.isEmpty())
            continue;
        const QString className = GetKeyField(key, 3);
        const QString frameType = GetKeyField(key, frameTypeField);
        // Field 6 is the weight of one frame and field 7 the number of decimals; the text shows
        // the weight for the whole quantity.
        const QString weight = weightText(quantity, keyDouble(key, 6), keyNumber(key, 7), missingWeight);
        sink->columns[1] = m_dictionary.GetMaterialName(keyId(key, 2), language());
        // Asked against the groups written so far, so it has to come before this frame's own parts
        // are written.
        const bool unprinted = HasUnprintedParts(parts, className, frameType);
        sink->columns[3] = countText(quantity);
        sink->columns[0] = name;
        // The test is on the place in the map, not on the rows written: if the first entry is
        // skipped, the next row still gets a separator before it.
        if (entry != frames.begin())
            sink->WriteSeparator(draw);
        sink->columns[2] = weight;
        sink->WriteRow(draw);
        sink->columns[0] = name;
        if (parts.empty())
            continue;
        // Take frames and parts of one class. Frames of type/article A/1, A/1, B/2: the first has
        // an equal successor and writes no parts, the second ends its run and writes the parts of
        // A, the third those of B. With A/1, A/2 the first writes the parts of A and the second
        // finds that group already printed, so they are not listed twice.
        if (count == 1 || (IsLastOfFrameGroup(frames, entry) && !wholeBlock && unprinted))
            WriteFrameParts(sink, parts, frameType, draw);
    }
    if (wholeBlock)
        WriteFrameParts(sink, parts, QString(), draw);
    // The groups live in the generator and outlast this call; if they stayed, parts listed here
    // would be left out of the next frames section.
    m_printedPartGroups.clear();
}

void CDRNReportGenerator::WriteFrameParts(CCommonReport* sink, const ArticleMap& parts, const QString& frameType,
                                          int draw)
{
    if (!sink)
        return;
    bool first = true;
    QString className;
    for (const auto& [key, quantity] : parts) {
        if (quantity == 0)
            continue;
        className = GetKeyField(key, 3);
        if (!frameType.isEmpty() && GetKeyField(key, 2) != frameType)
            continue;
        // The separator waits for the first part that passes both filters, so none is written when
        // no part matches.
        if (first)
            sink->WriteSeparator(draw);
        sink->columns[0] = QStringLiteral("    ") + GetKeyField(key, 1);
        sink->columns[3] = countText(quantity);
        // The frame row above left its weight and material in these columns, and a part row shows
        // only name and quantity.
        sink->columns[2].clear();
        sink->columns[1].clear();
        sink->WriteRow(draw);
        first = false;
    }
    m_printedPartGroups[className + frameType] = true;
}

bool CDRNReportGenerator::IsLastOfFrameGroup(const ArticleMap& frames, ArticleMap::const_iterator entry)
{
    // `entry` must point at an element, not at `end()`. Only neighbours in key order are compared,
    // so a type that returns later in the map forms another run.
    const auto next = std::next(entry);
    if (next == frames.end())
        return true;
    return GetKeyField(next->first, frameTypeField) != GetKeyField(entry->first, frameTypeField) ||
           GetKeyField(next->first, frameArticleField) != GetKeyField(entry->first, frameArticleField);
}

bool CDRNReportGenerator::HasUnprintedParts(const ArticleMap& parts, const QString& className,
                                            const QString& frameType) const
{
    for (const auto& entry : parts) {
        const QString partClass = GetKeyField(entry.first, 3);
        const QString partType = GetKeyField(entry.first, 2);
        // The lookup key joins class name and frame type in the order in which `WriteFrameParts`
        // stores them; the two places have to change together.
        const auto printed = m_printedPartGroups.find(partClass + partType);
        if (printed != m_printedPartGroups.end() && printed->second)
            continue;
        // The quantity is not looked at: a group whose parts all have quantity 0 still gives true,
        // although `WriteFrameParts` then writes no row for it.
        if (partClass == className && partType == frameType)
            return true;
    }
    return false;
}

bool CDRNReportGenerator::AllFramesShareType(const ArticleMap& frames)
{
    return allShareField(frames, frameTypeField);
}

bool CDRNReportGenerator::AllFramesShareArticle(const ArticleMap& frames)
{
    return allShareField(frames, frameArticleField);
}

void CDRNReportGenerator::NotifyTransitFrame(CJBSReportObserver* observer, CJBSTransit* transit)
{
    if (!observer || !transit || !transit->GetSealedFrame().GetFrameId().IsValid())
        return;
    loadUnitTexts();
    CDRNMapProcessor collector(m_storage);
    collector.SetTransit(transit);
    double sleeveWeight = 0.0;
    bool useSleeveMaterial = false;
    // Has to run before the article lookup, which takes `useSleeveMaterial`; the sleeve weight is
    // added to the frame's further down.
    collector.ResolveSleeve(sleeveWeight, useSleeveMaterial);
    CJBSArticle article;
    m_dictionary.GetTransitArticle(*transit, useSleeveMaterial, article, CDatabaseId());
    const CJBSInstallation& installation = transit->GetInstallation();
    // When this holds, a frame of 10 kg with a sleeve of 2.5 kg is reported as quantity 2 with
    // weight 12.5, not 25.
    const bool secondFrame = installation.HasSecondarySide() && !CatalogueCaches::UsesSpecialClassA(installation) &&
                             !CatalogueCaches::UsesSpecialClassB(installation);
    // The weight of one frame with the sleeve it carries, whatever the quantity.
    observer->OnFrame(transit->GetSealedFrame().GetFrameId(), article.GetName(), secondFrame ? 2 : 1,
                      transit->GetSealedFrame().GetWeight() + sleeveWeight);

    const QString className = collector.GetSpecialClassAName();
    if (className.isEmpty())
        return;
    // The language comes from the transit's own settings here, not from the generator's
    // `language()` that the section rows use.
    const long language = transit->GetUIConfig().GetLanguageFlag();
    CJBSArticle specialArticle;
    collector.FindSpecialClassFrameArticle(className, collector.GetDepthSuffix(language), language, specialArticle);
    // Without an article name the bare class name is shown, and the depth note is left out.
    const QString text = specialArticle.GetName().isEmpty()
                             ? className
                             : specialArticle.GetName() + QLatin1Char(' ') + collector.GetDepthNote(language);
    observer->OnFrame(CDatabaseId(), text, 1, 0.0);
}
