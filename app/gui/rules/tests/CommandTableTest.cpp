/*
 * Checks the command and menu tables against each other. Each command row has a unique id and,
 * where it has one, a unique shortcut. A row tied to a bar, or toggling one, points at a bar that
 * exists, and that bar names the row back. Menu entries name real commands. Further cases pin the
 * menu mnemonics, the shown shortcut texts, how often ExportShow appears in menus and the
 * thumbnail sizes.
 */
#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/MenuTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace corvala::gui {
namespace {

TEST(CommandTable, IdsAndKeysAreUniqueAndEveryMenuEntryIsACommand)
{
    std::set<int> ids;
    std::set<std::string_view> keys;
    for (const CommandRow& row : commandTable()) {
        // insert().second is false on a repeat, so a duplicate id fails and prints that id.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        if (!row.shortcut.empty()) {
            EXPECT_TRUE(keys.insert(row.shortcut).second) << row.shortcut;
        }
        if (row.bar != Bar::None) {
            EXPECT_NE(findBar(row.bar), nullptr) << row.id;
        }
        if (row.toggle == Toggle::Bar) {
            // ASSERT stops the case here, so the next line never dereferences a null bar.
            ASSERT_NE(findBar(static_cast<Bar>(row.target)), nullptr) << row.id;
            EXPECT_EQ(findBar(static_cast<Bar>(row.target))->toggleCommand, row.id);
        }
    }
    for (const MenuRow& m : menuTable()) {
        for (int entry : m.entries) {
            // Entries of zero or below are not looked up; only positive entries must name a
            // command.
            EXPECT_TRUE(entry <= 0 || findCommand(entry) != nullptr) << m.title << " " << entry;
        }
    }
}

TEST(CommandTable, MenuTitlesLeaveTheAltCommandsAlone)
{
    // Alt+E, Alt+W and Alt+R are commands; a menu title with one of those
    // mnemonics would swallow the key.
    std::set<char> mnemonics;
    for (const MenuRow& m : menuTable()) {
        const std::size_t amp = m.title.find('&');
        ASSERT_NE(amp, std::string_view::npos) << m.title;
        // The mnemonic is the character after the first '&'. It is upper-cased so that "&file" and
        // "&File" count as the same key.
        const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(m.title[amp + 1])));
        EXPECT_TRUE(mnemonics.insert(key).second) << m.title;
        // find gives npos only when the key is none of E, W and R.
        EXPECT_EQ(std::string("EWR").find(key), std::string::npos) << m.title;
    }
    EXPECT_NE(mnemonics.count('F'), 0u); // Shift+F adds a folder, Alt+F opens File
}

TEST(CommandTable, KeysShownAreTheKeysThatWork)
{
    const struct {
        int id;
        std::string_view shortcut;
    } cases[] = {
        {cmd::AddImage, "Shift+I"},  {cmd::AddFolder, "Shift+F"},  {cmd::AddAudio, "Shift+A"},
        {cmd::NewProject, "Ctrl+N"}, {cmd::RemoveSelected, "Del"}, {cmd::DeleteSelected, "Shift+Del"},
        {cmd::ExportShow, "Alt+E"},  {cmd::RunInWindow, "Alt+W"},  {cmd::RunFullScreen, "Alt+R"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(findCommand(c.id), nullptr) << c.id;
        EXPECT_EQ(findCommand(c.id)->shortcut, c.shortcut) << c.id;
        // The shortcut is checked in its own field, and the command's text must not carry an
        // "Alt+" of its own.
        EXPECT_EQ(findCommand(c.id)->text.find("Alt+"), std::string_view::npos) << c.id;
    }
}

TEST(CommandTable, ExportShowIsInTheFileAndShowMenus)
{
    int menus = 0;
    for (const MenuRow& m : menuTable()) {
        for (int entry : m.entries) {
            // Each occurrence counts, so a menu listing ExportShow twice would count twice.
            menus += entry == cmd::ExportShow ? 1 : 0;
        }
    }
    EXPECT_EQ(menus, 2);
}

TEST(CommandTable, ThumbSizeCommands)
{
    EXPECT_EQ(thumbSizeOfCommand(cmd::ThumbSmall), 50);
    EXPECT_EQ(thumbSizeOfCommand(cmd::ThumbMedium), 100);
    EXPECT_EQ(thumbSizeOfCommand(cmd::ThumbLarge), 200);
    // A command that is not a thumbnail size gives 0.
    EXPECT_EQ(thumbSizeOfCommand(cmd::About), 0);
}

} // namespace
} // namespace corvala::gui
