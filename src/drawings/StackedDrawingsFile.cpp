/*
 * Streams transit sheets into one DXF file. Begin opens the output, each Add builds, writes and
 * removes one sheet, and Finish completes or abandons the file. Builder and exporter work on the
 * same graphic, which fixes the order of the steps in Add.
 */
#include "drawings/StackedDrawingsFile.h"

#include "drawings/CDxfGView.h"

StackedDrawingsFile::StackedDrawingsFile(CDxfGView& builder, int transitCount)
    : m_builder(builder)
    , m_exporter(builder.GetProcessor().GetGraphic())
{
    m_builder.GetProcessor().SetTransitCount(transitCount);
}

bool StackedDrawingsFile::Begin(const std::string& path)
{
    m_begun = m_exporter.BeginParts(path, std::string());
    return m_begun;
}

void StackedDrawingsFile::Add(CJBSTransit& transit)
{
    // Only the first sheet asks for everything to be cleared; the later ones are stacked.
    m_builder.BuildTransitDrawing(&transit, /*stack=*/true, /*framed=*/true, /*clearAll=*/m_first);
    m_first = false;
    CDrawingProcessor& processor = m_builder.GetProcessor();
    // Asked before the sheet is taken out again; one sheet with entities keeps the flag true for
    // the whole file.
    m_drawn = m_drawn || !processor.GetGraphic()->QueryAllEntities(false, false, 0).empty();
    m_exporter.WritePart();
    processor.TakeOutMergedSheets();
}

StackedDrawingsFile::Result StackedDrawingsFile::Finish(std::string& refusal)
{
    refusal.clear();
    // Missing resources are reported ahead of an empty drawing, and both ahead of a failed Begin.
    if (!m_builder.GetProcessor().GetMissing().empty()) {
        m_exporter.AbandonParts();
        return Result::NotBuilt;
    }
    if (!m_drawn) {
        m_exporter.AbandonParts();
        return Result::Empty;
    }
    if (!m_begun)
        return Result::NotWritten;
    const bool written = m_exporter.FinishParts(/*setFileName=*/true);
    refusal = m_exporter.GetRefusal();
    return written ? Result::Written : Result::NotWritten;
}
