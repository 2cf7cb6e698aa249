/*
 * Keeps an object's undone flag and custom properties, and moves the document off a current layer
 * or block that has just been undone.
 */
#include "cad/document/RObject.h"

#include "cad/document/RBlock.h"
#include "cad/document/RDocument.h"
#include "cad/document/RLayer.h"

RObject::RObject(RDocument* document, int id)
    : m_document(document)
    , m_id(id)
{
}

void RObject::setUndone(bool undone)
{
    // Stored before the document is called, so whatever those calls look up already finds this
    // object undone.
    m_undone = undone;
    if (m_document == nullptr || !undone)
        return;
    if (dynamic_cast<const RLayer*>(this) != nullptr && m_id == m_document->GetCurrentLayerId())
        m_document->SetCurrentLayer("0");
    if (dynamic_cast<const RBlock*>(this) != nullptr && m_id == m_document->GetCurrentBlockId())
        m_document->SetCurrentBlock(m_document->GetModelSpaceBlockId());
}

RVariant RObject::getPropertyValue(
    const std::string& title, const std::string& key, const RVariant& defaultValue) const
{
    const auto properties = m_properties.find(title);
    if (properties == m_properties.end())
        return defaultValue;
    const auto value = properties->second.find(key);
    return value == properties->second.end() ? defaultValue : value->second;
}

RVariant RObject::setPropertyValue(
    const std::string& title, const std::string& key, const RVariant& value)
{
    // `operator[]` creates the title's map on first use. The result is a copy, so changing it
    // leaves the stored value alone.
    return m_properties[title].insert_or_assign(key, value).first->second;
}
