/*
 * Holds the main window's command and toolbar tables as compile-time arrays and answers lookups
 * into them. Each command row gives its menu text, shortcut, bar and label, plus an optional
 * toggle, target and tip. Each bar row gives its title, the command that shows and hides it, and
 * its button style. Dock toggles target their own command ids (145 and 131), and the status-bar
 * row has no target. The spans and pointers handed out refer to the static arrays, so they stay
 * valid for the whole run.
 */
#include "app/gui/rules/CommandTable.h"

#include <algorithm>

namespace corvala::gui {

namespace {

using enum Availability;

// The three Add commands show the Shift keys that trigger them (Alt+F opens the File menu). Single keys and
// Shift+letters act only outside text inputs (see ShortcutScope).
// clang-format off
constexpr CommandRow Commands[] = {
    // id     menu text                          keys         bar               label               availability
    {211,   "Project Wizard...",               "",          Bar::Project,     "Wizard",           Ready},
    {57600, "&New Project",                     "Ctrl+N",    Bar::Project,     "New",              Ready},
    {57601, "&Open Project...",                 "Ctrl+O",    Bar::Project,     "Open",             Ready},
    {57603, "&Save Project",                    "Ctrl+S",    Bar::Project,     "Save",             Ready},
    {175,   "Performance",                  "",          Bar::Project,     "Performance",      Ready},
    {139,   "Synchronize with Folders",        "",          Bar::Image,       "Synchronize",      Ready},
    {140,   "Remove Selected Images...",       "Del",       Bar::Image,       "Remove",           Ready},
    {148,   "Delete Selected Image Files...",  "Shift+Del", Bar::Image,       "Delete",           Ready},
    {312,   "Thumb Size",                      "",          Bar::Image,       "Thumb Size",       Ready},
    {57664, "&About Corvala!...",               "",          Bar::Logo,        "About Corvala!",   Ready},
    {235,   "Add Image...",                    "Shift+I",   Bar::Insert,      "Add Image",        Ready},
    {242,   "Add Folder...",                   "Shift+F",   Bar::Insert,      "Add Image Folder", Ready},
    {241,   "Add Audio...",                    "Shift+A",   Bar::Insert,      "Add Audio",        Ready},
    {145,   "Project Contents",                "",          Bar::ViewOptions, "Project Contents", Ready, Toggle::Dock, 145},
    {131,   "Styles",                          "",          Bar::ViewOptions, "Styles",           Ready, Toggle::Dock, 131},
    {177,   "Sort",                             "",          Bar::Sort,        "Sort images",      Ready},
    {198,   "Play",                            "",          Bar::Preview,     "Play",             Ready},
    {199,   "Stop",                            "",          Bar::Preview,     "Stop",             Ready},
    {156,   "Run In &Window",                   "Alt+W",     Bar::Preview,     "Run In Window",    Ready},
    {157,   "&Run Full Screen",                 "Alt+R",     Bar::Preview,     "Run Full Screen",  Ready},
    {250,   "Viewport Controls",               "",          Bar::Viewport,    "Viewport Controls",Ready},
    {251,   "Reset Viewport",                  "",          Bar::Viewport,    "Reset Viewport",   Ready},

    {57604, "Save Project &As...",              "",          Bar::None, "", Ready},
    {315,   "Export Show...",                  "Alt+E",     Bar::None, "", Ready, Toggle::None, 0,
     "Export a stand-alone show, such as a screen saver or CVM file."},
    {57616, "Recent Projects",                  "",          Bar::None, "", Ready},
    {57665, "E&xit",                            "",          Bar::None, "", Ready},
    {130,   "&Project",                         "",          Bar::None, "", Ready, Toggle::Bar, 256},
    {195,   "&Image",                           "",          Bar::None, "", Ready, Toggle::Bar, 257},
    {289,   "I&nsert",                          "",          Bar::None, "", Ready, Toggle::Bar, 288},
    {279,   "&Sort",                            "",          Bar::None, "", Ready, Toggle::Bar, 277},
    {191,   "&View Options",                    "",          Bar::None, "", Ready, Toggle::Bar, 260},
    {112,   "P&review",                         "",          Bar::None, "", Ready, Toggle::Bar, 258},
    {254,   "View&port",                        "",          Bar::None, "", Ready, Toggle::Bar, 259},
    {59393, "&Status Bar",                      "",          Bar::None, "", Ready, Toggle::StatusBar},
    {147,   "Options...",                      "",          Bar::None, "", Ready},
    {141,   "Select All Images",               "Ctrl+A",    Bar::None, "", Ready},
    {138,   "Sort Images...",                  "",          Bar::None, "", Ready},
    {137,   "Properties...",                   "",          Bar::None, "", Ready},
    {109,   "Small",                           "",          Bar::None, "", Ready},
    {110,   "Medium",                          "",          Bar::None, "", Ready},
    {111,   "Large",                           "",          Bar::None, "", Ready},
    {247,   "Contents...",                     "F1",        Bar::None, "", Ready},
    {57666, "Index...",                        "",          Bar::None, "", Ready},
    {249,   "Search...",                       "",          Bar::None, "", Ready},
    {318,   "User's Guide (PDF)...",           "",          Bar::None, "", Ready},
    {298,   "Tip of the Day...",               "",          Bar::None, "", Ready},
};

// Each bar's toggleCommand is the id of a Commands row with Toggle::Bar whose target is that bar's
// enum value. For example, Project's 130 names the "&Project" row targeting 256, which is
// Bar::Project. Changing one table means changing the other, and the logo bar has 0 and no toggle
// row.
constexpr BarRow Bars[] = {
    {Bar::Project,     "Project",      130, ButtonStyle::TextUnderIcon},
    {Bar::Image,       "Image",        195, ButtonStyle::TextUnderIcon},
    {Bar::Logo,        "Corvala!",     0,   ButtonStyle::IconOnly},
    {Bar::Insert,      "Insert",       289, ButtonStyle::IconOnly},
    {Bar::ViewOptions, "View Options", 191, ButtonStyle::IconOnly},
    {Bar::Sort,        "Sort",         279, ButtonStyle::IconOnly},
    {Bar::Preview,     "Preview",      112, ButtonStyle::IconOnly},
    {Bar::Viewport,    "Viewport",     254, ButtonStyle::IconOnly},
};
// clang-format on

} // namespace

// A view over the static array itself, so its order is the declaration order above and nothing is
// copied.
std::span<const CommandRow> commandTable()
{
    return Commands;
}

// Bars are listed in docking order, and every bar but Project and Image shows its buttons as icons
// only.
std::span<const BarRow> barTable()
{
    return Bars;
}

// Returns the first row with the id, found by a linear scan, or null. Ids named in cmd but absent
// from the table, such as SortKeyList (180), give null.
const CommandRow* findCommand(int id)
{
    const auto* it =
        std::find_if(std::begin(Commands), std::end(Commands), [id](const CommandRow& r) { return r.id == id; });
    return it == std::end(Commands) ? nullptr : it;
}

// Bar::None has no row, so asking for it gives null.
const BarRow* findBar(Bar bar)
{
    const auto* it = std::find_if(std::begin(Bars), std::end(Bars), [bar](const BarRow& r) { return r.bar == bar; });
    return it == std::end(Bars) ? nullptr : it;
}

// Maps the three Thumb Size menu commands to 50, 100 and 200 pixels. Any other id, ThumbSize
// itself included, gives 0.
int thumbSizeOfCommand(int id)
{
    switch (id) {
    case cmd::ThumbSmall:
        return 50;
    case cmd::ThumbMedium:
        return 100;
    case cmd::ThumbLarge:
        return 200;
    default:
        return 0;
    }
}

} // namespace corvala::gui
