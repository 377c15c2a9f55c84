/*
 * Opens the main window on the fixture's project and runs the project wizard through its command,
 * checking what each ending leaves in the project. runWizard installs one dialog handler that
 * answers any AudioDelayDialog with m_delaySeconds and, for the wizard itself, shows it, runs the
 * test's steps on it and presses Finish or Cancel, reporting whether the wizard was accepted. The
 * steps draw on the same prompt queues as the property pages: files, answers and colours are used
 * in the order the wizard asks. Finishing starts a folder synchronisation that brings pictures in
 * later, so tests that count records wait with processEvents first.
 */
#include "app/gui/widgets/ProjectWizard.h"
#include "app/gui/rules/AudioChannelLines.h"
#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/StyleMatch.h"
#include "app/gui/widgets/AudioChannelPanel.h"
#include "app/gui/widgets/AudioDelayDialog.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/BackgroundPropertyPage.h"
#include "app/gui/widgets/ColourButton.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/ProjectWizardPages.h"
#include "app/gui/widgets/tests/GuiFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>

namespace corvala::gui::testing {
namespace {

// The wizard as the Wizard command (211) runs it from the main window, on a real
// project with real folders and files.
class ProjectWizardTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        openMainWindow();
    }

    enum class Ending { Finish, Cancel };
    // Runs the command; steps drive the shown wizard, then it ends as asked.
    void runWizard(const std::function<void(ProjectWizard&)>& steps, Ending ending)
    {
        // Delay dialogs opened from the wizard's audio pages come through this same handler, so
        // they are told apart by type first.
        m_prompts.dialogHandler = [this, &steps, ending](QDialog& dialog) {
            auto* delay = dynamic_cast<AudioDelayDialog*>(&dialog);
            if (delay != nullptr) {
                delay->setSeconds(m_delaySeconds);
                return true;
            }
            // A reference dynamic_cast throws std::bad_cast for any other dialog type.
            auto& wizard = dynamic_cast<ProjectWizard&>(dialog);
            wizard.show();
            // Every run must begin on the intro page.
            EXPECT_EQ(wizard.currentId(), ProjectWizard::Intro);
            steps(wizard);
            // The steps have run by now, inside the command's trigger, and this click ends the
            // wizard.
            wizard.button(ending == Ending::Finish ? QWizard::FinishButton : QWizard::CancelButton)->click();
            return wizard.QDialog::result() == QDialog::Accepted;
        };
        // The command hands the wizard to the dialog handler, so the steps and the ending all run
        // during this call.
        m_window->action(cmd::ProjectWizard)->trigger();
        processEvents();
    }
    static void next(ProjectWizard& wizard, int expectedPage)
    {
        // next may stay on the current page when the step is refused, so the page reached is
        // checked.
        wizard.next();
        EXPECT_EQ(wizard.currentId(), expectedPage);
    }
    static void modify(ProjectWizard& wizard)
    {
        // Choosing to modify keeps the current project, so the folder page then lists its folders.
        wizard.introPage()->modifyButton()->click();
        next(wizard, ProjectWizard::Folders);
    }

    // A project with one picture, one folder, a background and a channel, saved
    // as modified so New asks about it.
    void fillProject()
    {
        bool added = false;
        m_doc.addImage(makeFile("start/first.jpg"), added);
        // Includes subfolders, which a later test expects the folder to keep.
        m_doc.addFolder(app::ProjectFolder{m_files.file("start"), true, false, false});
        // In the project's 0x00BBGGRR form; Finish on the first page must leave it as it is.
        m_doc.setBackgroundColor(0x0000FF);
        // A file that is there: a missing one would make the synchronisation ask about it.
        audio_lines::rebuildChannel(m_doc, 1, {QString::fromStdString(makeFile("music/x.mp3"))});
        processEvents();
    }
    std::vector<std::string> folderPaths() const
    {
        std::vector<std::string> paths;
        for (int i = 0; i < m_doc.folderCount(); ++i) {
            paths.push_back(m_doc.folder(i)->path);
        }
        return paths;
    }

    int m_delaySeconds = 7; // what the Delay dialog is answered with
};

