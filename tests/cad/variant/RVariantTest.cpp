/*
 * Fixes how a variant holding an int, double, bool, text, vector or nothing converts, compares and
 * shares its data. The equality table is best read beside the conversion table, because the
 * conversion that a mixed pair follows depends on the two kinds. A failed conversion shows in an
 * ok flag or a false return, while misuse by the caller is also reported to InternalCheck and read
 * back through a Capture.
 */
#include "cad/variant/RVariant.h"

#include "support/CommaLocale.h"
#include "cad/shapes/RVector.h"
#include "cad/variant/RColor.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Callers pass temporaries that are gone when the variant is read, so it has to hold a vector of
// its own and not this address. The last argument must be false: with true the result is Invalid
// and a failure is reported.
RVariant vectorVariant(const RVector& v)
{
    return RVariant(RVariant::Vector, &v, false);
}

TEST(RVariant, ConversionsBetweenTheKinds)
{
    // An ok flag of true does not mean that the value fitted: AsInt reports true for abc (0) and
    // for 1e400 (INT_MIN), where AsDouble reports false. Reading a text stops at the first
    // character that cannot continue the number, so 0x10 gives 0 and .5e gives 0.5. As a bool, the
    // texts 0 and false are false, but False and the empty text are true.
    const struct {
        const char* name;
        RVariant value;
        bool asBool;
        int asInt;
        bool intOk;
        double asDouble;
        bool doubleOk;
        std::string asString;
    } cases[] = {
        { "int 5", RVariant(5), true, 5, true, 5.0, true, "5" },
        { "int -12", RVariant(-12), true, -12, true, -12.0, true, "-12" },
        { "int 0", RVariant(0), false, 0, true, 0.0, true, "0" },
        { "double 2.999", RVariant(2.999), true, 2, true, 2.999, true, "3.00" },
        { "double -2.999", RVariant(-2.999), true, -2, true, -2.999, true, "-3.00" },
        { "double 1e10", RVariant(1e10), true, INT_MIN, true, 1e10, true, "10000000000.00" },
        { "bool true", RVariant(true), true, 1, true, 1.0, true, "true" },
        { "bool false", RVariant(false), false, 0, true, 0.0, true, "false" },
        { "text 12.7abc", RVariant("12.7abc"), true, 12, true, 12.7, true, "12.7abc" },
        { "text abc", RVariant("abc"), true, 0, true, 0.0, false, "abc" },
        { "text empty", RVariant(""), true, 0, true, 0.0, false, "" },
        { "text 0", RVariant("0"), false, 0, true, 0.0, true, "0" },
        { "text false", RVariant("false"), false, 0, true, 0.0, false, "false" },
        { "text False", RVariant("False"), true, 0, true, 0.0, false, "False" },
        { "text  -3e2x", RVariant(" \t-3e2x"), true, -300, true, -300.0, true, " \t-3e2x" },
        { "text .5e", RVariant(".5e"), true, 0, true, 0.5, true, ".5e" },
        { "text 0x10", RVariant("0x10"), true, 0, true, 0.0, true, "0x10" },
        { "text inf", RVariant("inf"), true, 0, true, 0.0, false, "inf" },
        { "text 1e400", RVariant("1e400"), true, INT_MIN, true, 0.0, false, "1e400" },
        { "vector", vectorVariant(RVector(1, 2)), false, 0, false, 0.0, false, "" },
        { "invalid", RVariant(), false, 0, false, 0.0, false, "" },
    };
    for (const auto& c : cases) {
        // Starting from the opposite of the expected flag exposes a call that leaves the flag
        // unwritten.
        bool intOk = !c.intOk;
        bool doubleOk = !c.doubleOk;
        EXPECT_EQ(c.value.AsBool(), c.asBool) << c.name;
        EXPECT_EQ(c.value.AsInt(&intOk), c.asInt) << c.name;
        EXPECT_EQ(intOk, c.intOk) << c.name;
        EXPECT_DOUBLE_EQ(c.value.AsDouble(&doubleOk), c.asDouble) << c.name;
        EXPECT_EQ(doubleOk, c.doubleOk) << c.name;
        EXPECT_EQ(c.value.AsString(), c.asString) << c.name;
    }
    // NaN has no row above because it would fail the AsDouble comparison even against itself.
    EXPECT_TRUE(RVariant(kNaN).AsBool());
    EXPECT_EQ(RVariant(kNaN).AsInt(), INT_MIN);
}

