/*
 * Tests the rules behind the project pages and the wizard's result. background::changedFields and
 * apply set only the background fields that differ. performance maps frame rates to a bar position
 * and matches display modes. PerformanceChoice and WizardResult write only what was set.
 * folder_rows turns project folders into table rows and back. Cases that work on a project use the
 * fixture's m_doc and its modified flag to see whether anything was written.
 */
#include "app/gui/rules/BackgroundApply.h"
#include "app/gui/rules/FolderRows.h"
#include "app/gui/rules/PerformanceChoice.h"
#include "app/gui/rules/WizardResult.h"
#include "app/project/tests/ProjectDocFixture.h"

namespace corvala::gui {
namespace {

using Field = BackgroundField;

TEST(BackgroundApply, OnlyWhatDiffersIsSetPathFirst)
{
    const BackgroundSettings base{"/p/Sky.jpg", 0, 2, 0x102030, false};
    const struct {
        BackgroundSettings wanted;
        std::vector<Field> fields;
    } cases[] = {
        {base, {}},
        {{"/p/sky.jpg", 0, 2, 0x102030, false}, {Field::ImagePath}},
        {{"/p/b.png", 1, 1, 0xFFFFFF, true},
         {Field::ImagePath, Field::Layout, Field::Type, Field::Colour, Field::PreserveAspect}},
        {{"/p/Sky.jpg", 0, 0, 0x102031, false}, {Field::Type, Field::Colour}},
    };
    for (const auto& c : cases) {
        // Changed fields come in a fixed order with the image path first. Paths compare with case,
        // so "/p/sky.jpg" differs from "/p/Sky.jpg".
        EXPECT_EQ(background::changedFields(base, c.wanted), c.fields) << c.wanted.imagePath;
    }
    // Of the values 0 to 2 tried, pathEnabled holds only for 2 and preserveEnabled only for 1.
    EXPECT_TRUE(background::pathEnabled(2) && !background::pathEnabled(1) && !background::pathEnabled(0));
    EXPECT_TRUE(background::preserveEnabled(1) && !background::preserveEnabled(0) && !background::preserveEnabled(2));
}

class PagesOnDocument : public app::testing::ProjectDocFixture {};

TEST_F(PagesOnDocument, APathDifferingOnlyInCaseReachesTheProjectAndTheStage)
{
    background::apply(m_doc, BackgroundSettings{"/p/Sky.jpg", 1, 2, 0x0000FF, true});
    m_doc.setModifiedFlag(false);
    // BackgroundSettings::of reads the project's current values, so applying them back changes
    // nothing.
    background::apply(m_doc, BackgroundSettings::of(m_doc));
    EXPECT_FALSE(m_doc.isModified()) << "nothing differs, nothing is set";
    // A change only in case still counts as a change and reaches both the project and its stage.
    background::apply(m_doc, BackgroundSettings{"/p/sky.jpg", 1, 2, 0x0000FF, true});
    EXPECT_EQ(m_doc.getBackgroundImagePath(), "/p/sky.jpg");
    EXPECT_EQ(m_doc.getStage().getBackgroundImageFilename(), "/p/sky.jpg");
}

TEST(PerformanceChoice, TheBarTakesTheFirstRateThatReachesTheShowsRate)
{
    const struct {
        int fps;
        int position;
    } cases[] = {{50, 3}, {30, 1}, {10, 1}, {31, 2}, {45, 3}, {70, 5}, {71, 4}, {100, 4}, {-5, 1}};
    // The position is the first whose rate reaches fps, so 31 gives 2 (40 fps). A rate above every
    // step, 71 or 100, gives 4, the value passed as the second argument, and -5 gives 1.
    for (const auto& c : cases) {
        EXPECT_EQ(performance::barPosition(c.fps, 4), c.position) << c.fps;
    }
    EXPECT_EQ(performance::framesPerSecond(3), 50);
    // The X8R8G8B8 format reads as 32 bits per pixel in the text.
    EXPECT_EQ(performance::modeText(script::D3DDISPLAYMODE{1024, 768, 60, script::D3DFMT_X8R8G8B8}),
              "1024 x 768 x 32 bits per pixel");
}

TEST_F(PagesOnDocument, OnlyTheControlsTheUserChangedAreWritten)
{
    using Quality = compiler::AutoShowTypes::ImageQualityType;
    const std::vector<script::D3DDISPLAYMODE> modes{{800, 600, 60, 22}, {1024, 768, 75, 22}};
    const script::D3DDISPLAYMODE odd{1366, 768, 60, 22};
    // Modes match on size without the refresh rate; a size not in the list gives -1.
    EXPECT_EQ(performance::modeIndex(modes, {1024, 768, 60, 22}), 1) << "the refresh rate is not compared";
    EXPECT_EQ(performance::modeIndex(modes, odd), -1);

    m_doc.setFramesPerSec(45);
    m_doc.setTargetFsMode(odd);
    PerformanceChoice quality;
    quality.quality = Quality::BestQuality;
    // modeAt with index -1 gives a mode that apply does not write, so the odd mode set above
    // survives.
    quality.mode = performance::modeAt(modes, performance::modeIndex(modes, odd));
    quality.apply(m_doc);
    EXPECT_EQ(m_doc.getImageQuality(), Quality::BestQuality);
    EXPECT_EQ(m_doc.getFramesPerSec(), 45) << "the bar was not moved";
    EXPECT_EQ(m_doc.getTargetFsMode(), odd) << "no listed mode matched: the mode is kept";

    PerformanceChoice bar;
    // Bar position 2 writes 40 fps, and the listed mode is written whole, refresh rate included.
    bar.barPosition = 2;
    bar.mode = performance::modeAt(modes, 1);
    bar.apply(m_doc);
    EXPECT_EQ(m_doc.getFramesPerSec(), 40);
    EXPECT_EQ(m_doc.getTargetFsMode(), modes[1]) << "all four fields";

    m_doc.setModifiedFlag(false);
    // A second apply of equal values writes nothing, so the flag stays clear.
    bar.apply(m_doc);
    EXPECT_FALSE(m_doc.isModified()) << "equal values are not set again";
}

TEST(FolderRows, RowsRoundTripWithTheirCellTexts)
{
    const std::vector<app::ProjectFolder> folders{
        {"/pics/a", true, false, true}, {"/pics/b", false, false, false}, {"/pics/a", false, true, true}};
    // The second cell shows includeSubfolders as "Yes" or "No"; a repeated path keeps its own row.
    const std::vector<FolderRow> rows = folder_rows::fill(folders);
    EXPECT_EQ(rows, (std::vector<FolderRow>{{"/pics/a", "Yes"}, {"/pics/b", "No"}, {"/pics/a", "No"}}));

    const std::vector<app::ProjectFolder> back =
        folder_rows::readBack({{"/pics/a", "YES"}, {"/pics/b", "no"}, {"/pics/a", "yes"}, {"rel/c", "Maybe"}});
    ASSERT_EQ(back.size(), 4u);
    const bool include[] = {true, false, true, false};
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].includeSubfolders, include[i]) << i;
        EXPECT_TRUE(back[i].relativePath) << i;
    }
    EXPECT_EQ(back[3].path, "rel/c");
}