TEST_F(ProjectWizardTest, TheSevenPagesCarryTheirTitlesAndFinishIsOnEveryOne)
{
    const char* titles[] = {"Project wizard",  "Add image folders",           "Add image files",  "Set background",
                            "Add audio files", "Add audio files (Channel 2)", "Select show style"};
    runWizard(
        [&titles](ProjectWizard& wizard) {
            wizard.introPage()->modifyButton()->click();
            // Indexing titles by page id relies on the ids running from Intro at 0 to Style at 6
            // in wizard order.
            for (int id = ProjectWizard::Intro; id <= ProjectWizard::Style; ++id) {
                EXPECT_EQ(wizard.currentId(), id);
                EXPECT_EQ(wizard.currentPage()->title(), titles[id]);
                EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isVisible()) << id;
                // There is no next page after Style, so the loop stops moving there.
                if (id < ProjectWizard::Style) {
                    wizard.next();
                }
            }
            EXPECT_TRUE(wizard.page(ProjectWizard::Intro)->subTitle().contains("Corvala project.You can select"));
            EXPECT_TRUE(wizard.page(ProjectWizard::Audio2)->subTitle().endsWith("between the two channles."));
            // The style list shows every style in ShowStylesDb.
            EXPECT_EQ(wizard.stylePage()->styles()->topLevelItemCount(), app::ShowStylesDb::getNumStyles());
            EXPECT_EQ(wizard.stylePage()->styles()->selectedStyle(), nullptr) << "nothing selected at first";
        },
        Ending::Cancel);
}

TEST_F(ProjectWizardTest, FinishOnTheFirstPageKeepsTheProjectAndSynchronises)
{
    fillProject();
    makeFile("start/later.jpg");
    // Create is the intro page's default choice.
    runWizard([](ProjectWizard& wizard) { EXPECT_TRUE(wizard.introPage()->createButton()->isChecked()); },
              Ending::Finish);
    EXPECT_TRUE(m_prompts.questions.empty()) << "Finish makes no new project, so asks nothing";
    // The project still has only its one folder.
    EXPECT_EQ(folderPaths(), std::vector<std::string>{m_files.file("start")});
    // The synchronisation may already have ended on a fast run: the picture it
    // brings in shows that it ran.
    processEvents(300);
    // first.jpg from fillProject plus later.jpg, made after the project was filled, gives 2.
    EXPECT_EQ(m_doc.recordCount(), 2) << "the folder's new picture arrived";
    EXPECT_EQ(m_doc.getBackgroundColor(), 0x0000FFu);
}

TEST_F(ProjectWizardTest, AddingAFolderToTheCurrentProjectKeepsItsFolders)
{
    fillProject();
    makeFile("more/a.png");
    // The one queued answer is the folder that addFolder takes.
    m_prompts.files = {{QString::fromStdString(m_files.file("more"))}};
    runWizard(
        [](ProjectWizard& wizard) {
            modify(wizard);
            EXPECT_EQ(wizard.foldersPage()->panel()->rows().size(), 1u) << "the project's folders are shown";
            wizard.foldersPage()->panel()->addFolder();
        },
        Ending::Finish);
    EXPECT_EQ(folderPaths(), (std::vector<std::string>{m_files.file("start"), m_files.file("more")}));
    // The existing folder keeps its subfolder flag through the wizard.
    EXPECT_TRUE(m_doc.folder(0)->includeSubfolders);
    processEvents(300);
    // first.jpg plus a.png from the added folder.
    EXPECT_EQ(m_doc.recordCount(), 2);
}

