/*
 * Checks the pure rules behind the Styles pane. They cover the case-insensitive stable sort of
 * style names, the names and question offered for new and changed styles, and the row chosen after
 * a delete. They also cover the two view buttons, which may never hide both views. SegmentBarModel
 * is checked last: its timing bar moves hundredths between the two segments beside the dragged
 * boundary.
 */
#include "app/gui/rules/StylesPaneRules.h"
#include "app/gui/rules/SegmentBarModel.h"

#include <gtest/gtest.h>

namespace corvala::gui {
namespace {

using namespace styles_pane;

TEST(StylesPaneRules, TheListIsSortedIgnoringCaseAndStable)
{
    const QStringList names{"Slide Show", "pulsar", "Copy of Slide Show", "Pulsar", "a new style"};
    // The result is indexes into names; "pulsar" (1) and "Pulsar" (3) tie when case is ignored, so
    // they keep their original order.
    EXPECT_EQ(sortedOrder(names), (std::vector<int>{4, 2, 1, 3, 0}));
}

TEST(StylesPaneRules, NamesQuestionsAndTheRowAfterADelete)
{
    const QString selected = QStringLiteral("Slide Show");
    EXPECT_EQ(newStyleName(nullptr).toStdString(), "A new style");
    EXPECT_EQ(newStyleName(&selected).toStdString(), "Copy of Slide Show");
    EXPECT_EQ(leaveQuestion(selected).toStdString(), "Save changes to 'Slide Show'?");
    // A row still within the remaining count stays selected.
    EXPECT_EQ(rowAfterDelete(3, 10), 3);
    EXPECT_EQ(rowAfterDelete(10, 10), 0); // the last row went: the first
    EXPECT_EQ(rowAfterDelete(0, 0), -1);
}

TEST(StylesPaneRules, TheViewButtonsNeverHideTheLastView)
{
    const Views both{true, true};
    const Views list{true, false};
    const Views details{false, true};
    // From both views, each button hides the other view. A button that would leave nothing shown
    // is disabled, and its function returns the views unchanged; for example, from the list alone
    // showStyles gives the list again.
    const struct {
        Views from;
        Views afterStyles, afterDetails;
        bool stylesEnabled, detailsEnabled;
    } cases[] = {
        {both, list, details, true, true},
        {list, list, both, false, true},
        {details, both, details, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showStyles(c.from), c.afterStyles);
        EXPECT_EQ(showDetails(c.from), c.afterDetails);
        EXPECT_EQ(showStylesEnabled(c.from), c.stylesEnabled);
        EXPECT_EQ(showDetailsEnabled(c.from), c.detailsEnabled);
    }
}

// The timing bars: a drag moves hundredths between the two segments beside the
// boundary; the others and the sum of a minute stay.
TEST(SegmentBarModel, ADragMovesValueBetweenNeighboursOnly)
{
    SegmentBarModel model;
    for (const int v : {600, 600, 600, 4200}) {
        model.addSegment(v, 0);
    }
    model.bar().setLength(600); // 10 hundredths a pixel; boundaries at 60, 120, 180
    // Totals the four values, which every drag must leave at 6000.
    const auto sum = [&model] {
        int total = 0;
        for (const int v : model.values()) {
            total += v;
        }
        return total;
    };
    // Pressing 60 takes boundary 0. Dragging to 40 gives segment 0 40 pixels, so 400, and segment
    // 1 the 80 up to 120, so 800. Dragging to 150 passes 120 and empties segment 1, and -50 clamps
    // to 0. Moving back to 60 restores 600 and 600.
    const struct {
        int to;
        int in, stay;
    } moves[] = {{40, 400, 800}, {150, 1200, 0}, {-50, 0, 1200}, {60, 600, 600}};
    ASSERT_TRUE(model.press(60));
    for (const auto& m : moves) {
        ASSERT_TRUE(model.dragTo(m.to));
        // A share of the bar times its sum may fall a hundredth short.
        EXPECT_NEAR(model.value(0), m.in, 1) << m.to;
        EXPECT_NEAR(model.value(1), m.stay, 1) << m.to;
        EXPECT_EQ(model.value(2), 600) << m.to;
        EXPECT_EQ(model.value(3), 4200) << m.to;
        EXPECT_EQ(sum(), 6000) << m.to;
    }
    // Release returns the boundary that was dragged, and later drags fail until the next press.
    EXPECT_EQ(model.release(), 0);
    EXPECT_FALSE(model.dragTo(200));

    model.setValues({600, 600, 600, 4200});
    ASSERT_TRUE(model.press(180)); // out and rest
    // Boundary 2 at 180 is dragged past the end and clamped at 600, so segment 2 takes 600 + 4200
    // = 4800 and the last segment drops to 0.
    ASSERT_TRUE(model.dragTo(700));
    EXPECT_EQ(model.values(), (std::vector<int>{600, 600, 4800, 0}));
}

} // namespace
} // namespace corvala::gui
