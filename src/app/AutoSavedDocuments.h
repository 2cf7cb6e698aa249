#ifndef KVX_APP_AUTOSAVEDDOCUMENTS_H
#define KVX_APP_AUTOSAVEDDOCUMENTS_H

#include <cstdint>
#include <map>
#include <vector>

class CDRNDoc;

/// The project documents whose state files the auto-save keeps: each from the moment it has
/// opened until it closes, under a number no other document of the run had. The auto-save
/// thread holds a document's number from the copy of its project to the write, so that it
/// never takes a document made later at the same address for the one it copied. Changed on
/// the UI thread under the auto-save lock; read on the UI thread, or under that lock.
class AutoSavedDocuments {
public:
    /// `document` has opened; nothing when it is there already.
    void add(CDRNDoc* document);
    /// `document` closes or goes; nothing when it is not there.
    void remove(const CDRNDoc* document);
    /// The document of `number`; null once it has closed.
    CDRNDoc* find(std::uint64_t number) const;
    /// The numbers of the documents: `first`'s first, where it is one of them, then the others
    /// in the order they opened.
    std::vector<std::uint64_t> numbers(const CDRNDoc* first) const;

private:
    std::map<std::uint64_t, CDRNDoc*> m_documents;
    std::uint64_t m_lastNumber = 0;
};

#endif
