#ifndef KVX_CAD_IMPORT_EXPORT_RIMPORTER_H
#define KVX_CAD_IMPORT_EXPORT_RIMPORTER_H

#include <memory>

class RDocument;
class RObject;
class RVariant;
class RVector;

/// The base of every reader that fills a document: the block that receives the entities
/// being read, storing of what was read, and the clean-up once the reading is done.
class RImporter {
public:
    /// `document` is not owned and must outlive the importer. No block is current.
    explicit RImporter(RDocument* document);
    virtual ~RImporter();
    RImporter(const RImporter&) = delete;
    RImporter& operator=(const RImporter&) = delete;

    RDocument* GetDocument() const { return m_document; }

    /// Called once everything has been read: every reference of a block to the block itself
    /// is cut (it then refers to no block), and the spatial index is rebuilt.
    virtual void EndImport();
    /// Stores `object` in the document, giving a new object its id there; a layer, block or
    /// linetype of a name the document has takes that one's place.
    virtual void ImportObject(const std::shared_ptr<RObject>& object);

    /// The block new entities go into; `RObject::InvalidId` drops them.
    virtual void SetCurrentBlock(int blockId) { m_currentBlockId = blockId; }
    virtual int GetCurrentBlock() const { return m_currentBlockId; }

    /// Sets a header variable (`RHeaderVariable` key) of the document.
    void SetKnownVariable(int key, const RVariant& value);
    void SetKnownVariable(int key, const RVector& value);

private:
    RDocument* m_document;
    int m_currentBlockId;
};

#endif
