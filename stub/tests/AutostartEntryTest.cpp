#include "stub/AutostartEntry.h"

#include "base/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;

std::string execLine(const std::string& text)
{
    const std::size_t at = text.find("\nExec=");
    return at == std::string::npos ? std::string() : text.substr(at + 6, text.find('\n', at + 1) - at - 6);
}

// Exec follows the desktop entry rules: a plain path stays bare, one with a
// reserved character is quoted with '"', '`', '$' and '\' escaped, "%" is
// doubled, and the string value doubles every backslash once more.
TEST(AutostartEntryTest, ExecRunsTheSaverInWatchModeWhateverItsPath)
{
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/home/u/.local/share/Corvala/savers/Holiday.scr",
         "/home/u/.local/share/Corvala/savers/Holiday.scr --watch --idle 300"},
        {"/home/my u/Holiday.scr", "\"/home/my u/Holiday.scr\" --watch --idle 300"},
        {"/home/u/100%/a.scr", "/home/u/100%%/a.scr --watch --idle 300"},
        {"/home/u/$x`y`\"z\".scr", "\"/home/u/\\\\$x\\\\`y\\\\`\\\\\"z\\\\\".scr\" --watch --idle 300"},
        {"/home/u/a\\b.scr", "\"/home/u/a\\\\\\\\b.scr\" --watch --idle 300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(execLine(AutostartEntry::text(c.path, 300, "Holiday")), c.exec) << c.path;
    }
    // The show's name is shown only, on one line.
    const std::string text = AutostartEntry::text("/s/H.scr", 600, "Holi\nday\\");
    EXPECT_NE(text.find("\nComment=Shows Holiday\\\\ when"), std::string::npos) << text;
    EXPECT_NE(text.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos);
    EXPECT_EQ(execLine(text), "/s/H.scr --watch --idle 600");
}

TEST(AutostartEntryTest, WrittenUnderTheConfigFolderAndRemoved)
{
    const base::TempFolder root;
    const fs::path config = fs::path(root.path()) / "config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(AutostartEntry::path(), (config / "autostart" / "corvala-saver.desktop").string());
    ASSERT_TRUE(AutostartEntry::write("/s/A.scr", 300, "A"));
    ASSERT_TRUE(AutostartEntry::write("/s/B.scr", 60, "B")); // one entry: the last show installed
    std::ifstream in(AutostartEntry::path());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, AutostartEntry::text("/s/B.scr", 60, "B"));
    EXPECT_TRUE(AutostartEntry::remove());
    EXPECT_FALSE(fs::exists(AutostartEntry::path()));
    EXPECT_TRUE(AutostartEntry::remove()); // nothing left to remove is no failure
    ::unsetenv("XDG_CONFIG_HOME");
}

// What the entry's Exec runs reads back as it was written, whatever the saver's
// path and the options kept from the watcher before hold.
TEST(AutostartEntryTest, ExecReadsBackAsWritten)
{
    const struct {
        const char* path;
        std::vector<std::string> kept;
    } cases[] = {
        {"/home/u/.local/share/Corvala/savers/Holiday.scr", {}}, {"/home/my u/Holiday.scr", {"--output", "HDMI-A-1"}},
        {"/home/u/100%/a.scr", {"--output", "50% \"left\""}},    {"/home/u/$x`y`\"z\".scr", {"--once"}},
        {"/home/u/a\\b.scr", {"--output", "a\\b\tc\nd", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected{c.path, "--watch", "--idle", "300"};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        EXPECT_EQ(AutostartEntry::execWords(AutostartEntry::text(c.path, 300, "Holiday", c.kept)), expected) << c.path;
    }
}

// An entry the user edited by hand is read as the desktop reads it.
TEST(AutostartEntryTest, ExecOfAnEditedEntryIsReadAsTheDesktopReadsIt)
{
    using Words = std::vector<std::string>;
    const struct {
        const char* text;
        std::optional<Words> words;
    } cases[] = {
        {"[Desktop Entry]\nExec = /s/H.scr  --watch\t--idle 60 --output DP-1\n",
         Words{"/s/H.scr", "--watch", "--idle", "60", "--output", "DP-1"}},
        // Field codes stand for files the session would add: left out.
        {"[Desktop Entry]\nExec=/s/H.scr %f --watch %U 100%%\n", Words{"/s/H.scr", "--watch", "100%"}},
        {"[Desktop Entry]\r\nExec[de]=/de.scr\r\nExecutable=/no\r\nExec=\"/my s/H.scr\"\\s--watch\r\n",
         Words{"/my s/H.scr", "--watch"}},
        // Only the [Desktop Entry] group's key counts.
        {"[Desktop Action x]\nExec=/other\n[Desktop Entry]\nExec=/s/H.scr\n", Words{"/s/H.scr"}},
        {"[Desktop Entry]\nName=x\n[Other]\nExec=/s/H.scr\n", std::nullopt},
        {"Exec=/s/H.scr\n", std::nullopt},
        {"[Desktop Entry]\nExec=\"/s/H.scr --watch\n", std::nullopt},
        {"[Desktop Entry]\nExec=\n", Words{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutostartEntry::execWords(c.text), c.words) << c.text;
    }
}

} // namespace
} // namespace corvala::stub
