#include "app/gui/rules/MenuTable.h"

#include "app/gui/rules/CommandTable.h"

namespace corvala::gui {

namespace {

using namespace cmd;
using menu::Separator;

// Only File and Show are the design's own titles. The others must not take E, W or
// R as their mnemonic: Alt+E, Alt+W and Alt+R are commands.
constexpr int FileEntries[] = {NewProject, OpenProject, SaveProject,    SaveProjectAs, Separator,
                               ExportShow, Separator,   RecentProjects, Separator,     Exit};
constexpr int ProjectEntries[] = {ProjectWizard,  Properties, Separator,   AddImage,  AddFolder,
                                  AddAudio,       Separator,  Synchronize, SelectAll, RemoveSelected,
                                  DeleteSelected, Separator,  SortImages};
constexpr int ViewEntries[] = {menu::ToolbarsSubmenu, StatusBar,     Separator, ProjectContents,        Styles,
                               ViewportControls,      ResetViewport, Separator, menu::ThumbSizeSubmenu, Options};
constexpr int ShowEntries[] = {Play, Stop, Separator, RunInWindow, RunFullScreen, Separator, ExportShow};
constexpr int HelpEntries[] = {HelpContents, HelpIndex,   HelpSearch, UsersGuide,
                               Separator,    TipOfTheDay, Separator,  About};

constexpr MenuRow Menus[] = {
    {"&File", FileEntries}, {"&Project", ProjectEntries}, {"&View", ViewEntries},
    {"&Show", ShowEntries}, {"&Help", HelpEntries},
};

} // namespace

std::span<const MenuRow> menuTable()
{
    return Menus;
}

} // namespace corvala::gui
