/*
 * Keeps exporter factories in one shared list; a lookup lets BestFactory choose among them for the
 * file name and filter, and the chosen factory then makes a new exporter.
 */
#include "cad/import_export/RExporterFactoryList.h"

#include "cad/import_export/BestFactory_p.h"

void RExporterFactoryList::Register(std::shared_ptr<RFileExporterFactory> factory)
{
    list().push_back(std::move(factory));
}

std::shared_ptr<RFileExporter> RExporterFactoryList::FindExporter(const std::string& fileName,
    const std::string& filter, RDocument* document)
{
    const RFileExporterFactory* factory = BestFactory(list(), fileName, filter);
    if (factory == nullptr)
        return nullptr;
    return factory->CreateExporter(document);
}

void RExporterFactoryList::Clear()
{
    list().clear();
}

std::vector<std::shared_ptr<RFileExporterFactory>>& RExporterFactoryList::list()
{
    // Created by the first call, so the list exists whichever method is used first.
    static std::vector<std::shared_ptr<RFileExporterFactory>> factories;
    return factories;
}
