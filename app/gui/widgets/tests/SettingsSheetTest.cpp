/*
 * Exercises the project settings sheet through its widgets. FoldersListPanelTest drives the folder
 * grid alone with a counting listener, and checks how rows are filled, edited, added, removed and
 * read back into project folders. SettingsSheetTest builds the sheet over the fixture's document
 * with a fixed three-entry mode list. It checks which page opens, when Apply turns on, and what
 * OK, Apply and Cancel write to the document and to the shared AppSettings. SettingsCommandTest
 * reaches the sheet through the main window's commands, where the recording prompts' dialog
 * handler works the sheet and a folder change starts a picture sync.
 */
#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/FoldersListPanel.h"
#include "app/gui/widgets/FoldersPropertyPage.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/ProjectSettingsSheet.h"
#include "app/gui/widgets/tests/GuiFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace corvala::gui::testing {
namespace {

using Quality = compiler::AutoShowTypes::ImageQualityType;

// Counts folderListChanged calls, so tests can tell user edits, which notify, from fill, which
// does not.
class CountingListener : public FolderListChangedListener {
public:
    void folderListChanged() override { ++calls; }
    int calls = 0;
};

class FoldersListPanelTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        m_panel = std::make_unique<FoldersListPanel>(m_prompts);
        m_panel->setListener(&m_listener);
        m_panel->resize(400, 220);
        m_panel->show();
    }
    void TearDown() override
    {
        // The panel goes before the fixture's own teardown, while the prompts and listener it was
        // given still exist.
        m_panel.reset();
        GuiFixture::TearDown();
    }

    std::unique_ptr<FoldersListPanel> m_panel;
    CountingListener m_listener;
};

TEST_F(FoldersListPanelTest, FoldersGoInAndComeBackOutWithTheirCells)
{
    QTableWidget* grid = m_panel->grid();
    EXPECT_EQ(grid->objectName(), "id124");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Folder");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Include subfolders");
    EXPECT_EQ(m_panel->findChild<QPushButton*>("id122")->text(), "Add...");
    EXPECT_EQ(m_panel->findChild<QPushButton*>("id123")->text(), "Remove");
    m_panel->fill({});
    EXPECT_EQ(grid->rowCount(), 0) << "only the header";

    // Duplicate paths stay as separate rows, and the Include column shows the second field: true
    // as Yes, false as No.
    m_panel->fill({{"/pics/a", true, false, true}, {"rel/b", false, false, false}, {"/pics/a", false, false, true}});
    EXPECT_EQ(m_panel->rows(), (std::vector<FolderRow>{{"/pics/a", "Yes"}, {"rel/b", "No"}, {"/pics/a", "No"}}));
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable) << "the path is read-only";
    // Filling is not a user change: there is no notification and isChanged stays false.
    EXPECT_EQ(m_listener.calls, 0);
    EXPECT_FALSE(m_panel->isChanged());

    // The typed texts are read without regard to case: "YES" reads back as included and "no" as
    // not, and each edit notifies once.
    grid->item(1, 1)->setText("YES");
    grid->item(0, 1)->setText("no");
    EXPECT_EQ(m_listener.calls, 2);
    EXPECT_TRUE(m_panel->isChanged());
    std::vector<app::ProjectFolder> back{{"/old", true, false, true}};
    // readBack drops the vector's old "/old" entry, writes one folder per row and sets
    // relativePath on all of them, including "rel/b", which was filled with that field false.
    m_panel->readBack(back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].path, "/pics/a");
    EXPECT_FALSE(back[0].includeSubfolders);
    EXPECT_EQ(back[1].path, "rel/b");
    EXPECT_TRUE(back[1].includeSubfolders);
    EXPECT_EQ(back[2].path, "/pics/a");
    for (const app::ProjectFolder& f : back) {
        EXPECT_TRUE(f.relativePath);
    }
}

