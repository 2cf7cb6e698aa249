/*
 * Checks the object that holds a drawing's header variables: its initial values, the special rules
 * some keys follow when they are read back, and the link between the unit accessor and the
 * INSUNITS key. Each test builds its own object with a null document, so no storage is involved.
 * The reading rules are kept in a table whose rows list what is stored, in order, and what a later
 * read answers.
 */
#include "cad/document/RDocumentVariables.h"
#include "cad/document/RHeaderVariable.h"

#include <gtest/gtest.h>

namespace {

TEST(RDocumentVariables, StartsWithTheInitialValues)
{
    const RDocumentVariables variables(nullptr);
    EXPECT_EQ(variables.getCurrentLayerId(), -1);
    EXPECT_EQ(variables.getUnit(), 0);
    EXPECT_EQ(variables.getLinetypeScale(), 1.0);
    EXPECT_EQ(variables.getDimensionFont(), "");
    EXPECT_FALSE(variables.isSelected());
}

TEST(RDocumentVariables, KnownVariablesFollowTheirRules)
{
    using H = RHeaderVariable;
    struct Case {
        const char* what;
        std::vector<std::pair<int, RVariant>> stored;
        int key;
        RVariant expected; // invalid: nothing is answered
    };
    const Case cases[] = {
        { "code page before anything", {}, H::DWGCODEPAGE, RVariant("UTF8") },
        { "code page stored", { { H::DWGCODEPAGE, RVariant("ANSI_1251") } }, H::DWGCODEPAGE,
            RVariant("UTF8") },
        { "unit never set", {}, H::INSUNITS, RVariant(0) },
        { "unit set as a key", { { H::INSUNITS, RVariant(1) } }, H::INSUNITS, RVariant(1) },
        { "DIMADEC -1 reads DIMDEC", { { H::DIMADEC, RVariant(-1) }, { H::DIMDEC, RVariant(2) } },
            H::DIMADEC, RVariant(2) },
        { "DIMADEC of its own", { { H::DIMADEC, RVariant(1) }, { H::DIMDEC, RVariant(2) } },
            H::DIMADEC, RVariant(1) },
        { "DIMADEC -1 without DIMDEC", { { H::DIMADEC, RVariant(-1) } }, H::DIMADEC, RVariant() },
        { "any other key", { { H::DIMTXT, RVariant(2.5) } }, H::DIMTXT, RVariant(2.5) },
        { "absent key", {}, H::DIMTXT, RVariant() },
        { "later value wins", { { H::LTSCALE, RVariant(2.0) }, { H::LTSCALE, RVariant(3.0) } },
            H::LTSCALE, RVariant(3.0) },
    };
    for (const Case& c : cases) {
        // A fresh object per row keeps a value stored by one case from leaking into the next.
        RDocumentVariables variables(nullptr);
        for (const auto& [key, value] : c.stored)
            variables.setKnownVariable(key, value);
        const RVariant value = variables.getKnownVariable(c.key);
        // The type is compared first because an absent answer is an invalid variant, for which
        // there is no value worth comparing.
        EXPECT_EQ(value.GetTypeId(), c.expected.GetTypeId()) << c.what;
        if (c.expected.GetTypeId() != RVariant::Invalid) {
            EXPECT_TRUE(value.Equals(c.expected)) << c.what << ": " << value.AsString();
        }
    }
}

TEST(RDocumentVariables, HasKnownVariableOnlyForStoredKeysAndTheUnitFollowsInsunits)
{
    RDocumentVariables variables(nullptr);
    // Reading the code page answers UTF8 even when nothing is stored, so presence has to be asked
    // for separately.
    EXPECT_FALSE(variables.hasKnownVariable(RHeaderVariable::DWGCODEPAGE));
    EXPECT_FALSE(variables.hasKnownVariable(RHeaderVariable::INSUNITS));
    variables.setKnownVariable(RHeaderVariable::DWGCODEPAGE, RVariant("ANSI_1251"));
    EXPECT_TRUE(variables.hasKnownVariable(RHeaderVariable::DWGCODEPAGE));

    // The value is stored as text, yet getUnit answers the number 4, so it is converted on the
    // way.
    variables.setKnownVariable(RHeaderVariable::INSUNITS, RVariant("4"));
    EXPECT_EQ(variables.getUnit(), 4);
    variables.setUnit(1);
    EXPECT_EQ(variables.getKnownVariable(RHeaderVariable::INSUNITS).AsInt(), 1);
}

} // namespace
