#include "catalogue/OfferedFrames.h"

#include "CreatedCatalogueSuite.h"

#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CatalogueRow.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSProductsFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

using OfferedFramesTest = CreatedCatalogueSuite;

// The frames read once for a filter are offered exactly where the catalogue's queries for one
// transit (those CDRNDictionary::IsFrameInFilter asks) list them: every frame and every class
// (a null frame) of the built-in catalogue, for several sets of the filter's wishes, for no
// cable, two and many, with and without the classes for plastic pipes only.
TEST_F(OfferedFramesTest, AnswerAsTheQueryOfOneTransitDoes)
{
    std::vector<std::pair<CDatabaseId, CDatabaseId>> frames;
    CMFCDaoRecordset rows(storage());
    ASSERT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select ClassId, FrameId from Frames")));
    std::vector<CDatabaseId> classes;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId classId;
        CDatabaseId frameId;
        ASSERT_TRUE(rows.GetId(QStringLiteral("ClassId"), classId) && rows.GetId(QStringLiteral("FrameId"), frameId));
        frames.emplace_back(classId, frameId);
        if (std::find(classes.begin(), classes.end(), classId) == classes.end()) {
            classes.push_back(classId);
            frames.emplace_back(classId, CDatabaseId());
        }
    }
    rows.Close();
    ASSERT_GT(frames.size(), 319u);

    int offered = 0;
    int refusedForTheCount = 0;
    for (const std::uint32_t flags : { 0u, std::uint32_t(CJBSProductsFilter::TypeEx),
             std::uint32_t(CJBSProductsFilter::TypeEmc | CJBSProductsFilter::TypeFireResistant) }) {
        CJBSProductsFilter filter;
        filter.SetTypeFlags(flags);
        for (const bool plastic : { false, true }) {
            const OfferedFrames offer(storage(), filter, plastic);
            for (const long count : { 0L, 2L, 36L }) {
                SCOPED_TRACE(testing::Message() << "flags " << flags << (plastic ? ", plastic pipes" : "") << ", "
                                                << count << " cables");
                // What the catalogue's queries of one transit list.
                CDRNCustomCfgs query(storage());
                query.AllowPlasticOnlyClasses(plastic);
                std::set<std::pair<long, long>> listed;
                CMFCDaoRecordset frameRows(storage());
                ASSERT_TRUE(query.OpenFrameClasses(filter, count, frameRows));
                for (; !frameRows.IsEOF(); frameRows.MoveNext())
                    listed.emplace(CatalogueRow::Long(frameRows, QStringLiteral("ClassId")),
                        CatalogueRow::Long(frameRows, QStringLiteral("FrameId")));
                CMFCDaoRecordset classRows(storage());
                ASSERT_TRUE(query.OpenClasses(filter, count, classRows));
                for (; !classRows.IsEOF(); classRows.MoveNext())
                    listed.emplace(CatalogueRow::Long(classRows, QStringLiteral("ClassId")), 0L);
                for (const auto& [classId, frameId] : frames) {
                    const bool expected = listed.count({ classId.GetValue(), frameId.GetValue() }) > 0;
                    ASSERT_EQ(offer.IsOffered(classId, frameId, count), expected)
                        << "class " << classId.GetValue() << ", frame " << frameId.GetValue();
                    offered += expected ? 1 : 0;
                    refusedForTheCount += !expected && offer.IsOffered(classId, frameId, 0) ? 1 : 0;
                }
            }
        }
    }
    // Both answers come up, and the number of cables decides some.
    EXPECT_GT(offered, 0);
    EXPECT_GT(refusedForTheCount, 0);
}

} // namespace
