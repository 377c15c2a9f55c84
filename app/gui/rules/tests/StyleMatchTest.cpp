#include "app/gui/rules/StyleMatch.h"
#include "app/styles/ShowStylesDb.h"

#include <gtest/gtest.h>

namespace corvala::gui {
namespace {

class StyleMatch : public ::testing::Test {
protected:
    void SetUp() override { app::ShowStylesDb::init(std::string()); }
    void TearDown() override { app::ShowStylesDb::shutdown(); }
};

// The Styles pane marks the style a new or opened project already holds; each
// built-in style must be found as itself, and values of the project's own as none.
TEST_F(StyleMatch, EveryStyleIsFoundByItsOwnValuesAndOwnValuesByNone)
{
    ASSERT_EQ(app::ShowStylesDb::getNumStyles(), 44);
    for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
        compiler::AutoShowParams::Info info;
        app::ShowStylesDb::getStyle(i)->copyTo(info);
        EXPECT_EQ(matchingStyleIndex(info), i) << app::ShowStylesDb::getStyle(i)->getName();

        info.onStageDuration += 0.25f;
        EXPECT_EQ(matchingStyleIndex(info), -1) << app::ShowStylesDb::getStyle(i)->getName();
    }
}

} // namespace
} // namespace corvala::gui
