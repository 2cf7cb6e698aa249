#ifndef KVX_CAD_IMPORT_EXPORT_BESTFACTORY_P_H
#define KVX_CAD_IMPORT_EXPORT_BESTFACTORY_P_H

#include <memory>
#include <string>
#include <vector>

/// The factory with the lowest priority above 0 for (`fileName`, `filter`), the first
/// registered among equals; null when none answers above 0.
template <class Factory>
const Factory* BestFactory(const std::vector<std::shared_ptr<Factory>>& factories,
    const std::string& fileName, const std::string& filter)
{
    const Factory* best = nullptr;
    int bestPriority = -1;
    for (const auto& factory : factories) {
        const int priority = factory->GetPriority(fileName, filter);
        if (priority > 0 && (bestPriority == -1 || priority < bestPriority)) {
            best = factory.get();
            bestPriority = priority;
        }
    }
    return best;
}

#endif
