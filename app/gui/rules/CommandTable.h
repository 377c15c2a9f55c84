#pragma once

#include <span>
#include <string_view>

namespace corvala::gui {

// The toolbars of the main window, by the system's bar ids.
enum class Bar {
    None = 0,
    Project = 256,
    Image = 257,
    Logo = 287,
    Insert = 288,
    ViewOptions = 260,
    Sort = 277,
    Preview = 258,
    Viewport = 259
};

// Commands whose windows arrive later are shown from the start, disabled, so the
// menus and bars keep their places as the program grows.
enum class Availability { Ready, Later };

// What a command does to the frame itself, when it does something generic.
enum class Toggle { None, Bar, Dock, StatusBar };

// One command of the main window: the menu text (with its mnemonic), the key that
// really triggers it, the bar that carries it and its label there.
struct CommandRow {
    int id;
    std::string_view text;
    std::string_view shortcut; // QKeySequence's portable text, empty for none
    Bar bar;
    std::string_view label; // the button's text or tool tip
    Availability availability;
    Toggle toggle = Toggle::None;
    int target = 0; // the bar or dock a toggle shows and hides
    std::string_view tip = {};
};

// A toolbar: its title (also its entry in the Toolbars menu) and how its buttons look.
enum class ButtonStyle { IconOnly, TextUnderIcon };

struct BarRow {
    Bar bar;
    std::string_view title;
    int toggleCommand; // 0: the bar cannot be hidden
    ButtonStyle style;
};

// Every command, bars' buttons in the order they appear on their bar.
std::span<const CommandRow> commandTable();
// Every toolbar, in the order they are docked.
std::span<const BarRow> barTable();
// Null for an id not in the table.
const CommandRow* findCommand(int id);
const BarRow* findBar(Bar bar);

// Command ids used by name in the program.
namespace cmd {
inline constexpr int NewProject = 57600;
inline constexpr int OpenProject = 57601;
inline constexpr int SaveProject = 57603;
inline constexpr int SaveProjectAs = 57604;
inline constexpr int ExportShow = 315;
inline constexpr int AddImage = 235;
inline constexpr int AddFolder = 242;
inline constexpr int AddAudio = 241;
inline constexpr int RecentProjects = 57616;
inline constexpr int Exit = 57665;
inline constexpr int ProjectContents = 145;
inline constexpr int Styles = 131;
inline constexpr int ViewportControls = 250;
inline constexpr int ResetViewport = 251;
inline constexpr int StatusBar = 59393;
inline constexpr int Options = 147;
inline constexpr int ProjectWizard = 211;
inline constexpr int Synchronize = 139;
inline constexpr int SelectAll = 141;
inline constexpr int RemoveSelected = 140;
inline constexpr int DeleteSelected = 148;
inline constexpr int SortImages = 138;
inline constexpr int Properties = 137;
inline constexpr int Performance = 175;
inline constexpr int SortNow = 177;
inline constexpr int SortKeyList = 180;
inline constexpr int SortOrderList = 179;
inline constexpr int ThumbSize = 312;
inline constexpr int ThumbSmall = 109;
inline constexpr int ThumbMedium = 110;
inline constexpr int ThumbLarge = 111;
inline constexpr int Play = 198;
inline constexpr int Stop = 199;
inline constexpr int RunInWindow = 156;
inline constexpr int RunFullScreen = 157;
inline constexpr int HelpContents = 247;
inline constexpr int HelpIndex = 57666;
inline constexpr int HelpSearch = 249;
inline constexpr int UsersGuide = 318;
inline constexpr int TipOfTheDay = 298;
inline constexpr int About = 57664;
} // namespace cmd

// The thumbnail sizes of the Thumb Size menu, in pixels.
int thumbSizeOfCommand(int id);

} // namespace corvala::gui