TEST(FolderRows, RemovingARowRemovesEveryRowWithExactlyItsPath)
{
    const std::vector<FolderRow> rows{{"/p/A", "No"}, {"/p/a", "No"}, {"/p/A", "Yes"}, {"/p/b", "No"}};
    const struct {
        std::vector<int> selected;
        std::vector<int> removed;
    } cases[] = {{{}, {}}, {{0}, {2, 0}}, {{1}, {1}}, {{3, 2}, {3, 2, 0}}, {{9, -1}, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(folder_rows::rowsToRemove(rows, c.selected), c.removed);
    }
}

TEST_F(PagesOnDocument, AnEmptyWizardResultLeavesTheProjectAlone)
{
    m_doc.addFolder(app::ProjectFolder{"/old", true, false, false});
    m_doc.setModifiedFlag(false);
    // A default WizardResult fills no page, so apply writes nothing.
    WizardResult().apply(m_doc);
    EXPECT_FALSE(m_doc.isModified());
    EXPECT_EQ(m_doc.folderCount(), 1);
}

TEST_F(PagesOnDocument, AWizardResultIsAppliedPageByPage)
{
    // The style database is started before findStyle and shut down at the end of the case.
    app::ShowStylesDb::init(std::string());
    const std::string held = makeFile("pics/held.jpg");
    bool added = false;
    m_doc.addImage(held, added);
    m_doc.addFolder(app::ProjectFolder{"/old", true, false, false});

    WizardResult result;
    result.folders = std::vector<app::ProjectFolder>{{"/new/a", true, true, false}};
    // held is already in the project, so of the two files only one.jpg is added.
    result.imageFiles = QStringList{QString::fromStdString(makeFile("pics/one.jpg")), QString::fromStdString(held)};
    result.background = BackgroundSettings{"/bg.png", 1, 2, 0x00FF00, true};
    result.channel1 = AudioChannelState{{"/m/a.mp3", "Delay 4 seconds"}, -400, -900, true};
    result.channel2 = AudioChannelState{{"/m/b.wav"}, 0, 900, false};
    result.style = app::ShowStylesDb::findStyle("Morpher");
    ASSERT_NE(result.style, nullptr);
    // Each page's part is applied in turn: the folder list, the images, the background, both audio
    // channels and the style.
    result.apply(m_doc);

    ASSERT_EQ(m_doc.folderCount(), 1);
    EXPECT_EQ(m_doc.folder(0)->path, "/new/a") << "the list replaces the project's";
    EXPECT_EQ(m_doc.recordCount(), 2) << "a held picture is not added twice";
    EXPECT_EQ(BackgroundSettings::of(m_doc), *result.background);
    EXPECT_EQ(audio_lines::stateOfChannel(m_doc, 1), *result.channel1);
    EXPECT_EQ(audio_lines::stateOfChannel(m_doc, 2), *result.channel2);
    EXPECT_TRUE(result.style->matches(m_doc.getInfo()));
    app::ShowStylesDb::shutdown();
}

} // namespace
} // namespace corvala::gui
