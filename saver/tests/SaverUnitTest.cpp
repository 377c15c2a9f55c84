/*
 * Unit tests of the saver's parts that need no display. They cover the command-line parser with
 * and without XSCREENSAVER_WINDOW, the exit rules behind the display-change mouse filter, and the
 * building screen's lines and error texts. They also cover shows compiled from an archive onto a
 * stage, and the clean-up of private temporary folders. The archive tests write a show with
 * writeShowFile, read it back with CvmReader and run ArchiveShowCompiler to its end before
 * stepping the stage.
 */
#include "archive/CvmReader.h"
#include "base/TempFolder.h"
#include "engine/compiler/StageSetup.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "saver/ArchiveShowCompiler.h"
#include "saver/CShowSaverWnd.h"
#include "saver/DisplayChangeMouseFilter.h"
#include "saver/PrivateTempFolder.h"
#include "saver/SaverCommandLine.h"
#include "saver/SaverExitRules.h"
#include "saver/ShowActorList.h"
#include "saver/tests/ShowFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace corvala::saver {
namespace {

// Each case gives the arguments, the XSCREENSAVER_WINDOW value (null for unset), the mode and the
// window id. Ids are read as decimal or 0x hex; 0x2a, for example, gives 42.
TEST(SaverCommandLineTest, UnderstandsBothConventions)
{
    using M = SaverCommandLine;
    struct Case {
        std::vector<std::string> args;
        const char* variable;
        M::Mode mode;
        unsigned long window;
    };
    const Case cases[] = {
        {{}, nullptr, M::Configure, 0},
        {{"/s"}, nullptr, M::FullScreen, 0},
        {{"-S"}, nullptr, M::FullScreen, 0},
        {{"s"}, nullptr, M::FullScreen, 0},
        {{"/p", "1234"}, nullptr, M::Preview, 1234},
        {{"/P:77"}, nullptr, M::Preview, 77},
        {{"/l", "0x2a"}, nullptr, M::Preview, 42},
        {{"/c"}, nullptr, M::Configure, 0},
        {{"/c:99"}, nullptr, M::Configure, 0},
        {{"/a", "12"}, nullptr, M::Password, 0},
        {{"-window-id", "0x400007"}, nullptr, M::Hosted, 0x400007},
        {{"-root"}, nullptr, M::Hosted, 0},
        {{"-root"}, "0x600001", M::Hosted, 0x600001},
        {{}, "6291457", M::Hosted, 6291457},
        {{"--preview", "-window-id", "99"}, nullptr, M::Preview, 99},
        {{"--preview"}, "0x51", M::Preview, 0x51},
        {{"-window-id", "5"}, "0x51", M::Hosted, 5}, // the option wins over the variable
        {{"/s"}, "", M::FullScreen, 0},
        // Help, and XScreenSaver's hack options this player has no use for.
        {{"--help"}, nullptr, M::Help, 0},
        {{"-h"}, nullptr, M::Help, 0},
        {{"/s", "-help"}, nullptr, M::Help, 0},
        {{"--version"}, nullptr, M::Version, 0},
        {{"/s", "--version"}, nullptr, M::Version, 0},
        {{"-root", "-window", "-fps", "-install", "-visual", "0x21"}, nullptr, M::Hosted, 0},
        {{"-visual", "default", "-window-id", "7"}, nullptr, M::Hosted, 7},
        {{"--fps", "/s"}, nullptr, M::FullScreen, 0},
        {{"-window"}, nullptr, M::Configure, 0},
        {{"-install", "-fps"}, "0x51", M::Hosted, 0x51}, // nothing but ignored options: as if none
        {{"-visual"}, nullptr, M::Invalid, 0},
        // Refused: a preview without its window, ids that are not numbers, unknown words.
        {{"/p"}, nullptr, M::Invalid, 0},
        {{"/p", "abc"}, nullptr, M::Invalid, 0},
        {{"-window-id"}, nullptr, M::Invalid, 0},
        {{"-window-id", "12x"}, nullptr, M::Invalid, 0},
        {{"--preview"}, nullptr, M::Invalid, 0},
        {{"/x"}, nullptr, M::Invalid, 0},
        {{"--fullscreen"}, nullptr, M::Invalid, 0},
        // A show archive the desktop hands over, whatever the case of its extension.
        {{"/home/u/Holiday.cvm"}, nullptr, M::Archive, 0},
        {{"party.CVM"}, "0x51", M::Archive, 0},
        {{"/s.cvm"}, nullptr, M::Archive, 0},
        {{".cvm"}, nullptr, M::Invalid, 0},
        {{"show.cvm.txt"}, nullptr, M::Invalid, 0},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& a : c.args) {
            text += a + " ";
        }
        // The trace names the arguments and, when set, the variable, so a failing case can be
        // found.
        SCOPED_TRACE(text + (c.variable ? std::string("XSCREENSAVER_WINDOW=") + c.variable : std::string()));
        const SaverCommandLine line = SaverCommandLine::parse(c.args, c.variable);
        EXPECT_EQ(line.mode, c.mode) << line.error;
        // archive is set only in Archive mode, where it is the first argument as given; in every
        // other mode it must be empty.
        EXPECT_EQ(line.archive, c.mode == M::Archive ? c.args[0] : std::string());
        // An Invalid line must carry an error text; its window is not checked.
        if (c.mode == M::Invalid) {
            EXPECT_FALSE(line.error.empty());
        } else {
            EXPECT_EQ(line.window, c.window);
        }
    }
}

