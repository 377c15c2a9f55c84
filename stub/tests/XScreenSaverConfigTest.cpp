/*
 * Tests the XScreenSaverConfig helpers that read and edit the text of an XScreenSaver settings
 * file. The text-only functions come first: programs() splits the backslash-continued "programs:"
 * list into entries with their disabled mark, quoted name and command. setting() reads one key,
 * and makeCurrent() adds the saver's entry once and sets mode and selected. saverCommand() is run
 * through a real shell to show that its quoting holds. A fixture with a temporary folder then
 * drives makeCurrentInFile through links, backups, permissions, missing files and paths that are
 * not regular files.
 */
#include "stub/XScreenSaverConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;

// A command whose path is already one quoted shell word. The makeCurrent cases compare lists
// against it, and the byte-for-byte test finds the added entry line by searching for it.
const std::string ourCommand = "'/home/u/.local/share/Corvala/savers/Holiday.scr' -root";

// Reduces the parsed entries to their commands, so that a whole list can be compared in one
// assertion.
std::vector<std::string> commandsOf(const std::string& text)
{
    std::vector<std::string> commands;
    for (const XScreenSaverConfig::Program& program : XScreenSaverConfig::programs(text)) {
        commands.push_back(program.command);
    }
    return commands;
}

TEST(XScreenSaverConfigTest, ReadsEntriesWithTheirMarks)
{
    // Each entry ends with a literal "\n" followed by a continuation backslash. A leading "-"
    // marks an entry as off, "GL:" and a quoted string come before the command, and the last
    // entry's first line ends in a bare backslash, so its next line joins the same command.
    const std::string text = "programs:\t\\\n"
                             "\t\tmaze -root \\n\\\n"
                             "  -\t\tqix -root -solid \\n\\\n"
                             "  GL: \t\t\"Fancy (GL)\"  fancygl -root \\n\\\n"
                             "\t\tlong -a \\\n"
                             "\t\t -b \\n\n"
                             "mode: random\n";
    const auto programs = XScreenSaverConfig::programs(text);
    ASSERT_EQ(programs.size(), 4u);
    EXPECT_EQ(programs[0].command, "maze -root");
    EXPECT_FALSE(programs[1].enabled);
    EXPECT_EQ(programs[1].command, "qix -root -solid");
    EXPECT_TRUE(programs[2].enabled);
    EXPECT_EQ(programs[2].name, "Fancy (GL)");
    EXPECT_EQ(programs[2].command, "fancygl -root");
    EXPECT_EQ(programs[3].command, "long -a \t\t -b"); // continued without a "\n": one entry
    EXPECT_EQ(XScreenSaverConfig::setting(text, "mode"), "random");
    // A key that is absent gives nullopt rather than an empty string.
    EXPECT_EQ(XScreenSaverConfig::setting(text, "selected"), std::nullopt);
}

TEST(XScreenSaverConfigTest, MakeCurrentRegistersOnceAndSelectsTheEntry)
{
    // Each case gives the commands the list must hold after the call and the expected "selected"
    // value; what labels any failure.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> commands; // the list afterwards
        std::string selected;
    };
    // The saver goes first in a new or grown list. Where it is already listed, as in "already
    // registered further down", the list is left in its order and selected becomes "1", the
    // entry's zero-based position.
    const Case cases[] = {
        {"empty file", "", {ourCommand}, "0"},
        {"settings without a list, no final newline", "timeout: 0:10:00", {ourCommand}, "0"},
        {"list on its own lines",
         "mode: random\nprograms:\t\\\n\t\tmaze -root \\n\\\n\t\tqix -root \\n\n\nselected: 1\n",
         {ourCommand, "maze -root", "qix -root"},
         "0"},
        {"first entry on the key's line",
         "programs: maze -root \\n\\\n  qix -root \\n\n",
         {ourCommand, "maze -root", "qix -root"},
         "0"},
        {"key alone without entries", "programs:\nmode: blank\n", {ourCommand}, "0"},
        {"already registered further down",
         "programs: \\\n  maze -root \\n\\\n  -  \"Holiday\"  " + ourCommand + " \\n\\\n  qix -root \\n\n",
         {"maze -root", ourCommand, "qix -root"},
         "1"},
        {"list ended by a dangling continuation", "timeout: 1 \\", {ourCommand}, "0"},
    };
    for (const Case& c : cases) {
        const std::string once = XScreenSaverConfig::makeCurrent(c.text, "Holiday", ourCommand);
        EXPECT_EQ(commandsOf(once), c.commands) << c.what << "\n" << once;
        EXPECT_EQ(XScreenSaverConfig::setting(once, "mode"), "one") << c.what;
        EXPECT_EQ(XScreenSaverConfig::setting(once, "selected"), c.selected) << c.what;
        // A second call must return the text unchanged, byte for byte, so installing twice adds no
        // duplicate entry and changes nothing else.
        EXPECT_EQ(XScreenSaverConfig::makeCurrent(once, "Holiday", ourCommand), once) << c.what;
    }
}

