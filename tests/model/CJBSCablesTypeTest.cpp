/*
 * Checks which cable types may be used together, for single types, for lists of types and for the
 * cables in a sealed module. Compatibility is directed: a type looks only at its own list, so one
 * type may accept another that does not accept it back. The fixture sets up four types with
 * one-sided and mutual entries, and the tests ask the same questions of them through
 * CJBSCablesType and CJBSCablesTypes. The lists hold pointers to types they do not own.
 */
#include "model/CJBSCablesTypes.h"

#include "model/CJBSSealedModule.h"

#include <gtest/gtest.h>

namespace {

/// Cable types 1 to 4 of a project; type 1 lists 2 as compatible but 2 does not list 1,
/// type 3 and 4 list each other, type 4 also lists 1.
class CJBSCablesTypeTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
            types[i].SetId(CDatabaseId(i + 1));
        type(1).AddCompatible(&type(2));
        type(3).AddCompatible(&type(4));
        type(4).AddCompatible(&type(3));
        type(4).AddCompatible(&type(1));
    }

    // Takes the id, not the array index: type(1) is types[0]. Valid ids are 1 to 4 and there is no
    // check.
    CJBSCablesType& type(int id) { return types[id - 1]; }

    // Keeps the order and repeats of the ids, so list({ 2, 2 }) holds the same type twice.
    CJBSCablesTypes list(std::initializer_list<int> ids)
    {
        CJBSCablesTypes result;
        for (int id : ids)
            result.Add(&type(id));
        return result;
    }

    CJBSCablesType types[4];
};

// A type accepts itself even without a list, accepts null, and otherwise accepts only what its own
// list names.
TEST_F(CJBSCablesTypeTest, IsCompatibleWithFollowsTheOwnListOnly)
{
    struct Case {
        int self;
        int other;
        bool compatible;
    };
    const Case cases[] = {
        { 1, 2, true },
        { 2, 1, false }, // one-sided: 2 has no list at all
        { 3, 4, true },
        { 4, 3, true },
        { 4, 1, true },
        { 1, 4, false },
        { 3, 1, false },
        { 2, 2, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.self << " with " << c.other);
        EXPECT_EQ(type(c.self).IsCompatibleWith(&type(c.other)), c.compatible);
    }
    EXPECT_TRUE(type(2).IsCompatibleWith(nullptr));

    // Another object with the same id counts as the same type.
    CJBSCablesType copyOfTwo;
    copyOfTwo.SetId(CDatabaseId(2));
    EXPECT_TRUE(type(2).IsCompatibleWith(&copyOfTwo));
    // The list of type 1 holds a pointer to types[1], not to this copy, so the match must come
    // from the id.
    EXPECT_TRUE(type(1).IsCompatibleWith(&copyOfTwo));
}

// Each pair has to agree in both directions. { 1, 4 } fails since 1 does not list 4, and { 3, 4, 1
// } fails although 3 and 4 agree. { 2, 2 } passes because a type accepts itself.
TEST_F(CJBSCablesTypeTest, MutualCompatibilityNeedsBothDirections)
{
    struct Case {
        std::initializer_list<int> ids;
        bool mutual;
    };
    const Case cases[] = {
        { {}, true },
        { { 2 }, true },
        { { 2, 2 }, true },
        { { 3, 4 }, true },
        { { 4, 3 }, true },
        { { 1, 2 }, false },
        { { 2, 1 }, false },
        { { 1, 4 }, false },
        { { 3, 4, 1 }, false },
    };
    for (const Case& c : cases) {
        const CJBSCablesTypes types = list(c.ids);
        EXPECT_EQ(types.AreMutuallyCompatible(), c.mutual)
            << testing::PrintToString(std::vector<int>(c.ids));
    }
}

TEST_F(CJBSCablesTypeTest, TheCompatibleListIsOwnedButNotItsTypes)
{
    EXPECT_FALSE(type(2).HasCompatibleList());
    EXPECT_EQ(type(2).GetCompatibleTypes(), nullptr);
    // Creates an empty list, which differs from having none: GetCompatibleTypes now returns an
    // object with count 0 instead of null. Type 1 is refused in either state.
    type(2).EnsureCompatibleList();
    EXPECT_TRUE(type(2).HasCompatibleList());
    EXPECT_EQ(type(2).GetCompatibleTypes()->GetCount(), 0);
    EXPECT_FALSE(type(2).IsCompatibleWith(&type(1)));

    type(3).ClearCompatible();
    EXPECT_FALSE(type(3).HasCompatibleList());
    EXPECT_FALSE(type(3).IsCompatibleWith(&type(4)));
    EXPECT_EQ(type(4).GetId().GetValue(), 4); // still alive

    auto* temporary = new CJBSCablesType;
    temporary->AddCompatible(&type(1));
    delete temporary; // drops its list, never the listed type
    // The listed type is a member of the fixture's array. Reading it after the delete checks that
    // it still has its default values.
    EXPECT_EQ(type(1).GetColor(), 0xFFFFFFu);
    EXPECT_EQ(type(1).GetSortOrder(), 0);
}

// Only cables that have a type take part in the decision. For this module that leaves type 2
// alone.
TEST_F(CJBSCablesTypeTest, ModulesAreJudgedByTheTypesOfTheirCables)
{
    // A module with a cable of type 2, a pipe of type 3 and an untyped cable.
    CJBSProjectCablePipe typed;
    typed.SetCablesType(&type(2));
    CJBSProjectCablePipe pipe;
    pipe.SetCable(false);
    pipe.SetCablesType(&type(3));
    CJBSProjectCablePipe untyped;
    CJBSSealedModule module;
    for (CJBSProjectCablePipe* cable : { &typed, &pipe, &untyped })
        module.AddCable(cable);

    EXPECT_TRUE(type(1).IsCompatibleWithModule(&module));
    EXPECT_TRUE(type(2).IsCompatibleWithModule(&module));
    EXPECT_FALSE(type(3).IsCompatibleWithModule(&module)); // the pipe's type does not count
    EXPECT_TRUE(type(3).IsCompatibleWithModule(nullptr));

    EXPECT_TRUE(list({ 1, 2 }).AreCompatibleWithModule(&module));
    EXPECT_FALSE(list({ 1, 3 }).AreCompatibleWithModule(&module));
    EXPECT_TRUE(list({}).AreCompatibleWithModule(&module));
    EXPECT_TRUE(list({ 3 }).AreCompatibleWithModule(nullptr));

    CJBSCablesTypes types;
    // Each call adds one entry for the typed cable and does not look for repeats, so two calls
    // give type 2 twice. The pipe, the untyped cable and the null module add nothing.
    types.AddTypesOfModule(&module);
    types.AddTypesOfModule(&module);
    types.AddTypesOfModule(nullptr);
    ASSERT_EQ(types.GetCount(), 2);
    EXPECT_EQ(types.GetAt(0), &type(2));
    EXPECT_EQ(types.GetAt(1), &type(2));
}

} // namespace
