/*
 * Drives small dialogs and toggles through the main window's actions: tips, sorting, thumbnail
 * sizes, viewport reset, about, options, help and the viewport bars. SetUp points the install path
 * at an empty data folder with a help subfolder, so each test writes only the tips or guide file
 * it needs. The window is built over the recording prompts and desktop, and is shown only by the
 * test that checks visibility. Dialogs never block: the prompts' dialog handler inspects or fills
 * each one, and its return value stands for OK or Cancel.
 */
#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/HelpWindow.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/SortDialog.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/gui/widgets/TipsViewer.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/project/AppSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace corvala::gui::testing {
namespace {

// The tips, the sort dialog, the thumbnail sizes, the viewport, the about box and
// the guide, reached through the main window's commands.
class SmallWindows : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        m_data = m_files.file("data");
        // The help folder exists but stays empty, so help commands find no guide until a test
        // writes one.
        std::filesystem::create_directories(m_data + "/help");
        app::AppSettings::instance().setInstPath(m_data);
        m_window = std::make_unique<MainWindow>(m_doc, m_prompts, m_desktop);
    }
    void TearDown() override
    {
        // The window goes first, so it does not outlive the document, prompts and desktop it was
        // built on.
        m_window.reset();
        GuiFixture::TearDown();
    }
    TipsViewer* openTips()
    {
        m_window->action(cmd::TipOfTheDay)->trigger();
        return m_window->findChild<TipsViewer*>("id296");
    }

    std::string m_data;
};

TEST_F(SmallWindows, TipsStartAtTheStoredIndexAndWalkBothWays)
{
    app::testing::writeBytes(m_data + "/Tips.txt", "tip zero\ntip one\ntip two\n");
    app::AppSettings& settings = app::AppSettings::instance();
    // Index 3 is past the last of three tips, so the viewer starts over at tip zero and stores 1
    // as the next tip.
    settings.setNextTip(3);
    TipsViewer* tips = openTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->currentTip(), "tip zero");
    EXPECT_EQ(settings.getNextTip(), 1);
    auto* previous = tips->findChild<QPushButton*>("previousTip");
    EXPECT_FALSE(previous->isEnabled());
    tips->findChild<QPushButton*>("nextTip")->click();
    EXPECT_EQ(tips->currentTip(), "tip one");
    EXPECT_TRUE(previous->isEnabled());
    previous->click();
    EXPECT_EQ(tips->currentTip(), "tip zero");
    // Walking back to tip zero leaves the stored next index at 1.
    EXPECT_EQ(settings.getNextTip(), 1);

    settings.setStartTip(true);
    // Closing stores the check box state, so unchecking turns tips at start-up off.
    tips->findChild<QCheckBox*>("startTip")->setChecked(false);
    tips->findChild<QPushButton*>("closeTips")->click();
    EXPECT_FALSE(settings.getStartTip());
    EXPECT_FALSE(tips->isVisible());
}

TEST_F(SmallWindows, NoTipsFileSaysSoWithBothButtonsOff)
{
    // With no Tips.txt written, the viewer shows a fixed text and disables both directions.
    app::AppSettings::instance().setNextTip(-1);
    TipsViewer* tips = openTips();
    EXPECT_EQ(tips->currentTip(), "Tips unavailable");
    EXPECT_FALSE(tips->findChild<QPushButton*>("previousTip")->isEnabled());
    EXPECT_FALSE(tips->findChild<QPushButton*>("nextTip")->isEnabled());
}

TEST_F(SmallWindows, SortDialogStoresAndSortsOnlyOnOk)
{
    // Added in the order b, c, a, so the unsorted project has b.jpg first.
    for (const char* name : {"b.jpg", "c.jpg", "a.jpg"}) {
        bool added = false;
        m_doc.addImage(makeFile(name), added);
    }
    app::AppSettings& settings = app::AppSettings::instance();
    settings.setSortType(0);
    settings.setSortAscending(true);
    m_prompts.dialogHandler = [](QDialog& d) {
        auto& sort = dynamic_cast<SortDialog&>(d);
        EXPECT_EQ(sort.key(), 0);
        EXPECT_TRUE(sort.ascending());
        sort.setAscending(false);
        // A false return counts as Cancel: the descending choice is neither stored nor applied.
        return false;
    };
    m_window->action(cmd::SortImages)->trigger();
    EXPECT_TRUE(settings.getSortAscending());
    EXPECT_EQ(m_doc.record(0)->getTitle(), "b.jpg");

    m_prompts.dialogHandler = [](QDialog& d) {
        dynamic_cast<SortDialog&>(d).setAscending(false);
        return true;
    };
    m_window->action(cmd::SortImages)->trigger();
    EXPECT_FALSE(settings.getSortAscending());
    // OK stores descending and sorts by title, so c.jpg now leads, and the main window's order box
    // follows the stored choice.
    EXPECT_EQ(m_doc.record(0)->getTitle(), "c.jpg");
    EXPECT_EQ(m_window->findChild<QComboBox*>("id179")->currentText(), "Descending");
    EXPECT_EQ(m_prompts.dialogs, (std::vector<QString>{"id143", "id143"}));
}

