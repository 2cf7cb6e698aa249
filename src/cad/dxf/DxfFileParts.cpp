/*
 * Keeps each part's path and writer at the same index, so a failed Open(), an explicit clean-up
 * and the destructor can all go through Remove().
 */
#include "cad/dxf/DxfFileParts.h"

#include <filesystem>

DxfFileParts::~DxfFileParts()
{
    Remove();
}

bool DxfFileParts::Open(const std::string& baseName, DL_Codes::version version)
{
    static const char* const suffixes[PartCount] = { ".styles", ".dimensions", ".entities", ".images" };
    for (int part = 0; part < PartCount; ++part) {
        m_paths[part] = baseName + suffixes[part];
        m_writers[part] = std::make_unique<DxfFileWriter>(m_paths[part], version);
        if (m_writers[part]->openFailed()) {
            // Parts created before the failing one are deleted as well.
            Remove();
            return false;
        }
    }
    return true;
}

bool DxfFileParts::Close()
{
    bool whole = true;
    // close() stands before `whole` in the chain, so a failed part does not keep the later ones
    // from being closed.
    for (const auto& writer : m_writers)
        whole = writer && writer->close() && whole;
    return whole;
}

std::optional<std::string> DxfFileParts::FirstRefused() const
{
    for (const auto& writer : m_writers) {
        if (writer && writer->FirstRefused())
            return writer->FirstRefused();
    }
    return std::nullopt;
}

void DxfFileParts::Remove()
{
    for (int part = 0; part < PartCount; ++part) {
        // The writer closes its file before the file is deleted.
        m_writers[part].reset();
        if (!m_paths[part].empty()) {
            std::error_code error;
            std::filesystem::remove(m_paths[part], error);
        }
        m_paths[part].clear();
    }
}
