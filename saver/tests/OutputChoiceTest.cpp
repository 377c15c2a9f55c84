/*
 * Checks OutputChoice::choose over a table of output lists and wanted names: which index it picks
 * and whether it leaves a note. It then checks the exact wording of the note when the wanted name
 * matches no output.
 */
#include "saver/wayland/OutputChoice.h"

#include <gtest/gtest.h>

namespace corvala::saver {
namespace {

TEST(OutputChoiceTest, TakesTheNamedOutputElseTheLargest)
{
    // Two outputs tie at 2560x1440, so the cases can tell the first of equals (index 1) from a
    // named equal (index 2).
    const std::vector<OutputSummary> laptopAndMonitor{
        {"eDP-1", 1920, 1080}, {"DP-1", 2560, 1440}, {"DP-2", 2560, 1440}};
    const struct {
        const char* what;
        std::vector<OutputSummary> outputs;
        std::string wanted;
        int index;
        // True when the choice is expected to explain itself in a non-empty note; -1 in index
        // means no output was picked.
        bool noted;
    } cases[] = {
        {"the largest, the first of equals", laptopAndMonitor, "", 1, false},
        {"the one named, though smaller", laptopAndMonitor, "eDP-1", 0, false},
        {"the one named, of equals", laptopAndMonitor, "DP-2", 2, false},
        {"a name no output has: the largest, and why", laptopAndMonitor, "HDMI-A-1", 1, true},
        {"names are matched whole", laptopAndMonitor, "DP", 1, true},
        {"outputs the compositor names not", {{"", 800, 600}, {"", 1024, 768}}, "", 1, false},
        {"an output with no mode yet is still one", {{"HEADLESS-1", 0, 0}}, "", 0, false},
        {"no output at all", {}, "DP-1", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OutputChoice choice = OutputChoice::choose(c.outputs, c.wanted);
        EXPECT_EQ(choice.index, c.index);
        EXPECT_EQ(!choice.note.empty(), c.noted) << choice.note;
    }
    EXPECT_EQ(OutputChoice::choose(laptopAndMonitor, "HDMI-A-1").note,
              "no output is named HDMI-A-1 (the outputs are eDP-1, DP-1, DP-2); the show plays on the largest");
}

} // namespace
} // namespace corvala::saver
