// What a user meets in the main window's smaller places: where the choosers
// open, the sort bar, the status panes, the Delay dialog, the Timing page's
// values out of its range, the build report and the wizard's style page.
#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/AudioDelayDialog.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/BuildReportDialog.h"
#include "app/gui/widgets/FoldersListPanel.h"
#include "app/gui/widgets/ProjectWizard.h"
#include "app/gui/widgets/ProjectWizardPages.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/gui/widgets/TimingPropertyPage.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/project/AppSettings.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace corvala::gui::testing {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class WindowDetailsTest : public GuiFixture {};

// On a first start the remembered folders are the program's own data folder:
// every chooser opens in the user's folder for its kind instead, until the user
// has chosen a folder, which the folder panel's Add records too.
TEST_F(WindowDetailsTest, ChoosersStartInTheUsersFoldersUntilOneIsChosen)
{
    const std::string home = m_files.file("home");
    for (const char* folder : {"Pictures", "Music", "Documents", ".config"}) {
        fs::create_directories(fs::path(home) / folder);
    }
    const ScopedEnv homeVar("HOME", home);
    const ScopedEnv config("XDG_CONFIG_HOME", home + "/.config");
    openMainWindow();
    const std::string data = app::AppSettings::instance().getInstPath();
    ASSERT_EQ(app::AppSettings::instance().getLastImageFolder(), data);

    const struct {
        int command;
        const char* folder;
    } cases[] = {
        {cmd::AddImage, "Pictures"},       {cmd::AddAudio, "Music"},        {cmd::AddFolder, "Pictures"},
        {cmd::SaveProjectAs, "Documents"}, {cmd::OpenProject, "Documents"},
    };
    for (const auto& c : cases) {
        m_prompts.startFolders.clear();
        m_prompts.saveStarts.clear();
        m_window->action(c.command)->trigger();
        processEvents();
        const QString started = m_prompts.saveStarts.empty() ? m_prompts.startFolders.at(0)
                                                             : m_prompts.saveStarts.at(0).section('/', 0, -2);
        EXPECT_EQ(started.toStdString(), home + "/" + c.folder) << c.command;
    }

    // Once the user has picked a folder in the panel, the choosers start there.
    FoldersListPanel panel(m_prompts);
    const std::string chosen = m_files.file("camera");
    fs::create_directories(chosen);
    m_prompts.files = {{QString::fromStdString(chosen)}};
    panel.findChild<QPushButton*>("id122")->click();
    EXPECT_EQ(app::AppSettings::instance().getLastImageFolder(), chosen + "/");
    m_prompts.startFolders.clear();
    m_window->action(cmd::AddImage)->trigger();
    EXPECT_EQ(m_prompts.startFolders.at(0).toStdString(), chosen + "/");
}

// After a choice on the sort bar the keys belong to the pictures again: Home
// there must not quietly change the stored order.
TEST_F(WindowDetailsTest, TheSortBarHandsTheKeysBackToThePictures)
{
    app::AppSettings::instance().setSortAscending(true);
    openMainWindow(QSize(1200, 760));
    m_window->activateWindow();
    auto* order = m_window->findChild<QComboBox*>("id179");
    ASSERT_NE(order, nullptr);
    order->setFocus();
    processEvents();
    order->setCurrentIndex(1);
    emit order->activated(1);
    processEvents();
    EXPECT_FALSE(app::AppSettings::instance().getSortAscending());
    EXPECT_EQ(QApplication::focusWidget(), m_window->thumbnailView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_FALSE(app::AppSettings::instance().getSortAscending());
    EXPECT_EQ(order->currentIndex(), 1);
}

TEST_F(WindowDetailsTest, StatusPanesAreAsWideAsTheirText)
{
    openMainWindow(QSize(1200, 760));
    auto* pane = m_window->findChild<QLabel*>("pane1");
    ASSERT_NE(pane, nullptr);
    const QString text = QStringLiteral("Width=1600 x Height=1200");
    pane->setText(text);
    processEvents();
    EXPECT_GE(pane->contentsRect().width(), pane->fontMetrics().horizontalAdvance(text));
    EXPECT_GE(pane->width(), 140);
}

// 700 seconds is refused with a word, the dialog staying open, never cut to 70.
TEST_F(WindowDetailsTest, TheDelayDialogRefusesALengthOutOfRangeAndStaysOpen)
{
    AudioDelayDialog dialog(10);
    dialog.show();
    processEvents();
    auto* box = dialog.findChild<QSpinBox*>("delaySeconds");
    ASSERT_NE(box, nullptr);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    const auto type = [&](const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    type("700");
    EXPECT_EQ(box->text(), "700");
    ok->click();
    processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.message(), "Please enter a whole number of seconds from 0 to 600.");
    EXPECT_EQ(dialog.seconds(), 600) << "never more than a pause may last";

    type("45");
    EXPECT_EQ(dialog.message(), "") << "the message goes with the number it was about";
    ok->click();
    processEvents();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.seconds(), 45);

    // The arrows stay within the range.
    dialog.setSeconds(600);
    box->stepUp();
    EXPECT_EQ(dialog.seconds(), 600);
    EXPECT_EQ(box->value(), 600);
}

