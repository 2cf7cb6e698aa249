/*
 * Keeps one process-wide pair of maps, from lower-case file names to fonts and from fallback names
 * to font names, and answers lookups from them. Init has to run before GetFont can find anything;
 * it creates the fonts unread, and reading is left to each font. The public functions take the one
 * mutex, so they can be called from different threads.
 */
#include "cad/text/RFontRegistry.h"

#include "cad/resources/RResourceFiles.h"

#include <map>
#include <mutex>

namespace {

constexpr const char* kFontFolder = "fonts";
constexpr const char* kFontExtension = ".cxf";

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<RFont>> fonts;
    std::map<std::string, std::string> substitutions;
};

// Built on first use so that no other start-up code meets it unconstructed.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::string LowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

void RFontRegistry::Init()
{
    // The folder is listed before the lock is taken, so lookups do not wait for the disk.
    const std::vector<std::string> files = ListResourceFiles(kFontFolder, kFontExtension);
    const std::string folder = GetResourceFolder(kFontFolder);
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    for (const std::string& file : files) {
        std::string key = LowerAscii(file);
        // The key is in lower case already, so "TXT.CXF" matches the extension as well and becomes
        // "txt".
        const auto extension = key.find(kFontExtension);
        if (extension != std::string::npos)
            key.erase(extension, std::char_traits<char>::length(kFontExtension));
        // The file is opened under its own name; only the key is in lower case.
        registry.fonts[key] = std::make_shared<RFont>(folder + file);
    }
    registry.substitutions["standard"] = "txt";
    registry.substitutions["unicode"] = "txt";
}

void RFontRegistry::Clear()
{
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // Fonts handed out earlier live on through their shared pointers.
    registry.fonts.clear();
    registry.substitutions.clear();
}

std::shared_ptr<RFont> RFontRegistry::GetFont(const std::string& name)
{
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const std::string key = name.empty() ? "standard" : name;
    if (const auto font = registry.fonts.find(key); font != registry.fonts.end())
        return font->second;
    // One step, not a chain: an empty name becomes "standard" and, without a font of that name,
    // ends at "txt" or at null.
    const auto substitute = registry.substitutions.find(key);
    if (substitute == registry.substitutions.end())
        return nullptr;
    const auto font = registry.fonts.find(substitute->second);
    return font == registry.fonts.end() ? nullptr : font->second;
}

std::vector<std::string> RFontRegistry::GetFontNames()
{
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& entry : registry.fonts)
        names.push_back(entry.first);
    return names;
}
