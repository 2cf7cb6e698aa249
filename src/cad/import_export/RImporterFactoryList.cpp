/*
 * Keeps importer factories in one shared list; a lookup lets BestFactory choose among them for the
 * file name and filter, and the chosen factory then makes a new importer.
 */
#include "cad/import_export/RImporterFactoryList.h"

#include "cad/import_export/BestFactory_p.h"

void RImporterFactoryList::Register(std::shared_ptr<RFileImporterFactory> factory)
{
    list().push_back(std::move(factory));
}

std::shared_ptr<RFileImporter> RImporterFactoryList::FindImporter(const std::string& fileName,
    const std::string& filter, RDocument* document)
{
    const RFileImporterFactory* factory = BestFactory(list(), fileName, filter);
    if (factory == nullptr)
        return nullptr;
    return factory->CreateImporter(document);
}

void RImporterFactoryList::Clear()
{
    list().clear();
}

std::vector<std::shared_ptr<RFileImporterFactory>>& RImporterFactoryList::list()
{
    // Created by the first call, so the list exists whichever method is used first.
    static std::vector<std::shared_ptr<RFileImporterFactory>> factories;
    return factories;
}
