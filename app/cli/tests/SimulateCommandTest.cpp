/*
 * Runs the simulate command and checks the JSON lines it prints. The first line describes the
 * stage, viewport, margins and actors, and every following line is one frame with its done flag
 * and the actors on stage. The tests cover a full Morpher run, the default stage, the end of a
 * show that does not repeat, rejected arguments and an unknown style.
 */
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>

namespace corvala::cli {
namespace {

TEST(SimulateCommandTest, PrintsTheStageThenOneLinePerFrame)
{
    const CliRun run = runCli({"simulate", "--style", "Morpher", "--picture", "800x600", "--picture", "640x480",
                               "--frames", "600", "--seed", "1", "--stage", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err;
    // 600 frame lines plus the header line make 601.
    ASSERT_EQ(run.out.size(), 601u);
    // 1024 x 768, margin 0; Morpher fits pictures inside the margins.
    EXPECT_EQ(run.out[0], "{\"stage\":[1024,768],\"viewport\":[0,0,1024,768],\"margins\":[0,0,0,0],"
                          "\"actors\":[[0,800,600,1],[1,640,480,1]]}");
    // Morpher: fade in over 2 s at 50 frames per second: the first picture is on
    // stage from frame 1 at opacity 0, centred.
    EXPECT_EQ(run.out[1], "{\"frame\":1,\"done\":false,\"onstage\":[[0,512,384,1,1,0]]}");
    // An rfind at position 0 is a prefix test, so only the start of the last frame line is
    // checked.
    EXPECT_EQ(run.out[600].rfind("{\"frame\":600,\"done\":false,", 0), 0u) << run.out[600];
}

// Without --stage the stage is the display's size; without a display (as every
// test runs) it is 1920 x 1080, a 16:9 screen.
TEST(SimulateCommandTest, TheDefaultStageIsSixteenByNine)
{
    // With --frames 0 only the header line is printed.
    const CliRun run = runCli({"simulate", "--picture", "10x10", "--frames", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.size(), 1u);
    EXPECT_EQ(run.out[0].rfind("{\"stage\":[1920,1080],\"viewport\":[0,0,1920,1080],", 0), 0u) << run.out[0];
}

TEST(SimulateCommandTest, AShowThatDoesNotRepeatReportsItsEnd)
{
    const CliRun run =
        runCli({"simulate", "--style", "Slide Show", "--picture", "10x10", "--repeat", "0", "--fps", "10", "--frames",
                "25", "--stage", "100x100", "--margin", "5", "--viewport", "0,0,5000,10000"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out[0], "{\"stage\":[100,100],\"viewport\":[0,0,50,100],\"margins\":[5,5,5,5],"
                          "\"actors\":[[0,10,10,1]]}");
    // Slide Show: appears at once, stays 2 s (20 frames), leaves.
    EXPECT_EQ(run.out[20], "{\"frame\":20,\"done\":false,\"onstage\":[[0,25,50,1,1,100]]}");
    // With --repeat 0 the show ends once its single picture leaves: done turns true and nothing is
    // on stage.
    EXPECT_EQ(run.out[21], "{\"frame\":21,\"done\":true,\"onstage\":[]}");
}

TEST(SimulateCommandTest, WrongArgumentsGiveOneLineAndStatusTwo)
{
    // Each case has a value out of range or not a number, a missing value, a malformed size or
    // viewport, an unknown option, a stray word or an unknown command.
    const std::vector<std::vector<std::string>> cases = {
        {"simulate", "--fps", "5"},
        {"simulate", "--fps", "abc"},
        {"simulate", "--picture", "0x3"},
        {"simulate", "--picture", "12"},
        {"simulate", "--frames"},
        {"simulate", "--viewport", "1,2,3"},
        {"simulate", "--viewport", "1,2,3,20000"},
        {"simulate", "--repeat", "2"},
        {"simulate", "--bogus"},
        {"simulate", "stray"},
        {"nosuchcommand"},
    };
    for (const auto& args : cases) {
        const CliRun run = runCli(args);
        std::string joined;
        for (const auto& a : args) {
            joined += a + " ";
        }
        EXPECT_EQ(run.status, 2) << joined;
        EXPECT_TRUE(run.out.empty()) << joined;
        EXPECT_FALSE(run.err.empty()) << joined;
        // The one-line rule is checked only for simulate; the unknown command's message may span
        // several lines.
        if (args[0] == "simulate") {
            // The only newline is the last character, so the message is exactly one line.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << joined << ": " << run.err;
        }
    }
}

TEST(SimulateCommandTest, AnUnknownStyleListsTheKnownOnes)
{
    // The error names both the unknown style and known styles.
    const CliRun run = runCli({"simulate", "--style", "No Such Style", "--picture", "10x10"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("No Such Style"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Morpher"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Dueling diagonals"), std::string::npos) << run.err;
}

} // namespace
} // namespace corvala::cli
