// Rules of what a user meets in the windows: where the choosers open, what the
// Styles pane says of a project without a style, what the wizard preselects, the
// Delay dialog's range, what the Timing page says of values it cannot show, and
// where a drag scrolls the thumbnails.
#include "app/gui/rules/ChooserStartFolder.h"
#include "app/gui/rules/DelayEntry.h"
#include "app/gui/rules/DragAutoScroll.h"
#include "app/gui/rules/StyleNotices.h"
#include "app/gui/rules/TimingRange.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvala::gui {
namespace {

TEST(ChooserStartFolderTest, TheUsersFoldersUntilOneWasChosen)
{
    const ChooserPlaces all{"/usr/share/corvala", "/home/u/Pictures", "/home/u/Music", "/home/u/Documents", "/home/u"};
    const ChooserPlaces none{"/usr/share/corvala", "", "", "", "/home/u"};
    using K = ChooserFolder;
    const struct {
        K kind;
        const char* remembered;
        bool exists;
        const ChooserPlaces& places;
        const char* expected;
    } cases[] = {
        // The settings start at the program's own data folder, with or without "/".
        {K::Pictures, "/usr/share/corvala/", true, all, "/home/u/Pictures"},
        {K::Music, "/usr/share/corvala", true, all, "/home/u/Music"},
        {K::Projects, "/usr/share/corvala/", true, all, "/home/u/Documents"},
        {K::Pictures, "/usr/share/corvala/help/", true, all, "/home/u/Pictures"},
        {K::Pictures, "", false, all, "/home/u/Pictures"},
        // Without the desktop's folders, home.
        {K::Pictures, "/usr/share/corvala/", true, none, "/home/u"},
        {K::Music, "", false, none, "/home/u"},
        {K::Projects, "/usr/share/corvala/", true, none, "/home/u"},
        // A folder the user chose, while it exists; a folder beside the data folder
        // whose name merely begins the same is the user's too.
        {K::Pictures, "/media/card/DCIM/", true, all, "/media/card/DCIM/"},
        {K::Music, "/usr/share/corvala-music/", true, all, "/usr/share/corvala-music/"},
        {K::Projects, "/home/u/shows/", true, none, "/home/u/shows/"},
        {K::Pictures, "/media/card/DCIM/", false, all, "/home/u/Pictures"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooserStartFolder(c.kind, c.remembered, c.exists, c.places), c.expected)
            << static_cast<int>(c.kind) << " " << c.remembered;
    }
}

TEST(StyleNoticesTest, CustomValuesLineAndWizardPreselection)
{
    EXPECT_EQ(style_notices::customValuesLine(-1),
              QStringLiteral("Custom settings \u2014 choose a style to replace them"));
    EXPECT_EQ(style_notices::customValuesLine(0), QString());
    EXPECT_EQ(style_notices::customValuesLine(12), QString());

    const struct {
        int matching;
        bool newProject;
        int preselected;
    } cases[] = {
        {5, false, 5},   // the style the project holds: Finish changes nothing
        {5, true, 5},    // a new project that holds a style already
        {-1, true, 0},   // a new project's defaults: the first built-in style
        {-1, false, -1}, // the user's own values are kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(style_notices::wizardPreselection(c.matching, c.newProject), c.preselected)
            << c.matching << " " << c.newProject;
    }
}

TEST(StyleNoticesTest, AFailedSaveNamesTheStyleTheFileAndTheReason)
{
    EXPECT_EQ(style_notices::saveFailedText("Beach", "/home/u/styles/qst00001.qst", "No space left on device"),
              "The style 'Beach' could not be saved to /home/u/styles/qst00001.qst: No space left on device.\n\n"
              "Its changes last only until Corvala ends.");
    EXPECT_EQ(style_notices::saveFailedText("Beach", "", "the styles folder could not be made"),
              "The style 'Beach' could not be saved: the styles folder could not be made.\n\n"
              "Its changes last only until Corvala ends.");
}

TEST(DelayEntryTest, OnlyLengthsOfZeroToTenMinutesPass)
{
    for (const long long ok : {0LL, 1LL, 600LL}) {
        EXPECT_EQ(delay_entry::rangeMessage(ok), QString()) << ok;
    }
    for (const long long refused : {-1LL, 601LL, 700LL, 999999LL}) {
        EXPECT_EQ(delay_entry::rangeMessage(refused),
                  QStringLiteral("Please enter a whole number of seconds from 0 to 600."))
            << refused;
    }
}

TEST(TimingRangeTest, ValuesThePageCannotShowAreNamedAsTheShowUsesThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString last = QStringLiteral("The show uses these values as they are until they are changed on this page.");
    const struct {
        float in, stay, out, interval;
        int group;
        timing_range::ShowTiming shown;
        QStringList lines; // without the closing line
    } cases[] = {
        {2, 2, 2, 4, 1, {2, 2, 2, 4, 1}, {}},
        {20, 20, 20, 60, 9, {20, 20, 20, 60, 9}, {}}, // a full bar is still on the page
        {30,
         30,
         15,
         4,
         3,
         {30, 30, 15, 4, 3},
         {"The times on screen add up to 75.0 seconds, more than the bar's minute."}},
        {2,
         90,
         2,
         4,
         1,
         {2, 90, 2, 4, 1},
         {"Stationary lasts 90.0 seconds; the bar shows at most 60.0.",
          "The times on screen add up to 94.0 seconds, more than the bar's minute."}},
        // The compiler's own limits: an hour at most, damaged times 0, groups of one at least.
        {5000,
         nan,
         -3,
         4,
         0,
         {3600, 0, 0, 4, 1},
         {"Transition In lasts 3600.0 seconds; the bar shows at most 60.0.",
          "The times on screen add up to 3600.0 seconds, more than the bar's minute."}},
        {2, 2, 2, 0, 1, {2, 2, 2, 0, 1}, {"The appearance interval is 0: every group comes on screen at once."}},
        {2,
         2,
         2,
         0.02f,
         1,
         {2, 2, 2, 0.02f, 1},
         {"The appearance interval is 0.02 seconds, shorter than the 0.05 this page sets."}},
        {2, 2, 2, 0.05f, 1, {2, 2, 2, 0.05f, 1}, {}},
        {2, 2, 2, 90, 1, {2, 2, 2, 90, 1}, {"The appearance interval is 90.0 seconds; the bar shows at most 60.0."}},
        {2, 2, 2, 4, 20, {2, 2, 2, 4, 20}, {"20 images come each interval, more than this page offers."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(c.in)
                         .arg(c.stay)
                         .arg(c.out)
                         .arg(c.interval)
                         .arg(c.group)
                         .toStdString());
        const timing_range::ShowTiming shown = timing_range::showTiming(c.in, c.stay, c.out, c.interval, c.group);
        EXPECT_EQ(shown.in, c.shown.in);
        EXPECT_EQ(shown.stay, c.shown.stay);
        EXPECT_EQ(shown.out, c.shown.out);
        EXPECT_EQ(shown.interval, c.shown.interval);
        EXPECT_EQ(shown.group, c.shown.group);
        QStringList expected = c.lines;
        if (!expected.isEmpty()) {
            expected << last;
        }
        EXPECT_EQ(timing_range::outOfRangeNote(shown), expected.join(QLatin1Char('\n')));
    }
}

TEST(DragAutoScrollTest, FromFivePixelsInsideToTenOutsideAnEdge)
{
    const struct {
        int y;
        bool above, below;
        int step;
    } cases[] = {
        {0, true, true, -1},  {4, true, true, -1},   {5, true, true, 0},   {-10, true, true, -1}, {-11, true, true, 0},
        {2, false, true, 0},  {195, true, true, 0},  {196, true, true, 1}, {200, true, true, 1},  {210, true, true, 1},
        {211, true, true, 0}, {205, true, false, 0}, {100, true, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drag_scroll::step(c.y, 200, c.above, c.below), c.step) << c.y << " " << c.above << c.below;
    }
}

} // namespace
} // namespace corvala::gui
