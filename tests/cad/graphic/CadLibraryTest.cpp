#include "cad/graphic/CadLibrary.h"
#include "cad/text/RFontRegistry.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

TEST(CadLibrary, StartUpRegistersFontsAndShutDownForgetsThem)
{
    const QString fonts = programFolder() + "fonts";
    ASSERT_TRUE(QDir().mkpath(fonts));
    QFile font(fonts + "/Drawing.cxf");
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
    font.close();

    InitCadLibrary();
    const auto names = RFontRegistry::GetFontNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "drawing"), names.end());
    ShutdownCadLibrary();
    EXPECT_TRUE(RFontRegistry::GetFontNames().empty());
    EXPECT_EQ(RFontRegistry::GetFont("drawing"), nullptr);
}

} // namespace