TEST(RVariant, NumbersAndTextsIgnoreTheProcessLocale)
{
    const CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(RVariant(2.5).AsString(), "2.50");
    EXPECT_DOUBLE_EQ(RVariant("2.5").AsDouble(), 2.5);
    // The point is the decimal sign whatever the locale, so reading ends at the comma.
    EXPECT_EQ(RVariant("2,5").AsDouble(), 2.0);
}

TEST(RVariant, TypesAndConvertibility)
{
    const RVariant vector = vectorVariant(RVector(1, 2, 3));
    EXPECT_EQ(vector.GetTypeId(), RVariant::Vector);
    EXPECT_EQ(vector.GetUserType(), 25);
    EXPECT_TRUE(static_cast<const RVector*>(vector.DataPointer())->Equals(RVector(1, 2, 3)));
    EXPECT_EQ(RVariant().GetTypeId(), RVariant::Invalid);
    EXPECT_EQ(RVariant("x").GetTypeId(), RVariant::String);
    EXPECT_EQ(RVariant(1.0).GetTypeId(), RVariant::Double);
    EXPECT_EQ(RVariant::TypeIdOfInt(), 2);
    EXPECT_EQ(RVariant::TypeIdOfDouble(), 6);
    EXPECT_EQ(RVariant::TypeIdOfColor(), 0);

    // A target of UserType or above is answered with true even from an Invalid value, yet
    // ConvertInto refuses UserType in the next test, so true is no promise of success.
    const struct {
        RVariant value;
        int target;
        bool expected;
    } cases[] = {
        { RVariant(1), RVariant::String, true },
        { RVariant("1"), RVariant::Bool, true },
        { RVariant(true), RVariant::Double, true },
        { RVariant(1), RVariant::Int, true },
        { vector, RVariant::String, false },
        { vector, RVariant::Vector, true },
        { RVariant(1), RVariant::Vector, false },
        { RVariant(1), RVariant::Invalid, false },
        { RVariant(), RVariant::Int, false },
        { RVariant(), RVariant::UserType, true },
        { RVariant(1), RVariant::UserType + 7, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.CanConvertTo(c.target), c.expected)
            << c.value.GetTypeId() << " to " << c.target;
}

TEST(RVariant, ConvertIntoFillsABufferOfTheTargetType)
{
    // The buffer must be of the type that the target names: a std::string for String, a double for
    // Double. A failed conversion leaves it as it was, which the -1 shows.
    std::string text;
    EXPECT_TRUE(RVariant(42).ConvertInto(RVariant::String, &text));
    EXPECT_EQ(text, "42");
    double number = -1;
    EXPECT_FALSE(RVariant("abc").ConvertInto(RVariant::Double, &number));
    EXPECT_EQ(number, -1);
    EXPECT_FALSE(RVariant(1).ConvertInto(RVariant::UserType, &number));

    // A target equal to the variant's own type and a null buffer count as misuse: both return
    // false and leave a report here.
    const InternalCheck::Capture capture;
    int same = 0;
    EXPECT_FALSE(RVariant(1).ConvertInto(RVariant::Int, &same));
    EXPECT_FALSE(RVariant(1).ConvertInto(RVariant::Double, nullptr));
    EXPECT_EQ(capture.failures().size(), 2u);
}

TEST(RVariant, Equality)
{
    // An int and a double compare with a small tolerance: next to 1 a gap of 1e-13 passes and
    // 1e-11 does not, while next to 0 even 1e-300 differs. Two doubles get no tolerance. A double
    // meets a text in its written form, and 2.5 is written 2.50, so the text 2.5 does not match.
    // The int 0 equals abc, which converts to 0, but not the empty text, although that converts to
    // 0 as well.
    const struct {
        const char* name;
        RVariant a, b;
        bool equal;
    } cases[] = {
        { "int 3, double 3", RVariant(3), RVariant(3.0), true },
        { "doubles are exact", RVariant(1.0), RVariant(1.0 + 1e-13), false },
        { "int against near double", RVariant(1), RVariant(1.0 + 1e-13), true },
        { "near double against int", RVariant(1.0 + 1e-13), RVariant(1), true },
        { "int against farther double", RVariant(1), RVariant(1.0 + 1e-11), false },
        { "0 equals only 0", RVariant(0), RVariant(1e-300), false },
        { "bool true, int 1", RVariant(true), RVariant(1), false },
        { "bool true, double 1", RVariant(true), RVariant(1.0), true },
        { "text 5, int 5", RVariant("5"), RVariant(5), true },
        { "int 5, text 5", RVariant(5), RVariant("5"), true },
        { "int 0, text abc", RVariant(0), RVariant("abc"), true },
        { "int 0, empty text", RVariant(0), RVariant(""), false },
        { "text 2.50, double 2.5", RVariant("2.50"), RVariant(2.5), true },
        { "text 2.5, double 2.5", RVariant("2.5"), RVariant(2.5), false },
        { "bool, text false", RVariant(false), RVariant("false"), true },
        { "invalid, invalid", RVariant(), RVariant(), false },
        { "text, invalid", RVariant("x"), RVariant(), false },
        { "text, vector", RVariant("1"), vectorVariant(RVector(1, 0)), false },
        { "vector, text", vectorVariant(RVector(1, 0)), RVariant("1"), false },
        { "equal vectors", vectorVariant(RVector(1, 2)), vectorVariant(RVector(1, 2)), true },
        { "other vectors", vectorVariant(RVector(1, 2)), vectorVariant(RVector(2, 1)), false },
        { "equal texts", RVariant("abc"), RVariant(std::string("abc")), true },
        { "NaN", RVariant(kNaN), RVariant(kNaN), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
}

TEST(RVariant, CopiesShareTextsAndVectors)
{
    auto original = std::make_unique<RVariant>("shared text");
    const RVariant copy = *original;
    // Equal pointers prove that the copy shares the text; destroying the first owner then shows
    // that the share keeps it alive.
    EXPECT_EQ(copy.DataPointer(), original->DataPointer());
    original.reset();
    EXPECT_EQ(copy.AsString(), "shared text");

    RVariant assigned(7);
    assigned = copy;
    EXPECT_EQ(assigned.AsString(), "shared text");
    const RVariant& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.AsString(), "shared text");
}

TEST(RVariant, MisusedConstructorAndColoursGiveDefaults)
{
    const RVector point(1, 2);
    const InternalCheck::Capture capture;
    EXPECT_EQ(RVariant(RVariant::Vector, &point, true).GetTypeId(), RVariant::Invalid);
    // The count is read before the UserType line, so it covers only the failure for the true flag.
    EXPECT_EQ(capture.failures().size(), 1u);
    EXPECT_EQ(RVariant(RVariant::UserType, &point, false).GetTypeId(), RVariant::Invalid);

    // These kinds give the default colour; even the text Red is not looked up by name.
    for (const RVariant& value : { RVariant(), RVariant(3), RVariant("Red") }) {
        const RColor colour = value.AsColor();
        EXPECT_EQ(colour, RColor());
        EXPECT_EQ(colour.GetMode(), RColor::Fixed);
    }
}

} // namespace
