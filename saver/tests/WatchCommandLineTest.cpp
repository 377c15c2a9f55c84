/*
 * Checks WatchCommandLine: requested spots watch mode with one dash or two, and parse reads the
 * idle delay (300 unless given, accepted from 1 to 7200), once, output and check, setting a
 * non-empty error for a missing value, a delay out of range, not a plain number or too long, or an
 * unknown argument.
 */
#include "saver/watch/WatchCommandLine.h"

#include <gtest/gtest.h>

namespace corvala::saver {
namespace {

TEST(WatchCommandLineTest, ReadsTheDelayOnceOutputAndCheckAndRefusesTheRest)
{
    const struct {
        std::vector<std::string> args;
        int idle;
        bool once;
        bool refused;
        // Cases that leave these out expect no output and no check.
        std::string output = {};
        bool check = false;
    } cases[] = {
        {{"--watch"}, 300, false, false},
        {{"--watch", "--idle", "10", "--once"}, 10, true, false},
        {{"-once", "-watch", "-idle", "7200"}, 7200, true, false},
        {{"--watch", "--idle", "1"}, 1, false, false},
        {{"--watch", "--idle"}, 300, false, true},
        {{"--watch", "--idle", "0"}, 300, false, true},
        {{"--watch", "--idle", "7201"}, 300, false, true},
        {{"--watch", "--idle", "5s"}, 300, false, true},
        {{"--watch", "--idle", "99999999999999999999"}, 300, false, true},
        {{"--watch", "-root"}, 300, false, true},
        {{"--watch", "--output", "DP-2", "--idle", "20"}, 20, false, false, "DP-2"},
        {{"--watch", "--output"}, 300, false, true},
        {{"--watch", "--check"}, 300, false, false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_TRUE(WatchCommandLine::requested(c.args));
        const WatchCommandLine line = WatchCommandLine::parse(c.args);
        EXPECT_EQ(!line.error.empty(), c.refused) << line.error;
        // A refused case checks only that an error was set.
        if (!c.refused) {
            EXPECT_EQ(line.idleSeconds, c.idle);
            EXPECT_EQ(line.once, c.once);
            EXPECT_EQ(line.output, c.output);
            EXPECT_EQ(line.check, c.check);
        }
    }
    // Arguments without a watch word do not request watch mode.
    EXPECT_FALSE(WatchCommandLine::requested({"/s"}));
    EXPECT_FALSE(WatchCommandLine::requested({"-root", "--preview"}));
}

} // namespace
} // namespace corvala::saver