// The output a full-screen show plays on may be named before or after the switch
// that ends the classic parse.
TEST(SaverCommandLineTest, TakesTheOutputWhereverItStands)
{
    using M = SaverCommandLine;
    const struct {
        std::vector<std::string> args;
        M::Mode mode;
        std::string output;
    } cases[] = {
        {{"/s", "--output", "DP-1"}, M::FullScreen, "DP-1"},
        {{"--output", "HDMI-A-1", "/s"}, M::FullScreen, "HDMI-A-1"},
        {{"-output", "eDP-1", "-s"}, M::FullScreen, "eDP-1"},
        {{"/s"}, M::FullScreen, ""},
        {{"/s", "--output"}, M::Invalid, ""},
        {{"/s", "--output", ""}, M::Invalid, ""},
    };
    // PrintToString shows the argument vector in the trace, since the cases have no names.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const SaverCommandLine line = SaverCommandLine::parse(c.args, nullptr);
        EXPECT_EQ(line.mode, c.mode) << line.error;
        EXPECT_EQ(line.output, c.output);
    }
}

// Runs moves through the display-change filter and then the exit rules, the way
// the window procedure does; returns the index of the message that closed the
// saver, or -1.
int firstClosingMessage(const std::vector<SaverMessage>& messages)
{
    // A fresh filter and fresh rules on each call, with the start at (100,100). In the cases
    // below, (104,100) is 4 away and stays open, while (97,98) is 3 + 2 = 5 away and closes.
    DisplayChangeMouseFilter filter;
    SaverExitRules rules;
    rules.setStartPosition(100, 100);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const SaverMessage& m = messages[i];
        // A display change goes to the filter only, never to the rules.
        if (m.type == SaverMessage::DisplayChange) {
            filter.displayChanged();
            continue;
        }
        // Only moves pass through the filter, and a swallowed move never reaches the rules.
        if (m.type == SaverMessage::MouseMove && filter.swallowMove(m.x, m.y)) {
            continue;
        }
        if (rules.closes(m)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(SaverExitTest, InputClosesAndDisplayChangeMovesDoNot)
{
    using T = SaverMessage;
    // A display change, then sixteen moves along x from (500,400) to (515,400), the position the
    // filter then counts as settled.
    std::vector<T> afterChange{{T::DisplayChange}};
    for (int i = 0; i < 16; ++i) {
        afterChange.push_back({T::MouseMove, 500 + i, 400});
    }
    auto with = [&afterChange](std::vector<T> tail) {
        std::vector<T> all = afterChange;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    struct Case {
        const char* name;
        std::vector<T> messages;
        int closingIndex;
    };
    // Indices count every message, the display change included. In the tail cases the change is
    // index 0 and the sixteen moves are 1 to 16, so the seventeenth message is 17.
    const Case cases[] = {
        {"key", {{T::Timer}, {T::KeyDown}}, 1},
        {"button", {{T::ButtonDown}}, 0},
        {"focus lost", {{T::Paint}, {T::KillFocus}}, 1},
        {"move of 4 pixels", {{T::MouseMove, 102, 102}, {T::MouseMove, 104, 100}}, -1},
        {"move of 5 pixels", {{T::MouseMove, 102, 102}, {T::MouseMove, 97, 98}}, 1},
        {"sixteen moves after a display change", afterChange, -1},
        {"seventeenth move elsewhere", with({{T::MouseMove, 300, 300}}), 17},
        {"seventeenth move at the settled position", with({{T::MouseMove, 515, 400}}), -1},
        {"a key after the change", with({{T::KeyDown}}), 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstClosingMessage(c.messages), c.closingIndex);
    }
}

TEST(SaverExitTest, FilterKeepsSixteenBitPositionsAndCountsOnlyAfterAChange)
{
    DisplayChangeMouseFilter filter;
    // Before any display change, nothing is swallowed and no move is counted.
    EXPECT_FALSE(filter.swallowMove(10, 10));
    EXPECT_EQ(filter.getMoveCount(), 0);
    filter.displayChanged();
    for (int i = 0; i < 16; ++i) {
        // 65536 + 7 = 65543, which keeps only 7 in 16 bits.
        EXPECT_TRUE(filter.swallowMove(65536 + 7, -3)); // wraps to (7, -3) as a message carries it
    }
    EXPECT_TRUE(filter.isSettled());
    // Once settled, only a move to the settled position is still swallowed; one pixel off passes.
    EXPECT_TRUE(filter.swallowMove(7, -3));
    EXPECT_FALSE(filter.swallowMove(8, -3));
    // reset forgets the change, so even the settled position passes again.
    filter.reset();
    EXPECT_FALSE(filter.isSettled());
    EXPECT_FALSE(filter.swallowMove(7, -3));
}

TEST(SaverScreensTest, BuildingScreenTurnsItsSpinnerThroughSevenFrames)
{
    // The dot runs right and back over seven frames. Spinner values 7 to 14 repeat 0 to 7; 9, for
    // example, gives 9 % 7 = 2, [  . ].
    const char* frames[] = {"[.   ]", "[ .  ]", "[  . ]", "[   .]", "[  . ]", "[ .  ]", "[.   ]"};
    for (int spinner = 0; spinner < 15; ++spinner) {
        SCOPED_TRACE(spinner);
        const auto full = CShowSaverWnd::buildingScreenLines(false, spinner);
        // Full screen has three lines; only the first and last are checked.
        ASSERT_EQ(full.size(), 3u);
        EXPECT_EQ(full[0], "Corvala! Screen Saver Editor");
        EXPECT_EQ(full[2], std::string("Building Screen Saver ") + frames[spinner % 7]);
        // The preview has just two lines: the word and the spinner.
        const auto preview = CShowSaverWnd::buildingScreenLines(true, spinner);
        EXPECT_EQ(preview, (std::vector<std::string>{"Building", frames[spinner % 7]}));
    }
    // Codes 2 to 4 have fixed texts, 5 has some text, and 0 has none.
    EXPECT_EQ(CShowSaverWnd::errorText(2),
              "Error initializing DirectX. Corvala! requires DirectX version 8.0 or higher.");
    EXPECT_EQ(CShowSaverWnd::errorText(3), "Incompatible graphics hardware detected.");
    EXPECT_EQ(CShowSaverWnd::errorText(4), "Failed to create DirectX device.");
    EXPECT_FALSE(CShowSaverWnd::errorText(5).empty());
    EXPECT_TRUE(CShowSaverWnd::errorText(0).empty());
}

TEST(ArchiveShowTest, PlayerShowAlwaysStartsOverWithTheArchivesPictures)
{
    base::TempFolder temp;
    testing::TestShow show;
    show.pictures = {{255, 0, 0}, {0, 255, 0}};
    show.pictureWidth = 64;
    show.pictureHeight = 48;
    show.params.transInDelay = 0.1f;
    show.params.transInDuration = 0.0f;
    show.params.onStageDuration = 0.1f;
    show.params.transOutDuration = 0.0f;
    show.params.repeatShow = false; // the archive says once; a screen saver repeats anyway
    const std::string path = temp.file("show.cvm");
    ASSERT_TRUE(testing::writeShowFile(path, {}, show));

    archive::CvmReader reader;
    ASSERT_EQ(reader.open(path), archive::CvmValid);
    compiler::AutoShowParams::Info info;
    ASSERT_TRUE(reader.readParams(info));
    compiler::AutoShowParams params;
    params.setInfo(info);
    script::Stage stage;
    // The stage is set up for an 800x600 screen from the archive's parameters.
    compiler::setUpStage(stage, params, 800, 600);
    ShowActorList actors;
    // One actor per image record, in the archive's order, sized from that record.
    for (std::uint32_t i = 0; i < reader.imageCount(); ++i) {
        script::ImageActor* actor = actors.newActor();
        actor->setDimension(static_cast<int>(reader.imageRecord(i)->width),
                            static_cast<int>(reader.imageRecord(i)->height));
    }
    ArchiveShowCompiler compiler(stage, params, actors);
    EXPECT_EQ(compiler.getNumImages(), 2);
    // createImageActor returns the list's actor at that index, not a new one.
    EXPECT_EQ(compiler.createImageActor(1), actors.getAt(1));
    compiler.beginUpdateShow();
    // stepUpdateShow is called until it reports the show built; the empty loop body is intended.
    while (!compiler.stepUpdateShow()) {
    }
    // Two pictures of 0.1 s each at 50 frames per second: a cycle of 10 frames.
    // Long after a show played once, pictures still come on stage.
    bool done = false;
    int seenLate = 0;
    // 500 frames is ten seconds at 50 per second, fifty of the 10-frame cycles; frames after 400
    // are long past a single play.
    for (int frame = 0; frame < 500; ++frame) {
        // updateFrame comes first in the ||, so it runs every frame, and any frame that reports
        // the end sets done for good.
        done = stage.updateFrame(0) || done;
        if (frame > 400 && !stage.getOnStage().empty()) {
            ++seenLate;
        }
    }
    EXPECT_FALSE(done);
    EXPECT_GT(seenLate, 0);
}

// The group size comes from the archive as the style gave it, beyond the nine
// positions too: every picture of the first group is on stage at the first frame.
TEST(ArchiveShowTest, GroupsOfAnySizeStartTogether)
{
    const struct {
        int group;
        std::size_t firstFrame;
    } cases[] = {{12, 12}, {1000, 14}};
    for (const auto& c : cases) {
        base::TempFolder temp;
        testing::TestShow show;
        show.pictures.assign(14, {90, 90, 90});
        show.pictureWidth = 16;
        show.pictureHeight = 12;
        show.params.numImagesPerInterval = c.group;
        const std::string path = temp.file("show.cvm");
        ASSERT_TRUE(testing::writeShowFile(path, {}, show));

        archive::CvmReader reader;
        ASSERT_EQ(reader.open(path), archive::CvmValid);
        compiler::AutoShowParams::Info info;
        ASSERT_TRUE(reader.readParams(info));
        EXPECT_EQ(info.numImagesPerInterval, c.group);
        compiler::AutoShowParams params;
        params.setInfo(info);
        script::Stage stage;
        compiler::setUpStage(stage, params, 800, 600);
        ShowActorList actors;
        for (std::uint32_t i = 0; i < reader.imageCount(); ++i) {
            // Every actor is sized 16x12, like the pictures written.
            actors.newActor()->setDimension(16, 12);
        }
        ArchiveShowCompiler compiler(stage, params, actors);
        compiler.beginUpdateShow();
        while (!compiler.stepUpdateShow()) {
        }
        // One frame only: what is on stage after it is the first group.
        stage.updateFrame(0);
        EXPECT_EQ(stage.getOnStage().size(), c.firstFrame) << c.group;
    }
}

} // namespace
} // namespace corvala::saver

namespace corvala::saver {
namespace {

// A player killed before it could clean up leaves its folder of sound copies;
// the next player removes it, and only it: folders of running players and
// anything else in the temporary folder stay.
TEST(PrivateTempFolderTest, FoldersOfEndedPlayersAreRemovedOnTheNextStart)
{
    // TMPDIR is pointed at a fresh folder, then put back at the end as it was, or unset.
    base::TempFolder temp;
    const char* previous = std::getenv("TMPDIR");
    const std::string keptTmpdir = previous != nullptr ? previous : "";
    ::setenv("TMPDIR", temp.path().c_str(), 1);

    // A child that exits at once and is reaped leaves a process id that belongs to no running
    // process, which stands for a dead player.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string dead = temp.file("corvala-saver-" + std::to_string(ended) + "-abc123");
    // The test's parent process is running, so this folder stands for a live player.
    const std::string alive = temp.file("corvala-saver-" + std::to_string(::getppid()) + "-abc123");
    // A name with the prefix but no process id must be left alone.
    const std::string other = temp.file("corvala-saver-notes");
    for (const std::string& folder : {dead, alive, other}) {
        // Each folder gets a subfolder, so removing the dead one means removing a tree.
        std::filesystem::create_directories(folder + "/inside");
    }

    PrivateTempFolder folder;
    ASSERT_TRUE(folder.create());
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(alive));
    EXPECT_TRUE(std::filesystem::exists(other));
    // The new folder's name must start with corvala-saver-, this process's id and a dash.
    EXPECT_EQ(std::filesystem::path(folder.path())
                  .filename()
                  .string()
                  .rfind("corvala-saver-" + std::to_string(::getpid()) + "-", 0),
              0u)
        << folder.path();
    // Removes the new folder before TMPDIR is put back.
    folder.remove();

    if (previous != nullptr) {
        ::setenv("TMPDIR", keptTmpdir.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

} // namespace
} // namespace corvala::saver
