/*
 * Collects the texts and counts the lines of one layer of a drawing, and renders a whole drawing
 * to a picture on request. Both queries fetch entity ids by type and look each one up to compare
 * its layer name, leaving the drawing as it was.
 */
#include "DrawingTexts.h"

#include "support/UiSnapshot.h"

#include "drawings/CadText.h"

#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/gui/CVGPStatic.h"

std::vector<DrawingText> textsOnLayer(const RDocument& drawing, const std::string& layer)
{
    std::vector<DrawingText> texts;
    for (int id : drawing.QueryAllEntities(false, false, REntity::TypeText)) {
        const auto entity = std::dynamic_pointer_cast<RTextEntity>(drawing.QueryEntityDirect(id));
        // The comparison is exact, letter case included, and a lookup that yields no RTextEntity
        // is skipped.
        if (!entity || entity->getData().getLayerName() != layer)
            continue;
        const RTextData& data = entity->getData();
        texts.push_back({ PlainCadText(data.getText()), data.getPosition().GetX(),
            data.getPosition().GetY(), data.getWidth(), data.getLineCount() });
    }
    return texts;
}

int linesOnLayer(const RDocument& drawing, const std::string& layer)
{
    int count = 0;
    for (int id : drawing.QueryAllEntities(false, false, REntity::TypeLine)) {
        if (drawing.QueryEntityDirect(id)->getData().getLayerName() == layer)
            ++count;
    }
    return count;
}

void snapshotDrawing(const CVGPGraphic& drawing, const QString& name, int width, int height)
{
    // An unset variable counts as empty, so ordinary runs return before a widget is made.
    if (qEnvironmentVariableIsEmpty("KVX_UI_SNAPSHOTS"))
        return;
    CVGPStatic view;
    // The const drawing is merged into the view's own graphic. The resize comes before FitToWindow
    // so that the fit uses the requested size.
    view.m_drawing.MergeDrawing(drawing, std::string());
    view.resize(width, height);
    view.FitToWindow(false, true);
    saveUiSnapshot(&view, name);
}
