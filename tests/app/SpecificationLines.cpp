/*
 * Gathers one transit's articles and turns them into lines of text that can be compared as a list.
 * A CDRNMapProcessor fills the SpecificationArticles, and its maps are then written out in a fixed
 * order: both module maps, the named article maps, then the strips. The weight comes last, from
 * the same collected articles, and only when the caller passes a place for it.
 */
#include "SpecificationLines.h"

#include "reports/CDRNMapProcessor.h"
#include "reports/CDRNReportGenerator.h"
#include "reports/SpecificationArticles.h"

QStringList specificationLines(CDRNStorage* storage, CJBSTransit& transit, double* weight)
{
    SpecificationArticles articles;
    CDRNMapProcessor collector(storage);
    articles.CollectTransit(collector, &transit);
    QStringList lines;
    for (const ModuleArticleMap* modules : { &articles.modules, &articles.derivedModules }) {
        for (const auto& [key, quantity] : *modules)
            lines << QStringLiteral("модуль %1 %2: %3").arg(key.articleNumber).arg(key.moduleId.GetValue()).arg(quantity);
    }
    // The maps are bound by reference, so nothing is copied. The label keeps equal keys of
    // different maps apart in the result.
    const struct {
        const char* what;
        const ArticleMap& map;
    } maps[] = { { "рама", articles.frames }, { "деталь", articles.parts }, { "уплотнение", articles.comprUnitsB },
        { "пластина", articles.stayplates }, { "крышка", articles.coverPlates },
        { "конфигурация", articles.standardConfigs }, { "гильза", articles.sleeves } };
    for (const auto& map : maps) {
        for (const auto& [key, quantity] : map.map)
            lines << QStringLiteral("%1 %2: %3").arg(QString::fromUtf8(map.what), key).arg(quantity);
    }
    for (const auto& [key, metres] : articles.strips)
        lines << QStringLiteral("полоса %1: %2").arg(key).arg(metres);
    if (weight) {
        CDRNReportGenerator generator(storage);
        articles.SumWeights(generator);
        *weight = articles.totalWeight;
    }
    return lines;
}
