/*
 * Checks how the importer list picks among registered factories. Each factory reports a fixed
 * priority and stamps its number on the importer it creates, so the importer that comes back shows
 * which factory was chosen. The list is shared static state and therefore emptied before each case
 * and at the end.
 */
#include "cad/import_export/RExporterFactoryList.h"
#include "cad/import_export/RImporterFactoryList.h"

#include <gtest/gtest.h>

namespace {

// An importer that remembers which factory made it.
class TaggedImporter : public RFileImporter {
public:
    TaggedImporter(RDocument* document, int tag) : RFileImporter(document), tag(tag) { }
    bool ImportFile(const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
    int tag;
};

class FixedPriorityFactory : public RFileImporterFactory {
public:
    FixedPriorityFactory(int priority, int tag) : m_priority(priority), m_tag(tag) { }
    std::vector<std::string> GetFilters() const override { return {}; }
    // Ignores both arguments, so the choice depends on the priority and the order of registration
    // alone.
    int GetPriority(const std::string&, const std::string&) const override { return m_priority; }
    std::unique_ptr<RFileImporter> CreateImporter(RDocument* document) const override
    {
        return std::make_unique<TaggedImporter>(document, m_tag);
    }

private:
    int m_priority;
    int m_tag;
};

TEST(RImporterFactoryList, TheLowestPositivePriorityWinsTheFirstAmongEquals)
{
    struct Case {
        const char* name;
        std::vector<int> priorities;
        int chosen; // position of the chosen factory, -1 for none
    };
    // Priorities of 0 or less mean the factory is not considered. With { 100, 0, 50 } the 0 is
    // passed over and 50 beats 100, giving position 2; an equal priority does not displace an
    // earlier factory.
    const Case cases[] = {
        { "no factory", {}, -1 },
        { "none above 0", { 0, -1 }, -1 },
        { "1 beats 100", { 100, 1 }, 1 },
        { "the first of equals", { -1, 1, 1 }, 1 },
        { "a later better one", { 100, 0, 50 }, 2 },
    };
    for (const auto& c : cases) {
        RImporterFactoryList::Clear();
        for (std::size_t i = 0; i < c.priorities.size(); ++i)
            RImporterFactoryList::Register(
                std::make_shared<FixedPriorityFactory>(c.priorities[i], static_cast<int>(i)));
        auto importer = RImporterFactoryList::FindImporter("a.dxf", ".dxf", nullptr);
        if (c.chosen < 0) {
            EXPECT_EQ(importer, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(importer, nullptr) << c.name;
        // The cast holds because only factories that make a TaggedImporter are registered after
        // Clear.
        EXPECT_EQ(static_cast<TaggedImporter&>(*importer).tag, c.chosen) << c.name;
    }
    RImporterFactoryList::Clear();
    EXPECT_EQ(RExporterFactoryList::FindExporter("a.dxf", ".dxf", nullptr), nullptr);
}

} // namespace
