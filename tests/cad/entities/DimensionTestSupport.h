#ifndef KVX_TESTS_CAD_ENTITIES_DIMENSIONTESTSUPPORT_H
#define KVX_TESTS_CAD_ENTITIES_DIMENSIONTESTSUPPORT_H

// Fixtures of the dimension tests: dimension data as the importer builds it, a drawing
// document with its default dimension variables, and the shipped fonts in a fresh program
// folder, so that labels lay out with real glyphs.

#include "cad/ShippedFonts.h"
#include "cad/document/RDocument.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/entities/RDimensionData.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RTriangle.h"
#include "cad/variant/RVariant.h"
#include "support/TempKvxHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// Dimension data without a document: `definitionPoint`, the text position automatic, the
/// user text `text`.
inline RDimensionData DimensionBase(const RVector& definitionPoint, const std::string& text = "")
{
    return RDimensionData(definitionPoint, RVector::Invalid, 1, 4, 2, 1.0, text, "standard", 0);
}

inline std::string Point(const RVector& v)
{
    char text[64];
    const auto clean = [](double x) { return std::fabs(x) < 5e-10 ? 0.0 : x; };
    std::snprintf(text, sizeof text, "(%.4g,%.4g)", clean(v.GetX()), clean(v.GetY()));
    return text;
}

/// "line (x,y)(x,y)", "triangle (tip)(corner)(corner)" or "arc ..." for each shape, joined by
/// blanks.
inline std::string Describe(const RShapeList& shapes)
{
    std::string text;
    for (const auto& shape : shapes) {
        if (!text.empty())
            text += ' ';
        if (const auto* line = dynamic_cast<const RLine*>(shape.get()))
            text += "line " + Point(line->StartPoint()) + Point(line->EndPoint());
        else if (const auto* triangle = dynamic_cast<const RTriangle*>(shape.get()))
            text += "triangle " + Point(triangle->GetCorner(0)) + Point(triangle->GetCorner(1))
                + Point(triangle->GetCorner(2));
        else
            text += "other";
    }
    return text;
}

inline void ExpectPoint(const RVector& actual, double x, double y, const std::string& what)
{
    EXPECT_TRUE(actual.IsValid()) << what;
    EXPECT_NEAR(actual.GetX(), x, 1e-9) << what;
    EXPECT_NEAR(actual.GetY(), y, 1e-9) << what;
}

/// A drawing document with its default content, in a program folder that holds the shipped
/// fonts.
class DimensionTest : public ::testing::Test {
protected:
    DimensionTest()
        : document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>())
    {
        InstallShippedFonts(m_home.path());
        document.Init();
    }
    ~DimensionTest() override { RFontRegistry::Clear(); }

    void SetVariable(int key, const RVariant& value) { document.SetKnownVariable(key, value); }

    TempKvxHome m_home;
    RDocument document;
};

#endif