TEST_F(FoldersListPanelTest, TheDropDownCellWritesItsChoice)
{
    m_panel->fill({{"/pics/a", false, false, true}});
    processEvents();
    auto* box = qobject_cast<QComboBox*>(m_panel->grid()->indexWidget(m_panel->grid()->model()->index(0, 1)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "No");
    // In Qt, setCurrentIndex does not emit activated, so the test emits it to imitate a user's
    // pick; index 0 is Yes.
    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_EQ(m_panel->rows()[0].include, "Yes");
    EXPECT_EQ(m_listener.calls, 1);
}

TEST_F(FoldersListPanelTest, AddAppendsAndRemoveTakesEveryRowOfTheSelectedPath)
{
    m_panel->fill({{"/p/A", false, false, true}, {"/p/b", true, false, true}});
    // The first list feeds the click on Add; the empty second list makes the direct addFolder call
    // a cancel.
    m_prompts.files = {{"/p/A"}, {}};
    QTest::mouseClick(m_panel->findChild<QPushButton*>("id122"), Qt::LeftButton);
    EXPECT_EQ(m_prompts.choosers.back(), "Locate image folders.");
    m_panel->addFolder(); // cancelled
    // Add appends a path even when it is already listed, so /p/A appears twice; the cancel adds
    // nothing and leaves one notification.
    EXPECT_EQ(m_panel->rows(), (std::vector<FolderRow>{{"/p/A", "No"}, {"/p/b", "Yes"}, {"/p/A", "No"}}));
    EXPECT_EQ(m_listener.calls, 1);

    m_panel->setChanged(false);
    m_panel->removeSelected();
    EXPECT_EQ(m_panel->grid()->rowCount(), 3) << "nothing selected, nothing removed";
    EXPECT_FALSE(m_panel->isChanged());

    // Selecting the second /p/A row removes every row with that path, here rows 0 and 2, with one
    // notification each: 1 + 2 = 3.
    m_panel->grid()->selectRow(2);
    QTest::mouseClick(m_panel->findChild<QPushButton*>("id123"), Qt::LeftButton);
    EXPECT_EQ(m_panel->rows(), (std::vector<FolderRow>{{"/p/b", "Yes"}}));
    EXPECT_EQ(m_listener.calls, 3) << "told once per removed row";
    EXPECT_TRUE(m_panel->isChanged());
}

// The settings sheet on a real project, with a mode list of the test's own.
class SettingsSheetTest : public GuiFixture {
protected:
    VideoModes modes() const
    {
        return VideoModes{{{800, 600, 60, 22}, {1024, 768, 60, 22}, {1280, 1024, 60, 22}},
                          script::D3DDISPLAYMODE{1280, 1024, 60, 22}};
    }
    std::unique_ptr<ProjectSettingsSheet> sheet(ProjectSettingsSheet::Page page = ProjectSettingsSheet::Page::General)
    {
        // The sheet is shown and events processed so that its layout and opening page are settled
        // before the checks.
        auto s = std::make_unique<ProjectSettingsSheet>(m_doc, m_prompts, modes(), page);
        s->show();
        processEvents();
        return s;
    }
};

TEST_F(SettingsSheetTest, ThePagesComeInOrderAndApplyWaitsForAChange)
{
    auto s = sheet(ProjectSettingsSheet::Page::Performance);
    ASSERT_EQ(s->tabs()->count(), 3);
    EXPECT_EQ(s->tabs()->tabText(0), "General");
    EXPECT_EQ(s->tabs()->tabText(1), "Project Folders");
    EXPECT_EQ(s->tabs()->tabText(2), "Performance");
    EXPECT_EQ(s->tabs()->currentIndex(), 2);
    EXPECT_FALSE(s->applyButton()->isEnabled());
    EXPECT_EQ(s->findChild<QLabel*>("desktopMode")->text(), "1280 x 1024 x 32 bits per pixel");
    s->tabs()->setCurrentIndex(1);
    processEvents();
    const QRect panel = s->findChild<FoldersListPanel*>("id125")->geometry();
    // The folder panel sits 20 pixels in from each side and 30 from the top of its page, and is
    // 200 tall.
    EXPECT_EQ(panel, QRect(20, 30, s->foldersPage()->width() - 40, 200));
}

TEST_F(SettingsSheetTest, FiftyFramesPerSecondSitAtThreeAndOkKeepsThem)
{
    m_doc.setFramesPerSec(50);
    m_doc.setTargetFsMode({1024, 768, 85, 22});
    auto s = sheet();
    // 50 frames per second sits at bar position 3; the next test shows that position 1 writes 30.
    EXPECT_EQ(s->performancePage()->animationBar()->value(), 3);
    EXPECT_EQ(s->performancePage()->modeList()->currentIndex(), 1) << "the refresh rate is not compared";
    m_doc.setModifiedFlag(false);
    // OK with no control touched leaves both the frame rate and the modified flag unchanged.
    s->findChild<QPushButton*>("ok")->click();
    EXPECT_EQ(m_doc.getFramesPerSec(), 50);
    EXPECT_FALSE(m_doc.isModified());
}

TEST_F(SettingsSheetTest, AQualityChangeLeavesAnUnlistedRateAndAnUnlistedModeAlone)
{
    m_doc.setFramesPerSec(100);
    const script::D3DDISPLAYMODE odd{1366, 768, 60, 22};
    m_doc.setTargetFsMode(odd);
    m_doc.setImageQuality(Quality::GoodQuality);
    auto s = sheet(ProjectSettingsSheet::Page::Performance);
    // A mode that is not in the list selects nothing (-1), and 100 has no bar position; neither is
    // written back because the user changed neither.
    EXPECT_EQ(s->performancePage()->modeList()->currentIndex(), -1);
    s->performancePage()->qualityButton(2)->click();
    EXPECT_TRUE(s->applyButton()->isEnabled());
    s->findChild<QPushButton*>("ok")->click();
    EXPECT_EQ(m_doc.getImageQuality(), Quality::BestQuality);
    EXPECT_EQ(m_doc.getFramesPerSec(), 100);
    EXPECT_EQ(m_doc.getTargetFsMode(), odd);
}

TEST_F(SettingsSheetTest, MovedBarAndChosenModeAreWrittenWhole)
{
    auto s = sheet(ProjectSettingsSheet::Page::Performance);
    s->performancePage()->animationBar()->setValue(1);
    s->performancePage()->modeList()->setCurrentIndex(2);
    // As in the folder grid, activated is emitted by hand because setCurrentIndex does not emit
    // it.
    emit s->performancePage()->modeList()->activated(2);
    s->applyButton()->click();
    EXPECT_EQ(m_doc.getFramesPerSec(), 30);
    // The chosen list entry is stored whole, refresh rate and format included.
    EXPECT_EQ(m_doc.getTargetFsMode(), (script::D3DDISPLAYMODE{1280, 1024, 60, 22}));
    EXPECT_FALSE(s->applyButton()->isEnabled());
}

TEST_F(SettingsSheetTest, ApplyWritesAndALaterCancelKeepsWhatWasApplied)
{
    // AppSettings is a process-wide singleton, so the test sets the flag it starts from.
    app::AppSettings& settings = app::AppSettings::instance();
    settings.setRmvInvalid(false);
    auto s = sheet();
    auto* drop = s->findChild<QCheckBox*>("rmvInvalid");
    drop->click();
    EXPECT_FALSE(settings.getRmvInvalid()) << "nothing before OK or Apply";
    s->applyButton()->click();
    EXPECT_TRUE(settings.getRmvInvalid());
    s->findChild<QCheckBox*>("defRecursFldrs")->click();
    const bool subfolders = settings.getDefRecursFldrs();
    s->findChild<QPushButton*>("cancel")->click();
    EXPECT_TRUE(settings.getRmvInvalid());
    EXPECT_EQ(settings.getDefRecursFldrs(), subfolders) << "Cancel drops what was not applied";
}

class SettingsCommandTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        openMainWindow();
    }
};

