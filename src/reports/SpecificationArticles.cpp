/*
 * Gathers the articles of one or more transits into shared maps and then totals their weights.
 * Clear starts a new specification, CollectTransit runs once per transit, and SumWeights comes
 * last because it works on the filled maps. The total is added to rather than set, so a second
 * SumWeights without Clear would count everything twice.
 */
#include "reports/SpecificationArticles.h"

#include "model/CJBSTransit.h"
#include "reports/CDRNMapProcessor.h"
#include "reports/CDRNReportGenerator.h"

void SpecificationArticles::Clear()
{
    for (ArticleMap* map :
         {&frames, &parts, &comprUnitsA, &comprUnitsB, &stayplates, &coverPlates, &standardConfigs, &sleeves})
        map->clear();
    strips.clear();
    modules.clear();
    derivedModules.clear();
    totalWeight = 0.0;
}

void SpecificationArticles::CollectTransit(CDRNMapProcessor& collector, CJBSTransit* transit)
{
    if (!transit)
        return;
    // The Add calls below read whichever transit the collector currently points at.
    collector.SetTransit(transit);
    collector.AddModules(modules, derivedModules);
    collector.AddFrames(frames, parts, transit->GetUIConfig().GetLanguageFlag());
    collector.AddStrips(strips);
    collector.AddCompressionUnits(comprUnitsA);
    collector.AddCompressionUnits(comprUnitsB);
    collector.AddStayplates(stayplates);
    collector.AddCoverPlates(coverPlates);
    collector.AddSleeveArticles(sleeves);
    collector.AddStandardConfig(standardConfigs);
}

void SpecificationArticles::SumWeights(CDRNReportGenerator& generator)
{
    CDRNReportGenerator::SumFrameWeights(frames, &totalWeight);
    CDRNReportGenerator::SumSleeveWeights(sleeves, &totalWeight);
    // Merging has to precede the module sum, so that derived modules are weighed too.
    generator.MergeDerivedModules(modules, derivedModules);
    CDRNReportGenerator::SumModuleWeights(modules, &totalWeight);
    CDRNReportGenerator::SumStandardConfigWeights(standardConfigs, &totalWeight);
    // Both compression-unit maps hold the same rows, so adding the second would double their
    // weight.
    CDRNReportGenerator::SumComprUnitWeights(comprUnitsA, &totalWeight);
    CDRNReportGenerator::SumStayplateWeights(stayplates, &totalWeight);
}