TEST(XScreenSaverConfigTest, EveryOtherLineIsKeptByteForByte)
{
    // The lines include a value continued onto a second line, a list ended by a blank line, and
    // comment lines that contain a colon, so the rewrite must not take these for settings.
    const std::vector<std::string> before = {
        "# XScreenSaver Preferences File",
        "",
        "timeout:\t0:10:00",
        "mode:\t\trandom",
        "selected:\t3",
        "textLiteral:\tHello \\",
        "\tand more  ",
        "programs:\t\t\t\t\t\t\t      \\",
        "\t\t\t\tmaze -root\t\t\t\t    \\n\\",
        "  -\t\t\t\tqix -root\t\t\t\t    \\n\\",
        "",
        "! an old-style comment: with a colon",
        "pointerHysteresis:\t10",
        "",
    };
    std::string text;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Joins with newlines between the elements only; since the last element is empty, the text
        // still ends in a newline.
        text += before[i] + (i + 1 < before.size() ? "\n" : "");
    }
    // The name holds a quote, a backslash and a newline to show that none of them can break out of
    // the quoted name.
    const std::string after = XScreenSaverConfig::makeCurrent(text, "Ho\"li\\day\n", ourCommand);
    std::vector<std::string> kept, added;
    std::size_t start = 0;
    // Splits on newlines, keeping the piece after the last newline, which is empty when the text
    // ends in one; the loop stops once find gives npos.
    for (std::size_t end = after.find('\n'); start <= after.size(); end = after.find('\n', start)) {
        const std::string line = after.substr(start, end == std::string::npos ? std::string::npos : end - start);
        (line == "mode:\t\tone" || line == "selected:\t\t0" || line.find(ourCommand) != std::string::npos ? added
                                                                                                          : kept)
            .push_back(line);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    std::vector<std::string> expected = before;
    // Drops "mode:\t\trandom" and "selected:\t3" (positions 3 and 4), which are replaced in place;
    // every other line must come back unchanged and in order.
    expected.erase(expected.begin() + 3, expected.begin() + 5);
    EXPECT_EQ(kept, expected);
    // The three added lines are mode, selected and the entry, in file order, so the entry line is
    // last.
    ASSERT_EQ(added.size(), 3u);
    // The name cannot end or escape its quotes.
    EXPECT_EQ(added[2], "  \"Holiday\"  " + ourCommand + " \\n\\");
}

TEST(XScreenSaverConfigTest, SaverCommandSurvivesTheShell)
{
    // A plain path, then one with a space, an apostrophe, $, backticks, double quotes and a glob,
    // then one whose backslashes look like escapes.
    const std::string paths[] = {"/home/u/savers/Holiday.scr", "/home/u/my savers/It's $HOME `id` \"x\" *.scr",
                                 "/home/a\\nb\\\\c\\/x.scr"};
    for (const std::string& path : paths) {
        const auto command = XScreenSaverConfig::saverCommand(path);
        ASSERT_TRUE(command);
        // The shell must see the path as one word, unchanged, followed by -root.
        const std::string shell = "printf '%s|' " + *command;
        FILE* pipe = ::popen(shell.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char block[512];
        // Reads until fread gives 0, at the end of the output or on an error.
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
            out.append(block, got);
        }
        ::pclose(pipe);
        // "path|-root|" means two words: the exact path, then -root.
        EXPECT_EQ(out, path + "|-root|");
    }
    // A plain path stays bare: XScreenSaver's settings window takes the first word
    // for the program and lists a quoted one as not installed.
    EXPECT_EQ(XScreenSaverConfig::saverCommand(paths[0]), paths[0] + " -root");
    // A newline or an escape control character in the path is refused with an empty result instead
    // of a command.
    EXPECT_FALSE(XScreenSaverConfig::saverCommand("/home/u/a\nb.scr"));
    EXPECT_FALSE(XScreenSaverConfig::saverCommand("/home/u/a\x1b.scr"));
}

// A backslash in the path is doubled in the list, so that "\n" in a folder name
// does not end the entry there; reading the list gives the command back.
TEST(XScreenSaverConfigTest, BackslashesAreDoubledInTheListAndReadBackSingle)
{
    // In C++ source this is /home/a\new\\x\/Holiday.scr: single and double backslashes, one of
    // them before n.
    const std::string path = "/home/a\\new\\\\x\\/Holiday.scr";
    const std::string command = *XScreenSaverConfig::saverCommand(path);
    // The existing entry's doubled backslashes must read back as single ones, as checked for
    // programs[2].
    const std::string text = XScreenSaverConfig::makeCurrent(
        "programs: \\\n  maze -root \\n\\\n  \"A\\\\B\" a\\\\b -root \\n\n", "Holiday", command);
    // Each backslash of the quoted command shows up doubled in the file text.
    EXPECT_NE(text.find("'/home/a\\\\new\\\\\\\\x\\\\/Holiday.scr' -root \\n"), std::string::npos) << text;
    const auto programs = XScreenSaverConfig::programs(text);
    // The saver first, then maze, then the "A\B" entry.
    ASSERT_EQ(programs.size(), 3u);
    EXPECT_EQ(programs[0].command, command);
    EXPECT_EQ(programs[2].command, "a\\b -root");
    // Registered once: the entry is found again under its listed form.
    EXPECT_EQ(XScreenSaverConfig::makeCurrent(text, "Holiday", command), text);
}

