#include "app/gui/rules/OptionFields.h"
#include "app/gui/rules/RecentFileList.h"
#include "app/gui/rules/StatusTexts.h"
#include "app/gui/rules/ViewDropClassifier.h"
#include "app/gui/rules/WindowRules.h"
#include "app/project/tests/SettingsFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvala::gui {
namespace {

TEST(StatusTexts, EmptyProjectInvitesAndOthersCountOneBased)
{
    const struct {
        int count, first, last;
        std::array<const char*, 3> texts;
    } cases[] = {
        {0, 0, 0, {"Drag files or folders into Project panel to begin, or use the Project Wizard.", "", ""}},
        {6, 0, 5, {"", "Records 1 thru 6", "6 records"}},
        {1000, 40, 59, {"", "Records 41 thru 60", "1000 records"}},
    };
    for (const auto& c : cases) {
        const auto texts = statusTexts(c.count, c.first, c.last);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i], QString::fromUtf8(c.texts[i])) << c.count << " pane " << i;
        }
    }
}

// The dialog makes a check box of a flag and a spin box over the range of a number:
// a number without a range of its own would be a spin box over every DWORD, which
// an int cannot hold.
TEST(OptionFields, EachIsAFlagOrANumberWithARange)
{
    for (const OptionField& field : optionFields) {
        const app::SettingRow& row = app::settingRow(field.setting);
        if (row.kind == app::SettingKind::Flag) {
            continue;
        }
        EXPECT_EQ(row.kind, app::SettingKind::Dword) << field.objectName;
        EXPECT_LE(row.range.min, row.range.max) << field.objectName;
        EXPECT_LE(row.range.max, std::numeric_limits<int>::max()) << field.objectName;
        EXPECT_GE(row.range.min, std::numeric_limits<int>::min()) << field.objectName;
    }
}

TEST(WindowRules, BorderOfOnePercentTruncatedAndTitles)
{
    EXPECT_EQ(mainWindowRect(QRect(0, 0, 1280, 800)), QRect(QPoint(12, 8), QPoint(1267, 791)));
    EXPECT_EQ(mainWindowRect(QRect(0, 0, 1999, 1099)), QRect(QPoint(19, 10), QPoint(1979, 1088)));
    EXPECT_EQ(mainWindowTitle("Untitled"), "Untitled - Corvala!");
    EXPECT_EQ(saveChangesQuestion("trip.cpj"), "Save changes to trip.cpj?");
}

TEST(WindowRules, RunInWindowOpensOnAScreenWithSidesOfAtLeast100)
{
    const QRect left(0, 0, 1280, 800);
    const QRect right(1280, 0, 1920, 1080);
    const struct {
        script::Rect stored;
        QList<QRect> screens;
        QRect opened;
    } cases[] = {
        {{40, 40, 540, 540}, {left, right}, QRect(40, 40, 500, 500)},
        // Too small to see or grab, or on no screen (one that was unplugged):
        // 40, 40 with 500 x 500 on the main window's screen, which comes first.
        {{40, 40, 90, 60}, {left}, QRect(40, 40, 500, 500)},
        {{300, 300, 1000, 399}, {right, left}, QRect(1320, 40, 500, 500)},
        {{5000, -3000, 5400, -2700}, {left, right}, QRect(40, 40, 500, 500)},
        {{-600, 100, -100, 400}, {left}, QRect(40, 40, 500, 500)},
        // Most of it on the second screen: it moves fully onto that one.
        {{1200, 900, 1700, 1200}, {left, right}, QRect(1280, 780, 500, 300)},
        // Partly off its screen: moved fully onto it.
        {{1000, -100, 1400, 200}, {left}, QRect(880, 0, 400, 300)},
        // Larger than its screen: shrunk to the screen, never below the smallest side.
        {{0, 0, 3000, 3000}, {left}, QRect(0, 0, 1280, 800)},
        {{10, 10, 400, 400}, {QRect(0, 0, 80, 60)}, QRect(0, 0, 100, 100)},
        // No screen known: the sides alone.
        {{-50, -50, 0, 50}, {}, QRect(40, 40, 500, 500)},
        {{-50, -50, 150, 150}, {}, QRect(-50, -50, 200, 200)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runInWindowRect(c.stored, c.screens), c.opened)
            << c.stored.left << "," << c.stored.top << " " << c.stored.width() << "x" << c.stored.height();
    }
}

TEST(ViewDrop, ProjectsEndInCpjAndTheLastOfEachKindIsUsed)
{
    const auto isImage = [](const QString& p) { return p.endsWith(".jpg"); };
    const struct {
        QStringList paths;
        const char* warning;
        const char* project;
        const char* background;
    } cases[] = {
        {{"/p/a.cpj", "/p/notes.txt"}, "", "/p/a.cpj", ""},
        {{"/p/one.jpg", "/p/two.jpg"}, "Expected a single background image. Opening only one.", "", "/p/two.jpg"},
        {{"/p/notes.txt", "/p/song.wav"},
         "Expected a Corvala! project file or background image. Other file types found instead.",
         "",
         ""},
        {{"/p/a.cpj", "/p/B.CPJ", "/p/x.jpg", "/p/y.jpg"},
         "Expected a single Corvala! project file. Opening only one.",
         "/p/B.CPJ",
         "/p/y.jpg"},
        // A folder name holding "cpj" does not make a picture a project.
        {{"/home/cpjones/a.jpg"}, "", "", "/home/cpjones/a.jpg"},
        {{"/p/a.cpj.bak"},
         "Expected a Corvala! project file or background image. Other file types found instead.",
         "",
         ""},
    };
    for (const auto& c : cases) {
        const ViewDropPlan plan = classifyViewDrop(c.paths, isImage);
        EXPECT_EQ(plan.warning, QString::fromUtf8(c.warning)) << c.paths.join(' ').toStdString();
        EXPECT_EQ(plan.project, QString::fromUtf8(c.project)) << c.paths.join(' ').toStdString();
        EXPECT_EQ(plan.background, QString::fromUtf8(c.background)) << c.paths.join(' ').toStdString();
    }
}

class RecentFiles : public app::testing::SettingsFixture {};

TEST_F(RecentFiles, NewestFirstFourAtMostKeptInTheStore)
{
    RecentFileList list;
    for (const char* p : {"/a.cpj", "/b.cpj", "/c.cpj", "/d.cpj", "/e.cpj", "/c.cpj"}) {
        list.add(p);
    }
    EXPECT_EQ(list.files(), QStringList({"/c.cpj", "/e.cpj", "/d.cpj", "/b.cpj"}));
    list.write();
    EXPECT_EQ(RecentFileList::read().files(), list.files());
    list.remove("/e.cpj");
    list.write();
    EXPECT_EQ(RecentFileList::read().files(), QStringList({"/c.cpj", "/d.cpj", "/b.cpj"}));
}

} // namespace
} // namespace corvala::gui
