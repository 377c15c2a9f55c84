#include "stub/WatchCommand.h"

#include <gtest/gtest.h>

namespace corvala::stub {
namespace {

using Words = std::vector<std::string>;

// The words a replacing watcher is started with: the new delay, then every
// option the one before had besides its delay, in their order.
TEST(WatchCommandTest, AReplacingWatcherKeepsEveryOptionButTheDelay)
{
    const struct {
        Words before;
        int newIdleSeconds;
        Words restart;
        int idleBefore;
    } cases[] = {
        {{"--watch", "--idle", "300"}, 60, {"--watch", "--idle", "60"}, 300},
        {{"--watch", "--idle", "300", "--output", "HDMI-A-1"},
         60,
         {"--watch", "--idle", "60", "--output", "HDMI-A-1"},
         300},
        {{"--output", "DP-2", "--watch", "--once", "--idle", "900"},
         120,
         {"--watch", "--idle", "120", "--output", "DP-2", "--once"},
         900},
        // One dash works as well as two; an output named like an option stays its value.
        {{"-watch", "-idle", "45", "-output", "--idle"}, 30, {"--watch", "--idle", "30", "-output", "--idle"}, 45},
        // A delay the player would refuse goes with its value; the default stands.
        {{"--watch", "--idle", "soon", "--output", "X"}, 600, {"--watch", "--idle", "600", "--output", "X"}, 300},
        {{"--watch", "--idle"}, 600, {"--watch", "--idle", "600"}, 300},
        {{}, 300, {"--watch", "--idle", "300"}, 300},
    };
    for (const auto& c : cases) {
        WatchCommand command = WatchCommand::fromArguments("/s/Holiday.scr", c.before, 300);
        EXPECT_EQ(command.program, "/s/Holiday.scr");
        EXPECT_EQ(command.idleSeconds, c.idleBefore) << testing::PrintToString(c.before);
        command.idleSeconds = c.newIdleSeconds;
        EXPECT_EQ(command.arguments(), c.restart) << testing::PrintToString(c.before);
    }
}

} // namespace
} // namespace corvala::stub
