/*
 * Turns a generic sheet template into the frame of one particular sheet, by removing legends and
 * replacing tag words with values. FillTitleBlock gathers the project and transit values once,
 * then passes the texts of the title layer one by one to FillTitleText. That method reads the
 * current text as a tag, computes the value or looks it up, and writes it back over the tag. A
 * text that matches no tag is left untouched, so fixed captions can share the layer.
 */
#include "drawings/CFrameBorderProcessor.h"

#include "drawings/CSpecTableProcessor.h"
#include "drawings/CadText.h"
#include "drawings/DrawingNumberText.h"

#include "cad/document/RObject.h"
#include "cad/entities/RTextEntity.h"
#include "cad/variant/RTextHelpers.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/StringTable.h"

#include <QDate>

#include <algorithm>

namespace {

const char* const titleLayer = "DATA_DRAWING";

constexpr int russianFormatText = 11301;
constexpr int englishFormatText = 11315;

/// The layer whose box a name wraps in, for the two name tags; empty for the others.
std::string rectangleLayerOf(const QString& tag)
{
    if (tag == QLatin1String("PROJECT"))
        return "_PROJECT_RECTANGLE";
    if (tag == QLatin1String("TRANSIT"))
        return "_TRANSIT_RECTANGLE";
    return {};
}

} // namespace

void CFrameBorderProcessor::ApplyLegendLanguage(bool showLegend, bool russian)
{
    if (!showLegend) {
        // Layers whose whole name begins with the prefix: the drawing's own prefix match
        // would also take "DATA_DRAWING", the title block, whose name the prefix begins with.
        for (const std::string& layer : m_graphic.GetLayerNames()) {
            if (layer.starts_with(kLegendPrefix))
                m_graphic.DeleteLayerEntities(layer);
        }
        return;
    }
    // Only the other language's layer is emptied; the chosen legend and the title block stay as
    // imported.
    m_graphic.DeleteLayerEntities(russian ? kEnglishLegendLayer : kRussianLegendLayer);
}

CFrameBorderProcessor::TitleValues CFrameBorderProcessor::TitleValuesOf(const CJBSTransit& transit)
{
    const CJBSProject* project = transit.GetProject();
    const CJBSTransitUIConfig& settings = transit.GetUIConfig();
    TitleValues values;
    // A hidden name is stored as an empty string, not left out: the tag is then found and blanked,
    // while a missing key would leave the word "PROJECT" or "TRANSIT" readable on the sheet.
    values["PROJECT"] = project && settings.GetShowProjectName() ? project->GetName() : QString();
    values["TRANSIT"] = settings.GetShowTransitName() ? transit.GetName() : QString();
    if (project) {
        values["DEVELOPER_LBL"] = project->GetDeveloperLabel();
        values["DEVELOPER"] = project->GetDeveloper();
        values["TESTER_LBL"] = project->GetTesterLabel();
        values["TESTER"] = project->GetTester();
        values["TCONTROLLER_LBL"] = project->GetTControllerLabel();
        values["TCONTROLLER"] = project->GetTController();
        values["NCONTROLLER_LBL"] = project->GetNControllerLabel();
        values["NCONTROLLER"] = project->GetNController();
        values["APPROVER_LBL"] = project->GetApproverLabel();
        values["APPROVER"] = project->GetApprover();
    }
    values["FORMAT"]
        = StringTable::text(settings.IsRussianLanguage() ? russianFormatText : englishFormatText);
    return values;
}

void CFrameBorderProcessor::FillTitleBlock(
    double scale, CJBSTransit* transit, CSpecTableProcessor* table)
{
    if (!transit || !transit->GetProject())
        return;
    const TitleValues values = TitleValuesOf(*transit);
    // Texts anywhere in the template are listed, so the layer test below is what protects a text
    // elsewhere that happens to read "DATE" or "SCALE".
    for (int id : m_graphic.QueryAllEntities(false, false, REntity::TypeText)) {
        const std::shared_ptr<REntity> entity = m_graphic.QueryEntityDirect(id);
        if (entity && entity->getData().getLayerName() == titleLayer)
            FillTitleText(entity, scale, values, table);
    }
}

void CFrameBorderProcessor::FillTitleText(const std::shared_ptr<REntity>& entity, double scale,
    const TitleValues& values, CSpecTableProcessor* table)
{
    const auto text = std::dynamic_pointer_cast<RTextEntity>(entity);
    if (!text)
        return;
    RTextData& data = text->getData();
    // The comparisons below are exact and case-sensitive, so the tag must be the whole text.
    const QString tag = PlainCadText(data.getText());
    QString value;
    bool computed = false;
    RBoundingBox space;
    if (tag == QLatin1String("DATE")) {
        value = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
        computed = true;
    } else if (tag == QLatin1String("WEIGHT")) {
        // A missing table counts as no weight and leads to an empty field.
        const double weight = table ? table->GetTotalWeight() : 0.0;
        // Four decimals show nothing of a smaller weight: the field is left empty.
        if (weight >= 1e-5)
            value = DrawingNumberText::weight(weight);
        // Set even when the value stayed empty. Otherwise the lookup below would find no "WEIGHT"
        // entry and return with the tag still showing.
        computed = true;
    } else if (tag == QLatin1String("SCALE")) {
        value = DrawingNumberText::scale(scale);
        computed = true;
    } else if (const std::string rectangle = rectangleLayerOf(tag); !rectangle.empty()) {
        const int layerId = m_graphic.GetLayerId(rectangle);
        if (layerId == RObject::InvalidId)
            return;
        space = m_graphic.GetLayerBoundingBox(layerId);
    }
    if (!computed) {
        const auto found = values.find(tag.toStdString());
        if (found == values.end())
            return;
        value = found->second;
    }
    // The larger side serves upright and lying rectangles alike: a box 20 wide and 120 high gives
    // a wrap width of 120.
    if (space.IsValid())
        data.setWidth(std::max(space.GetWidth(), space.GetHeight()));
    data.setText(EscapeTextForCad(Utf16View(value)));
    data.update();
    saveChangedEntity(text);
}