// A hand-made style's values beyond the page's controls are shown as the show
// uses them, said so on the page, and not changed by showing them.
TEST_F(WindowDetailsTest, TheTimingPageShowsValuesOutOfItsRangeAsTheShowUsesThem)
{
    m_doc.setTransInDuration(30.0f);
    m_doc.setOnStageDuration(30.0f);
    m_doc.setTransOutDuration(15.0f);
    m_doc.setTransInDelay(0.0f);
    m_doc.setNumImagesPerInterval(20);
    m_doc.setModifiedFlag(false);
    TimingPropertyPage page(m_doc, nullptr, nullptr);
    page.resize(500, 700);
    page.show();
    processEvents();

    auto* group = page.findChild<QComboBox*>("imagesPerInterval");
    EXPECT_EQ(group->currentText(), "20");
    auto* note = page.findChild<QLabel*>("timingRangeNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text().split('\n'),
              (QStringList{"The times on screen add up to 75.0 seconds, more than the bar's minute.",
                           "The appearance interval is 0: every group comes on screen at once.",
                           "20 images come each interval, more than this page offers.",
                           "The show uses these values as they are until they are changed on this page."}));
    EXPECT_EQ(page.findChild<QLabel*>("timingValue3")->text(), "0.0");
    EXPECT_EQ(m_doc.getNumImagesPerInterval(), 20);
    EXPECT_FALSE(m_doc.isModified());

    // A group chosen from the list replaces the stored one, and its line goes.
    group->setCurrentIndex(2);
    emit group->activated(2);
    EXPECT_EQ(m_doc.getNumImagesPerInterval(), 3);
    EXPECT_FALSE(note->text().contains("images come each interval"));
    page.findChild<QToolButton*>("arrow3Right")->click();
    processEvents();
    EXPECT_GT(m_doc.getTransInDelay(), 0.0f);
    EXPECT_FALSE(note->text().contains("appearance interval"));
}

// The three columns share the list's width: nothing is cut, no scroll bar.
TEST_F(WindowDetailsTest, TheBuildReportsColumnsFitTheList)
{
    std::vector<app::BuilderTypes::BuildRecordType> lines;
    for (int i = 0; i < 3; ++i) {
        app::BuilderTypes::BuildRecordType line{};
        line.fileName = "picture" + std::to_string(i) + ".jpg";
        line.filePath = "/home/u/Pictures/a folder with a rather long name/holiday/" + line.fileName;
        lines.push_back(line);
    }
    BuildReportDialog report("Holiday.scr", app::BuilderTypes::Built, lines);
    report.show();
    processEvents();
    QTreeView* list = report.list();
    const int width = list->viewport()->width();
    EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), width);
    EXPECT_EQ(list->columnWidth(0), width * 30 / 100);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

// A project the wizard makes starts with a style chosen on its last page; a
// project of the user's own values keeps them.
TEST_F(WindowDetailsTest, TheWizardsStylePagePreselectsAStyleForANewProject)
{
    openMainWindow();
    for (const bool create : {true, false}) {
        m_prompts.dialogHandler = [create](QDialog& dialog) {
            auto& wizard = dynamic_cast<ProjectWizard&>(dialog);
            wizard.show();
            (create ? wizard.introPage()->createButton() : wizard.introPage()->modifyButton())->click();
            while (wizard.currentId() != ProjectWizard::Style) {
                wizard.next();
            }
            const app::ShowStylesDb::StylesIfc* preselected = wizard.stylePage()->styles()->selectedStyle();
            EXPECT_EQ(preselected, create ? app::ShowStylesDb::getStyle(0) : nullptr) << create;
            wizard.button(QWizard::FinishButton)->click();
            return wizard.QDialog::result() == QDialog::Accepted;
        };
        m_prompts.answers = {Answer::No, Answer::No};
        m_window->action(cmd::ProjectWizard)->trigger();
        processEvents();
        EXPECT_EQ(m_window->stylesPane()->selectedStyle(), create ? app::ShowStylesDb::getStyle(0) : nullptr) << create;
        // Own values for the second round.
        m_doc.setTransInDelay(7.25f);
        processEvents();
    }
}

} // namespace
} // namespace corvala::gui::testing