// Gives each test a fresh temporary folder named after the process id, first clearing anything an
// earlier run left there, and removes it afterwards.
class XScreenSaverFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("xss-test-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    static std::string readAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the file as raw bytes; a missing file reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
};

// The settings file is reached through a link, as when it lives in a folder of dotfiles.
TEST_F(XScreenSaverFileTest, RewriteKeepsABackupTheModeAndALinkedFile)
{
    const std::string original = "mode: random\nprograms: \\\n  maze -root \\n\n";
    const fs::path real = m_dir / "dotfiles" / "xscreensaver";
    fs::create_directories(real.parent_path());
    std::ofstream(real, std::ios::binary) << original;
    ::chmod(real.c_str(), 0600);
    const fs::path link = m_dir / ".xscreensaver";
    fs::create_symlink(real, link);
    const std::string saver = "/home/u/savers/Holiday.scr";

    // The file is rewritten through the link.
    ASSERT_TRUE(XScreenSaverConfig::makeCurrentInFile(link.string(), "Holiday", saver));
    // The link is still a link, so the rewrite went to its target rather than replacing the link
    // with a plain file.
    EXPECT_TRUE(fs::is_symlink(link));
    const std::string once = readAll(real);
    EXPECT_EQ(commandsOf(once), (std::vector<std::string>{saver + " -root", "maze -root"}));
    // The backup sits beside the real file and holds the text as it was before the first change.
    EXPECT_EQ(readAll(real.string() + ".bak"), original);
    // The rewritten file keeps its owner-only read and write mode.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // The second call changes nothing. The final count of four entries is the dotfiles folder, the
    // file, its backup and the link, so no temporary file is left behind.
    ASSERT_TRUE(XScreenSaverConfig::makeCurrentInFile(link.string(), "Holiday", saver));
    EXPECT_EQ(readAll(real), once);
    EXPECT_EQ(readAll(real.string() + ".bak"), original); // an unchanged file is not rewritten
    // Nothing but the file, its backup and the link.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(m_dir), fs::recursive_directory_iterator()), 4);
}

TEST_F(XScreenSaverFileTest, MissingFileIsCreatedSmall)
{
    const fs::path path = m_dir / ".xscreensaver";
    // No settings file exists yet; the call creates one holding just the saver's entry.
    ASSERT_TRUE(XScreenSaverConfig::makeCurrentInFile(path.string(), "Holiday", "/s/Holiday.scr"));
    const std::string text = readAll(path);
    EXPECT_EQ(commandsOf(text), std::vector<std::string>{"/s/Holiday.scr -root"});
    EXPECT_EQ(XScreenSaverConfig::setting(text, "selected"), "0");
    // With no earlier file there is nothing to back up. A file whose parent folder is missing is
    // refused and not created.
    EXPECT_FALSE(fs::exists(m_dir / ".xscreensaver.bak"));
    EXPECT_FALSE(
        XScreenSaverConfig::makeCurrentInFile((m_dir / "no" / ".xscreensaver").string(), "Holiday", "/s/Holiday.scr"));
}

} // namespace
} // namespace corvala::stub

namespace corvala::stub {
namespace {

// A settings file that is not a file is refused at once and left alone.
TEST_F(XScreenSaverFileTest, ASettingsFileThatIsNoFileIsRefusedWithoutBlocking)
{
    // A named pipe: opening it to read would wait for a writer, so the call must refuse it instead
    // of blocking.
    const fs::path pipe = m_dir / "pipe" / ".xscreensaver";
    fs::create_directories(pipe.parent_path());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = m_dir / "folder" / ".xscreensaver";
    // A folder that carries the settings file's name.
    fs::create_directories(folder);
    for (const fs::path& path : {pipe, folder}) {
        EXPECT_FALSE(XScreenSaverConfig::makeCurrentInFile(path.string(), "Holiday", "/s/Holiday.scr")) << path;
        // Neither path is replaced by a regular file, and no backup is made.
        EXPECT_FALSE(fs::is_regular_file(path)) << path;
        EXPECT_FALSE(fs::exists(path.string() + ".bak")) << path;
    }
}

} // namespace
} // namespace corvala::stub
