/*
 * Imports DXF files into the part's own graphic in the part's font, and stores changed entities
 * back into that graphic.
 */
#include "drawings/CBaseDrawingProcessor.h"

#include "cad/document/REntity.h"
#include "cad/document/RStorage.h"
#include "platform/CaseInsensitivePath.h"

bool CBaseDrawingProcessor::ImportDxf(const std::string& path, RFileImporter::Refusal* refusal)
{
    // The catalogue names its files in any case.
    const QString found = findFileIgnoringCase(QString::fromStdString(path));
    // Without a match the path goes on unchanged, and the importer's result reports the failure.
    return m_graphic.ImportFile(found.isEmpty() ? path : found.toStdString(), m_fontName, refusal);
}

void CBaseDrawingProcessor::saveChangedEntity(const std::shared_ptr<REntity>& entity)
{
    m_graphic.GetStorage()->saveObject(entity, false);
    m_graphic.GetStorage()->invalidateBoundingBoxes();
}
