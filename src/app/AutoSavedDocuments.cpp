/*
 * Keeps open documents in a map keyed by a growing number, so iteration follows the order of
 * opening.
 */
#include "app/AutoSavedDocuments.h"

#include "app/AppGlobals.h"

#include <algorithm>
#include <mutex>

void AutoSavedDocuments::add(CDRNDoc* document)
{
    const auto has = [document](const auto& entry) { return entry.second == document; };
    if (!document || std::any_of(m_documents.begin(), m_documents.end(), has))
        return;
    // The search above needs no lock, since changes happen on this same thread; the lock keeps the
    // auto-save thread out during the insertion.
    const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
    // Numbers start at 1 and are not reused after a removal.
    m_documents.emplace(++m_lastNumber, document);
}

void AutoSavedDocuments::remove(const CDRNDoc* document)
{
    const auto at = std::find_if(m_documents.begin(), m_documents.end(),
        [document](const auto& entry) { return entry.second == document; });
    if (at == m_documents.end())
        return;
    const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
    m_documents.erase(at);
}

CDRNDoc* AutoSavedDocuments::find(std::uint64_t number) const
{
    const auto at = m_documents.find(number);
    return at == m_documents.end() ? nullptr : at->second;
}

std::vector<std::uint64_t> AutoSavedDocuments::numbers(const CDRNDoc* first) const
{
    std::vector<std::uint64_t> numbers;
    for (const auto& [number, document] : m_documents) {
        // With documents 1, 2, 3 and `first` at 2, the result is 2, 1, 3.
        if (document == first)
            numbers.insert(numbers.begin(), number);
        else
            numbers.push_back(number);
    }
    return numbers;
}