TEST_F(SettingsCommandTest, OkWithChangedFoldersStartsOneSync)
{
    makeFile("kept/one.jpg");
    makeFile("fresh/two.jpg");
    makeFile("fresh/three.png");
    // The existing folder starts with relativePath false; it reads true after OK because the sheet
    // writes the list back through the panel's readBack.
    m_doc.addFolder(app::ProjectFolder{m_files.file("kept"), false, false, false});
    m_prompts.files = {{QString::fromStdString(m_files.file("fresh"))}};
    // runDialog passes the sheet to this handler instead of running a modal loop; addFolder takes
    // the "fresh" path queued above.
    m_prompts.dialogHandler = [&](QDialog& dialog) {
        auto& sheet = static_cast<ProjectSettingsSheet&>(dialog);
        sheet.foldersPage()->panel()->addFolder();
        sheet.findChild<QPushButton*>("ok")->click();
        return true;
    };
    m_window->action(cmd::Properties)->trigger();
    ASSERT_EQ(m_prompts.dialogs, std::vector<QString>{"ProjectSettingsSheet"});
    ASSERT_EQ(m_doc.folderCount(), 2);
    EXPECT_TRUE(m_doc.folder(0)->relativePath);
    EXPECT_TRUE(m_window->sync().isRunning());
    // A folder change on OK starts one sync with nothing queued after it; once it runs, the
    // project holds the three pictures of both folders.
    EXPECT_FALSE(m_window->sync().hasFollowUp()) << "one sync";
    processEvents(300);
    EXPECT_EQ(m_doc.recordCount(), 3);

    // Without a change of the folders OK starts nothing; 175 opens on its page.
    m_prompts.dialogHandler = [](QDialog& dialog) {
        auto& sheet = static_cast<ProjectSettingsSheet&>(dialog);
        EXPECT_EQ(sheet.tabs()->currentIndex(), 2);
        sheet.findChild<QPushButton*>("ok")->click();
        return true;
    };
    m_window->action(cmd::Performance)->trigger();
    // No folder change, so OK leaves sync idle.
    EXPECT_FALSE(m_window->sync().isRunning());

    // Folders written by Apply stay when the sheet is then cancelled, so their
    // pictures are brought in as well.
    makeFile("third/four.jpg");
    m_prompts.files = {{QString::fromStdString(m_files.file("third"))}};
    m_prompts.dialogHandler = [](QDialog& dialog) {
        auto& sheet = static_cast<ProjectSettingsSheet&>(dialog);
        sheet.foldersPage()->panel()->addFolder();
        sheet.applyButton()->click();
        sheet.findChild<QPushButton*>("cancel")->click();
        // A false return reports Cancel to the command, yet the folder that Apply wrote remains
        // and its one picture is synced, giving 4 records.
        return false;
    };
    m_window->action(cmd::Properties)->trigger();
    EXPECT_EQ(m_doc.folderCount(), 3);
    processEvents(300);
    EXPECT_EQ(m_doc.recordCount(), 4);
}

} // namespace
} // namespace corvala::gui::testing
