#ifndef KVX_REPORTS_SPECIFICATIONARTICLES_H
#define KVX_REPORTS_SPECIFICATIONARTICLES_H

#include "reports/ArticleMaps.h"

class CDRNMapProcessor;
class CDRNReportGenerator;
class CJBSTransit;

/// The counted articles of one specification, a project's or a transit's, in the maps the
/// row generator walks, and their total weight. Every transit collected adds to the same
/// maps, so equal articles of different transits make one row.
class SpecificationArticles {
public:
    /// Empties every map and sets the total weight to 0.
    void Clear();
    /// Adds the articles of `transit` through `collector`, which it points at the transit;
    /// nothing for null.
    void CollectTransit(CDRNMapProcessor& collector, CJBSTransit* transit);
    /// Lists derived modules as their parents and adds the weights of frames, sleeves,
    /// modules, standard configurations, the first compression-unit map and stayplates to the
    /// total; parts, strips, cover plates and the second compression-unit map weigh nothing.
    void SumWeights(CDRNReportGenerator& generator);

    StripMap strips;
    ArticleMap frames;
    ArticleMap parts;
    /// Both receive the same rows; the printed transit layout lists the first, the project
    /// layouts the second.
    ArticleMap comprUnitsA;
    ArticleMap comprUnitsB;
    ArticleMap stayplates;
    ArticleMap coverPlates;
    ArticleMap standardConfigs;
    ArticleMap sleeves;
    ModuleArticleMap modules;
    ModuleArticleMap derivedModules;
    /// Kilograms.
    double totalWeight = 0.0;
};

#endif