TEST_F(SmallWindows, ThumbSizesResetViewportAndAbout)
{
    app::AppSettings& settings = app::AppSettings::instance();
    const struct {
        int id;
        int size;
    } sizes[] = {{cmd::ThumbSmall, 50}, {cmd::ThumbLarge, 200}, {cmd::ThumbMedium, 100}};
    // Each size command stores its size, checks its own action and lays out the thumbnail grid
    // again.
    for (const auto& s : sizes) {
        m_window->action(s.id)->trigger();
        EXPECT_EQ(settings.getThumbSize(), s.size);
        EXPECT_TRUE(m_window->action(s.id)->isChecked());
        EXPECT_EQ(m_window->thumbnailView()->layout().thumbSize(), s.size); // the grid was laid out again
    }

    m_doc.setViewportAsPct(script::Rect{1000, 1000, 5000, 5000});
    m_doc.setModifiedFlag(false);
    // Reset restores the full 0 to 10000 viewport and marks the project modified.
    m_window->action(cmd::ResetViewport)->trigger();
    script::Rect viewport;
    m_doc.getViewportAsPct(viewport);
    EXPECT_EQ(viewport, (script::Rect{0, 0, 10000, 10000}));
    EXPECT_TRUE(m_doc.isModified());

    QString version;
    m_prompts.dialogHandler = [&version](QDialog& d) {
        version = d.findChild<QLabel*>("aboutVersion")->text();
        return true;
    };
    m_window->action(cmd::About)->trigger();
    EXPECT_EQ(version, "Version 1.2 (Build 32)");
}

TEST_F(SmallWindows, OptionsApplyStoresSizeFlagsFontAndColour)
{
    app::AppSettings& settings = app::AppSettings::instance();
    settings.setThumbSize(100);
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPixelSize(20);
    chosen.setWeight(QFont::Bold);
    m_prompts.chosenFont = chosen;
    m_prompts.chosenColour = QColor(255, 0, 0);
    m_prompts.dialogHandler = [](QDialog& d) {
        d.findChild<QSpinBox*>("thumbSize")->setValue(300); // refused: the range ends at 250
        d.findChild<QCheckBox*>("dispRecordNum")->setChecked(true);
        // The font button goes through m_prompts.chooseFont, which hands back the chosen font and
        // red.
        d.findChild<QPushButton*>("thumbFont")->click();
        d.findChild<QPushButton*>("apply")->click();
        return false; // Cancel after Apply keeps what Apply stored
    };
    m_window->action(cmd::Options)->trigger();
    EXPECT_EQ(m_prompts.dialogs, std::vector<QString>{"id145"});
    // The spin box clamps the typed 300 to its maximum, 250.
    EXPECT_EQ(settings.getThumbSize(), 250);
    EXPECT_TRUE(settings.getDispRecordNum());
    EXPECT_EQ(settings.getFont().faceName, "DejaVu Sans");
    EXPECT_EQ(settings.getFont().height, 20);
    // Bold is stored as weight 700, and the pixel size as the height.
    EXPECT_EQ(settings.getFont().weight, 700);
    // Red's 255 lands in the lowest byte, the same blue-green-red byte order as the 0x00BBGGRR
    // stage colours.
    EXPECT_EQ(settings.getFontColor(), 0x0000FFu);
    // The grid follows: cells of 270 with a line for the numbers too.
    EXPECT_EQ(m_window->thumbnailView()->layout().cellWidth(), 270);
    EXPECT_EQ(m_window->thumbnailView()->layout().cellHeight(), 270 + 12 + 12);
}

TEST_F(SmallWindows, TheGuideHasContentsAndSearchOrSaysItIsMissing)
{
    m_window->action(cmd::HelpContents)->trigger();
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    // With no guide file, the help command shows one error box instead of a window.
    EXPECT_EQ(m_prompts.boxes[0].title, "Error opening Corvala! Help");

    app::testing::writeBytes(m_data + "/help/guide.html",
                             "<h1>Guide</h1><p>Intro.</p><h2>Adding pictures</h2><p>Use Shift+I.</p>"
                             "<h2>Sorting</h2><p>By title.</p>");
    m_window->action(cmd::HelpSearch)->trigger();
    HelpWindow* help = m_window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->contents(), (QStringList{"Guide", "Adding pictures", "Sorting"}));
    // Search ignores case and returns the headings of the sections whose text matches.
    EXPECT_EQ(help->search("shift+i"), QStringList{"Adding pictures"});
    EXPECT_TRUE(help->search("nowhere").isEmpty());

    // Without a PDF the guide's menu entry opens the HTML guide.
    help->hide();
    m_window->action(cmd::UsersGuide)->trigger();
    EXPECT_TRUE(help->isVisible());
    // There is no PDF, so nothing was handed to the desktop to open.
    EXPECT_TRUE(m_desktop.opened.empty());
}

TEST_F(SmallWindows, ViewportControlsToggleBothBars)
{
    // The window is shown first, because isVisible is false for widgets inside a hidden window.
    m_window->show();
    processEvents();
    QAction* toggle = m_window->action(cmd::ViewportControls);
    ASSERT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked());
    // The toggle starts checked, so the first trigger hides both bars and the second shows them
    // again.
    for (const bool shown : {false, true}) {
        toggle->trigger();
        processEvents();
        EXPECT_EQ(toggle->isChecked(), shown);
        for (const char* id : {"id119", "id120"}) {
            ASSERT_NE(m_window->findChild<QWidget*>(id), nullptr) << id;
            EXPECT_EQ(m_window->findChild<QWidget*>(id)->isVisible(), shown) << id;
        }
    }
}

} // namespace
} // namespace corvala::gui::testing