TEST_F(ProjectWizardTest, AFullRunBuildsTheProject)
{
    fillProject();
    for (const char* name : {"one/a.jpg", "one/b.jpg", "two/c.png", "loose/d.jpg", "loose/e.jpg"}) {
        makeFile(name);
    }
    const QString one = QString::fromStdString(m_files.file("one"));
    const QString two = QString::fromStdString(m_files.file("two"));
    const QString d = QString::fromStdString(m_files.file("loose/d.jpg"));
    const QString e = QString::fromStdString(m_files.file("loose/e.jpg"));
    const QString inFolder = QString::fromStdString(m_files.file("one/a.jpg"));
    const QString text = QString::fromStdString(makeFile("loose/notes.txt"));
    const QString bg = QString::fromStdString(makeFile("bg/sky.png"));
    const QString m1 = QString::fromStdString(makeFile("music/one.mp3"));
    const QString m2 = QString::fromStdString(makeFile("music/two.wav"));
    const QString m3 = QString::fromStdString(makeFile("music/three.mp3"));
    m_prompts.answers = {Answer::No}; // "Save changes to ...?" before the new project
    // Six file answers in the order the steps ask: two folders, the image files, the background
    // image, then the audio for channel 1 and channel 2.
    m_prompts.files = {{one}, {two}, {d, text, e, d, inFolder}, {bg}, {m1, m2}, {m3}};
    m_prompts.colours = {QColor(0x11, 0x22, 0x33)};

    runWizard(
        [](ProjectWizard& wizard) {
            next(wizard, ProjectWizard::Folders);
            EXPECT_TRUE(wizard.foldersPage()->panel()->rows().empty()) << "the new project has no folders";
            wizard.foldersPage()->panel()->addFolder();
            wizard.foldersPage()->panel()->addFolder();
            next(wizard, ProjectWizard::Images);
            wizard.imagePage()->addFiles();
            // Five files chosen, notes.txt dropped and d kept twice: d, e, d and a make 4 rows.
            EXPECT_EQ(wizard.imagePage()->list()->topLevelItemCount(), 4) << "the text file is skipped";
            next(wizard, ProjectWizard::Background);
            BackgroundPropertyPage* background = wizard.backgroundPage()->background();
            // Takes the queued colour 0x11, 0x22, 0x33, stored below as 0x332211.
            background->findChild<ColourButton*>()->chooseMore();
            background->findChild<QRadioButton*>("typeCustom")->click();
            background->chooseImage();
            next(wizard, ProjectWizard::Audio1);
            AudioChannelPanel* channel1 = wizard.audioPage(1)->channel();
            channel1->addAudioFile();
            // Adds a delay answered with m_delaySeconds, 7, after the two files.
            channel1->addDelay();
            // Volume slider 100 is stored as -900, and balance slider -100 below likewise stores
            // -900.
            channel1->findChild<QSlider*>("channel1Volume")->setValue(100);
            next(wizard, ProjectWizard::Audio2);
            AudioChannelPanel* channel2 = wizard.audioPage(2)->channel();
            channel2->addAudioFile();
            channel2->findChild<QSlider*>("channel2Balance")->setValue(-100);
            next(wizard, ProjectWizard::Style);
            ASSERT_TRUE(wizard.stylePage()->styles()->selectStyle("Morpher"));
        },
        Ending::Finish);

    // Only the save question for the old project is asked.
    ASSERT_EQ(m_prompts.questions.size(), 1u);
    EXPECT_TRUE(m_prompts.questions[0].text.startsWith("Save changes to"));
    EXPECT_EQ(folderPaths(), (std::vector<std::string>{one.toStdString(), two.toStdString()}));
    ASSERT_GE(m_doc.recordCount(), 3);
    // Before synchronisation the records are the chosen files with d held once: d, e, then a.
    EXPECT_EQ(m_doc.record(0)->getPath(), d.toStdString()) << "the files come first, in list order";
    EXPECT_EQ(m_doc.record(1)->getPath(), e.toStdString());
    EXPECT_EQ(m_doc.record(2)->getPath(), inFolder.toStdString());
    EXPECT_EQ(m_doc.getBackgroundImagePath(), bg.toStdString());
    EXPECT_EQ(m_doc.getBackgroundType(), 2u);
    EXPECT_EQ(m_doc.getBackgroundColor(), 0x332211u);
    EXPECT_EQ(audio_lines::linesOfChannel(m_doc, 1), (QStringList{m1, m2, "Delay 7 seconds"}));
    EXPECT_EQ(m_doc.getVolume(1), -900);
    EXPECT_EQ(audio_lines::linesOfChannel(m_doc, 2), (QStringList{m3}));
    EXPECT_EQ(m_doc.getBalance(2), -900);
    EXPECT_TRUE(app::ShowStylesDb::findStyle("Morpher")->matches(m_doc.getInfo()));

    processEvents(300);
    // Synchronising folders one and two adds b.jpg and c.png; a.jpg is already held, giving 5.
    EXPECT_EQ(m_doc.recordCount(), 5) << "the sync adds b and c; a is held already";
    // Finishing also selects the chosen style in the main window's styles pane.
    ASSERT_NE(m_window->stylesPane()->selectedStyle(), nullptr);
    EXPECT_EQ(m_window->stylesPane()->selectedStyle()->getName(), "Morpher");
}

