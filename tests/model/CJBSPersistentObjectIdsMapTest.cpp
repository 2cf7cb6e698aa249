/*
 * Checks a map that files objects under the id they had when added. Objects without an id share
 * the null key, and since a later SetId does not move them, Rekey has to run before they can be
 * found by their new id. Whether removal also deletes an object is the caller's choice through a
 * flag.
 */
#include "model/CJBSPersistentObjectIdsMap.h"
#include "model/CPersistentObject.h"

#include <gtest/gtest.h>

namespace {

using IdsMap = CJBSPersistentObjectIdsMap<CPersistentObject>;

std::vector<std::int32_t> keys(IdsMap& map)
{
    std::vector<std::int32_t> result;
    for (auto it = map.Begin(); it != map.End(); ++it)
        result.push_back(it->first.GetValue());
    return result;
}

TEST(CJBSPersistentObjectIdsMap, HoldsObjectsWithoutIdsAndFindsThemAfterRekey)
{
    CPersistentObject stored;
    stored.SetId(CDatabaseId(9));
    CPersistentObject first;
    CPersistentObject second;
    IdsMap map;
    map.Add(&stored);
    map.Add(&first);
    map.Add(&second);
    map.Add(nullptr);
    EXPECT_EQ(map.GetCount(), 3);
    // The null pointer was not filed. Entries with equal keys keep the order of adding, so the
    // null id finds `first` and not `second`.
    EXPECT_EQ(keys(map), (std::vector<std::int32_t> { 0, 0, 9 }));
    EXPECT_EQ(map.FindById(CDatabaseId()), &first);

    // The rows were written: the new ids are known, the map still files them under null.
    first.SetId(CDatabaseId(12));
    second.SetId(CDatabaseId(3));
    EXPECT_EQ(map.FindById(CDatabaseId(12)), nullptr);
    map.Rekey();
    EXPECT_EQ(keys(map), (std::vector<std::int32_t> { 3, 9, 12 }));
    EXPECT_EQ(map.FindById(CDatabaseId(12)), &first);
    EXPECT_EQ(map.FindById(CDatabaseId(3)), &second);
    EXPECT_EQ(map.FindById(CDatabaseId()), nullptr);
    EXPECT_EQ(map.FindById(CDatabaseId(4)), nullptr);
    // The objects are locals, so the map must let go of them without deleting.
    map.RemoveAll(false);
}

TEST(CJBSPersistentObjectIdsMap, EraseAndRemoveAllDeleteOnlyWhenAsked)
{
    IdsMap map;
    CPersistentObject kept;
    kept.SetId(CDatabaseId(1));
    map.Add(&kept);
    // These two live on the heap and are deleted through the map: 2 by Erase, 3 by RemoveAll.
    for (long id : { 2, 3 }) {
        auto* object = new CPersistentObject;
        object->SetId(CDatabaseId(id));
        map.Add(object);
    }

    auto next = map.Erase(map.Begin(), false); // `kept` stays alive: it is a local
    EXPECT_EQ(next->first.GetValue(), 2);
    next = map.Erase(next, true);
    EXPECT_EQ(next->first.GetValue(), 3);
    map.RemoveAll(true); // the sanitizer build reports a leak or a double delete here
    EXPECT_EQ(map.GetCount(), 0);
}

} // namespace
