#ifndef KVX_DRAWINGS_CFRAMEBORDERPROCESSOR_H
#define KVX_DRAWINGS_CFRAMEBORDERPROCESSOR_H

#include "drawings/CBaseDrawingProcessor.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

class CJBSTransit;
class CSpecTableProcessor;
class REntity;

/// The sheet frame of a drawing sheet: a DXF template imported into the processor's drawing
/// (`ImportDxf`), with the title block and the legends in both languages.
///
/// The title block's fields are texts on the layer "DATA_DRAWING" whose text is a tag:
/// "PROJECT", "TRANSIT", the people of the project and their labels ("DEVELOPER",
/// "DEVELOPER_LBL", "TESTER", "TCONTROLLER", "NCONTROLLER", "APPROVER" and their "_LBL"),
/// "FORMAT", "DATE", "WEIGHT" and "SCALE". The names wrap within the larger side of the box of
/// the layer "_PROJECT_RECTANGLE" or "_TRANSIT_RECTANGLE". The legends stand on
/// "DATA_DRAWING_LEGEND_RUS" and "DATA_DRAWING_LEGEND_ENU". Tags are replaced in place, so a
/// template is filled once: import it anew for every sheet.
class CFrameBorderProcessor : public CBaseDrawingProcessor {
public:
    /// Tag to value, for the tags taken from the project and the transit.
    using TitleValues = std::map<std::string, QString>;

    /// The legends' layers: every layer whose name begins with the prefix, the two languages'
    /// own among them.
    static constexpr const char* kLegendPrefix = "DATA_DRAWING_LEGEND";
    static constexpr const char* kRussianLegendLayer = "DATA_DRAWING_LEGEND_RUS";
    static constexpr const char* kEnglishLegendLayer = "DATA_DRAWING_LEGEND_ENU";

    /// With `showLegend`, removes the legend of the other language; without, every legend
    /// (every layer whose name begins with "DATA_DRAWING_LEGEND").
    void ApplyLegendLanguage(bool showLegend, bool russian);
    /// Replaces the tags of the title block for `transit` drawn at `scale` (0.5 is 1:2), the
    /// weight being the total of `table`, which must have been built for the same sheet.
    /// Nothing when the transit has no project.
    void FillTitleBlock(double scale, CJBSTransit* transit, CSpecTableProcessor* table);
    /// Replaces the tag of one text entity by its value: "DATE" today, "WEIGHT" the table's
    /// total, "SCALE" the scale, the others from `values`. A date or weight that gives no
    /// text empties the field. Entities of other kinds, unknown tags and a name whose
    /// rectangle layer the template lacks stay as they are.
    void FillTitleText(const std::shared_ptr<REntity>& entity, double scale,
        const TitleValues& values, CSpecTableProcessor* table);

    /// The values of the tags taken from the project and the transit, in the transit's
    /// language; a name the transit hides is empty.
    static TitleValues TitleValuesOf(const CJBSTransit& transit);
};

#endif