TEST_F(ProjectWizardTest, CancelLeavesTheProjectButANewProjectMadeByNextStays)
{
    fillProject();
    // Cancel must leave the record count that fillProject made.
    const std::size_t records = static_cast<std::size_t>(m_doc.recordCount());
    // Answers for the folder and audio steps whose changes Cancel throws away.
    m_prompts.files = {{"/elsewhere"}, {"/m/y.mp3"}};
    runWizard(
        [](ProjectWizard& wizard) {
            modify(wizard);
            wizard.foldersPage()->panel()->addFolder();
            next(wizard, ProjectWizard::Images);
            next(wizard, ProjectWizard::Background);
            wizard.backgroundPage()->background()->findChild<QRadioButton*>("typeWallpaper")->click();
            next(wizard, ProjectWizard::Audio1);
            wizard.audioPage(1)->channel()->addAudioFile();
        },
        Ending::Cancel);
    EXPECT_EQ(static_cast<std::size_t>(m_doc.recordCount()), records);
    EXPECT_EQ(folderPaths(), std::vector<std::string>{m_files.file("start")});
    // The wallpaper type picked on the background page is dropped; fillProject left type 0, none.
    EXPECT_EQ(m_doc.getBackgroundType(), 0u);
    EXPECT_EQ(audio_lines::linesOfChannel(m_doc, 1), QStringList{QString::fromStdString(m_files.file("music/x.mp3"))});
    // Cancel starts no synchronisation.
    EXPECT_FALSE(m_window->sync().isRunning());

    // The first Next meets the save question and cancels it; the second answers No, so the new
    // project is made.
    m_prompts.answers = {Answer::Cancel, Answer::No};
    runWizard(
        [](ProjectWizard& wizard) {
            wizard.next();
            EXPECT_EQ(wizard.currentId(), ProjectWizard::Intro) << "the save question was cancelled";
            next(wizard, ProjectWizard::Folders);
        },
        Ending::Cancel);
    EXPECT_EQ(m_doc.recordCount(), 0) << "the new project stays";
    EXPECT_EQ(m_doc.folderCount(), 0);
    // The freshly made project counts as unmodified.
    EXPECT_FALSE(m_doc.isModified());
}

TEST_F(ProjectWizardTest, WithoutTheStylePageTheShowKeepsItsValuesAndItsStyleIsSelected)
{
    compiler::AutoShowParams::Info info = m_doc.getInfo();
    // Puts Pulsar's values into the project's show settings.
    app::ShowStylesDb::findStyle("Pulsar")->copyTo(info);
    m_doc.setInfo(info);
    // Another style shown in the list without applying it, as if the list had fallen behind the project.
    AutoShowStyleList* styles = m_window->stylesPane()->styleList();
    {
        // Blocks the selection signals so the list shows Slide Show without the project receiving
        // it.
        const QSignalBlocker quiet(styles->selectionModel());
        styles->setCurrentItem(styles->itemOf(app::ShowStylesDb::findStyle("Slide Show")));
    }
    // The steps stop at the folder page, so the style page is never reached.
    runWizard([](ProjectWizard& wizard) { modify(wizard); }, Ending::Finish);
    EXPECT_TRUE(app::ShowStylesDb::findStyle("Pulsar")->matches(m_doc.getInfo()));
    ASSERT_NE(m_window->stylesPane()->selectedStyle(), nullptr);
    // Finishing brings the styles pane back to the style the project holds.
    EXPECT_EQ(m_window->stylesPane()->selectedStyle()->getName(), "Pulsar");
}

} // namespace
} // namespace corvala::gui::testing
