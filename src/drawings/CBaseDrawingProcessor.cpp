#include "drawings/CBaseDrawingProcessor.h"

#include "cad/document/REntity.h"
#include "cad/document/RStorage.h"

bool CBaseDrawingProcessor::ImportDxf(const std::string& path)
{
    return m_graphic.ImportFile(path, m_fontName);
}

void CBaseDrawingProcessor::saveChangedEntity(const std::shared_ptr<REntity>& entity)
{
    m_graphic.GetStorage()->saveObject(entity, false);
    m_graphic.GetStorage()->invalidateBoundingBoxes();
}
