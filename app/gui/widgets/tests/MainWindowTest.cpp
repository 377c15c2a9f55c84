/*
 * Tests of the main window, each starting from a window already open at 1200 by 760 on the
 * fixture's project. Commands are driven through actions looked up by id or by object name. The
 * recording prompts hand out answers, file picks and colours queued before the call, and keep
 * every question, box, chooser title and start folder they were shown. The checks then read the
 * project doc, the recorded prompts, the settings store and widget visibility. Many steps call
 * processEvents first, so that timers and deferred refreshes land before anything is read.
 */
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/StyleMatch.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/project/AppSettings.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace corvala::gui::testing {
namespace {

class MainWindowTest : public GuiFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because openMainWindow builds the window on m_doc, m_prompts
        // and m_desktop, which must already be prepared.
        GuiFixture::SetUp();
        openMainWindow(QSize(1200, 760));
    }

    // Names restart at p0.jpg on every call, so a second call offers files the project may already
    // hold. The flag that would report each outcome is discarded.
    void addPictures(int count)
    {
        for (int i = 0; i < count; ++i) {
            bool added = false;
            m_doc.addImage(makeFile("pics/p" + std::to_string(i) + ".jpg"), added);
        }
        // Lets the window's refresh after the additions land, so status texts and records read
        // afterwards are current.
        processEvents();
    }
};

// Walks the command table and checks, for each row, that the action exists with that row's text,
// portable shortcut, enabled state and toolbar.
TEST_F(MainWindowTest, EveryCommandIsAnActionWithItsTextKeyBarAndState)
{
    for (const CommandRow& row : commandTable()) {
        // Actions are looked up by the object name "id" followed by the numeric id; for example
        // 315 gives "id315", the name checked below.
        const QString name = QStringLiteral("id%1").arg(row.id);
        auto* a = m_window->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << row.id;
        EXPECT_EQ(a->text().toStdString(), row.text) << row.id;
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), row.shortcut) << row.id;
        // The show commands follow their rule: an empty project plays nothing.
        const bool playsShow = row.id == cmd::Play || row.id == cmd::Stop || row.id == cmd::RunInWindow ||
                               row.id == cmd::RunFullScreen || row.id == cmd::ExportShow;
        // The project is still empty here, so the five show commands stay disabled even when their
        // row is Ready. Every other command is enabled exactly when its row is Ready.
        EXPECT_EQ(a->isEnabled(), row.availability == Availability::Ready && !playsShow) << row.id;
        if (row.bar != Bar::None) {
            auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("bar%1").arg(static_cast<int>(row.bar)));
            ASSERT_NE(bar, nullptr) << row.id;
            // ThumbSize also passes when its bar holds a tool button named button312, even if the
            // action itself is not among the bar's actions.
            const bool onBar = bar->actions().contains(a) ||
                               (row.id == cmd::ThumbSize && bar->findChild<QToolButton*>("button312") != nullptr);
            EXPECT_TRUE(onBar) << row.id;
        }
    }
    // Only direct children are counted, so a toolbar nested inside another widget would not add to
    // the eight.
    EXPECT_EQ(m_window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly).size(), 8);
    EXPECT_TRUE(m_window->findChild<QAction*>("id315")->toolTip().startsWith("Export a stand-alone show"));
}

TEST_F(MainWindowTest, TogglesAreCheckedWhileWhatTheyShowIsVisible)
{
    for (const CommandRow& row : commandTable()) {
        if (row.toggle == Toggle::None) {
            continue;
        }
        QAction* a = m_window->action(row.id);
        // A Bar toggle maps to a toolbar and a Dock toggle to a dock. Any other kind maps to the
        // child widget named "statusBar".
        QWidget* target = row.toggle == Toggle::Bar    ? static_cast<QWidget*>(m_window->toolBar(row.target))
                          : row.toggle == Toggle::Dock ? static_cast<QWidget*>(m_window->dock(row.target))
                                                       : m_window->findChild<QWidget*>("statusBar");
        ASSERT_NE(target, nullptr) << row.id;
        // Each toggle must start checked with its target visible. Triggering it must hide the
        // target and uncheck it.
        EXPECT_TRUE(a->isChecked() && target->isVisible()) << row.id;
        a->trigger();
        processEvents();
        EXPECT_FALSE(target->isVisible()) << row.id;
        EXPECT_FALSE(a->isChecked()) << row.id;
        target->show(); // shown another way, the toggle follows
        processEvents();
        EXPECT_TRUE(a->isChecked()) << row.id;
    }
}

TEST_F(MainWindowTest, StatusTextsFollowTheRecords)
{
    // Index 0 holds the hint or selection message, index 1 the visible range, and index 2 the
    // record count. An empty project shows the hint.
    EXPECT_EQ(m_window->statusTexts()[0],
              "Drag files or folders into Project panel to begin, or use the Project Wizard.");
    addPictures(6);
    const auto texts = m_window->statusTexts();
    EXPECT_EQ(texts[0], "");
    EXPECT_EQ(texts[1], "Records 1 thru 6");
    EXPECT_EQ(texts[2], "6 records");
    EXPECT_EQ(m_window->windowTitle(), "Untitled - Corvala!");
}

// The last image folder stored in the settings becomes the file prompt's start folder. The folder
// of the files picked then replaces it.
TEST_F(MainWindowTest, AddImageReportsItsOutcomeAndStartsInTheLastFolder)
{
    makeFile("start/here/old.jpg");
    app::AppSettings::instance().setLastImageFolder(m_files.file("start/here/"));
    const QString picture = QString::fromStdString(makeFile("in/a.jpg"));
    // Two picks are queued: a picture with a text file, then the same picture alone. The first
    // gives the unknown-type warning, the second the already-added message.
    m_prompts.files = {{picture, QString::fromStdString(makeFile("in/notes.txt"))}, {picture}};
    m_window->action(cmd::AddImage)->trigger();
    ASSERT_EQ(m_prompts.startFolders.size(), 1u);
    EXPECT_EQ(m_prompts.startFolders[0].toStdString(), m_files.file("start/here/"));
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].title, "Warning");
    EXPECT_EQ(m_prompts.boxes[0].text,
              "Some of the selected files have unknown file types and were not added to project.");
    // The stored folder is taken from the picked files: in/a.jpg and in/notes.txt both give in/.
    EXPECT_EQ(app::AppSettings::instance().getLastImageFolder(), m_files.file("in/"));
    m_window->action(cmd::AddImage)->trigger();
    EXPECT_EQ(m_prompts.boxes.back().text, "The selected file(s) are already part of the project.");
    EXPECT_EQ(m_doc.recordCount(), 1);
}

TEST_F(MainWindowTest, TheSaveQuestionGuardsEveryWayOfReplacingTheProject)
{
    // A project on disk to open.
    const std::string other = m_files.file("other.cpj");
    {
        app::ProjectDoc saved;
        saved.OnNewDocument();
        ASSERT_TRUE(saved.OnSaveDocument(other));
    }
    const QString otherPath = QString::fromStdString(other);
    const struct {
        const char* how;
        std::function<void(MainWindow&)> replace;
    } ways[] = {
        {"new", [](MainWindow& w) { w.action(cmd::NewProject)->trigger(); }},
        {"open", [&](MainWindow& w) { w.documents().openDocument(otherPath); }},
        {"drop", [&](MainWindow& w) { w.handleViewDrop({otherPath}); }},
        {"exit", [](MainWindow& w) { w.action(cmd::Exit)->trigger(); }},
    };
    // Each way starts from a fresh untitled project made modified by two pictures. A Cancel answer
    // must leave the records, the modified flag, the visible window and the title unchanged, even
    // for Exit.
    for (const auto& way : ways) {
        m_doc.OnNewDocument();
        addPictures(2);
        ASSERT_TRUE(m_doc.isModified());
        m_prompts.questions.clear();
        m_prompts.answers = {Answer::Cancel};
        way.replace(*m_window);
        processEvents();
        ASSERT_EQ(m_prompts.questions.size(), 1u) << way.how;
        EXPECT_EQ(m_prompts.questions[0].text, "Save changes to Untitled?") << way.how;
        EXPECT_EQ(m_doc.recordCount(), 2) << way.how;
        EXPECT_TRUE(m_doc.isModified()) << way.how;
        EXPECT_TRUE(m_window->isVisible()) << way.how;
        EXPECT_EQ(m_window->windowTitle(), "Untitled - Corvala!") << way.how;
    }

    // Yes on an untitled project asks for a name and saves there first.
    const QString saved = QString::fromStdString(m_files.file("mine"));
    // Yes on an untitled project asks for a name; the pick "mine" has no extension and is saved as
    // mine.cpj. That path is the only entry in the recent files, and the new project that follows
    // has no records.
    m_prompts.answers = {Answer::Yes};
    m_prompts.files = {{saved}};
    m_window->action(cmd::NewProject)->trigger();
    processEvents();
    EXPECT_TRUE(std::filesystem::exists(m_files.file("mine.cpj")));
    EXPECT_EQ(m_doc.recordCount(), 0);
    EXPECT_EQ(m_window->documents().recentFiles().files(), QStringList{saved + ".cpj"});

    m_window->documents().openDocument(saved + ".cpj");
    processEvents();
    EXPECT_EQ(m_window->windowTitle(), "mine.cpj - Corvala!");
}

// The Styles pane marks the style a new or opened project holds without changing
// the project: closing an untouched project asks nothing.
TEST_F(MainWindowTest, ANewOrOpenedProjectShowsItsStyleAndStaysUnchanged)
{
    // The saved project holds the info of style 7, so opening it must select that style. A new
    // project instead gets whatever matchingStyleIndex picks for its own info.
    constexpr int Style = 7;
    const std::string path = m_files.file("styled.cpj");
    {
        app::ProjectDoc saved;
        saved.OnNewDocument();
        compiler::AutoShowParams::Info info = saved.getInfo();
        app::ShowStylesDb::getStyle(Style)->copyTo(info);
        saved.setInfo(info);
        ASSERT_TRUE(saved.OnSaveDocument(path));
    }
    AutoShowDialog* styles = m_window->stylesPane();
    ASSERT_NE(styles, nullptr);

    m_window->action(cmd::NewProject)->trigger();
    processEvents();
    EXPECT_EQ(styles->selectedStyle(), app::ShowStylesDb::getStyle(matchingStyleIndex(m_doc.getInfo())));
    EXPECT_FALSE(m_doc.isModified());

    ASSERT_TRUE(m_window->documents().openDocument(QString::fromStdString(path)));
    processEvents();
    EXPECT_EQ(styles->selectedStyle(), app::ShowStylesDb::getStyle(Style));
    EXPECT_FALSE(m_doc.isModified());
    EXPECT_EQ(m_window->windowTitle(), "styled.cpj - Corvala!");

    m_prompts.questions.clear();
    EXPECT_TRUE(m_window->close());
    // The failure message reads the first question only when the list is not empty, because Google
    // Test builds the message only when the check fails.
    EXPECT_TRUE(m_prompts.questions.empty()) << m_prompts.questions[0].text.toStdString();
}

TEST_F(MainWindowTest, DropsOnTheViewOpenAProjectOrTakeABackground)
{
    const std::string project = m_files.file("dropped.cpj");
    {
        app::ProjectDoc saved;
        saved.OnNewDocument();
        ASSERT_TRUE(saved.OnSaveDocument(project));
    }
    // A project file dropped together with a text file opens the project without any box; the text
    // file is passed over.
    m_window->handleViewDrop({QString::fromStdString(project), QString::fromStdString(makeFile("readme.txt"))});
    processEvents();
    EXPECT_TRUE(m_prompts.boxes.empty());
    EXPECT_EQ(m_doc.getCurrentPath(), project);

    const QString first = QString::fromStdString(makeFile("bg/one.jpg"));
    const QString second = QString::fromStdString(makeFile("bg2/two.jpg"));
    // Two images dropped at once give one warning. The last one, bg2/two.jpg, becomes the
    // background, with type 2, and its folder becomes the last image folder.
    m_window->handleViewDrop({first, second});
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].text, "Expected a single background image. Opening only one.");
    EXPECT_EQ(m_doc.getBackgroundImagePath(), second.toStdString());
    EXPECT_EQ(m_doc.getBackgroundType(), 2u);
    EXPECT_EQ(app::AppSettings::instance().getLastImageFolder(), m_files.file("bg2/"));

    // A drop holding only a text file gives neither a project nor a background, just the error
    // box.
    m_window->handleViewDrop({QString::fromStdString(makeFile("x.txt"))});
    EXPECT_EQ(m_prompts.boxes.back().text,
              "Expected a Corvala! project file or background image. Other file types found instead.");
}

TEST_F(MainWindowTest, AddFolderSynchronisesAndNewStopsIt)
{
    for (int i = 0; i < 45; ++i) {
        makeFile("many/p" + std::to_string(100 + i) + ".jpg");
    }
    // The folder prompt's title is checked as the last chooser. Picking "many" starts
    // synchronising, with the progress widget present while it runs.
    m_prompts.files = {{QString::fromStdString(m_files.file("many"))}};
    m_window->action(cmd::AddFolder)->trigger();
    EXPECT_EQ(m_prompts.choosers.back(), "Locate image folders.");
    EXPECT_TRUE(m_window->sync().isRunning());
    EXPECT_NE(m_window->findChild<QWidget*>("updatingProgress"), nullptr);
    // No is queued for the save question in case it is asked, so New goes ahead. New must stop the
    // running synchronisation and leave the new project with no records.
    m_prompts.answers = {Answer::No};
    m_window->action(cmd::NewProject)->trigger();
    processEvents(100);
    EXPECT_EQ(m_doc.recordCount(), 0);
    EXPECT_FALSE(m_window->sync().isRunning());

    m_prompts.files = {{QString::fromStdString(m_files.file("many"))}};
    m_window->action(cmd::AddFolder)->trigger();
    // Polls at most 200 times for 10 ms, about two seconds, and stops early once synchronising
    // ends. All 45 files must then be records and the progress widget gone.
    for (int i = 0; i < 200 && m_window->sync().isRunning(); ++i) {
        processEvents(10);
    }
    processEvents();
    EXPECT_EQ(m_doc.recordCount(), 45);
    EXPECT_EQ(m_window->findChild<QWidget*>("updatingProgress"), nullptr);
    EXPECT_EQ(m_window->statusTexts()[2], "45 records");
}

TEST_F(MainWindowTest, RemoveAndDeleteAskFirstAndDeleteTrashesBeforeTheRecordGoes)
{
    addPictures(3);
    // With nothing selected, Remove shows an error box and asks no question.
    m_window->action(cmd::RemoveSelected)->trigger();
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].title, "Error");
    EXPECT_EQ(m_prompts.boxes[0].text, "No records selected.");

    auto* view = m_window->thumbnailView();
    // A click on cell 0 and a Ctrl-click on cell 2 select two of the three records. Removing them
    // leaves only the middle one, p1.jpg.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellOf(0).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->cellOf(2).center());
    EXPECT_EQ(m_window->statusTexts()[0], "2 records selected.");
    EXPECT_EQ(m_window->statusTexts()[2], "3 records");
    // No keeps all three records. Only the later Yes removes the two selected ones.
    m_prompts.answers = {Answer::No};
    m_window->action(cmd::RemoveSelected)->trigger();
    EXPECT_EQ(m_prompts.questions.back().text, "Confirm removal of 2 record(s)?");
    EXPECT_EQ(m_doc.recordCount(), 3);
    m_prompts.answers = {Answer::Yes};
    m_window->action(cmd::RemoveSelected)->trigger();
    processEvents();
    ASSERT_EQ(m_doc.recordCount(), 1);
    EXPECT_EQ(m_doc.record(0)->getTitle(), "p1.jpg");

    // Three files, the trash refuses the middle one, and the user stops there.
    addPictures(3);
    const QString refused = QString::fromStdString(m_doc.record(1)->getPath());
    // The trash refuses the file of record 1. Yes confirms the delete and Cancel answers the error
    // question for the refused file. That file must stay on disk and remain record 1 of the two
    // left.
    m_desktop.refuse = {refused};
    m_window->action(cmd::SelectAll)->trigger();
    m_prompts.answers = {Answer::Yes, Answer::Cancel};
    m_window->action(cmd::DeleteSelected)->trigger();
    processEvents();
    ASSERT_GE(m_prompts.questions.size(), 2u);
    EXPECT_EQ(m_prompts.questions[m_prompts.questions.size() - 2].text,
              "Are you sure you want to send 3 file(s) to the Trash?");
    EXPECT_TRUE(m_prompts.questions.back().text.startsWith("Unable to delete file " + refused +
                                                           " from system. Check permissions."));
    EXPECT_EQ(m_desktop.trashed.size(), 2u);
    ASSERT_EQ(m_doc.recordCount(), 2);
    EXPECT_EQ(QString::fromStdString(m_doc.record(1)->getPath()), refused);
    EXPECT_TRUE(std::filesystem::exists(refused.toStdString()));
}

TEST_F(MainWindowTest, TheLayoutComesBackFromTheStore)
{
    m_window->action(289)->trigger(); // hides the Insert bar
    m_window->action(cmd::Styles)->trigger();
    // The first window is destroyed before the second is built, so the second's bar, toggle and
    // dock state can come only from the stored layout.
    m_window->saveLayout();
    m_window.reset();
    MainWindow again(m_doc, m_prompts, m_desktop);
    again.restoreLayout();
    again.show();
    processEvents();
    EXPECT_FALSE(again.toolBar(288)->isVisible());
    EXPECT_FALSE(again.action(289)->isChecked());
    EXPECT_FALSE(again.dock(cmd::Styles)->isVisible());
    // Bar 256 was left alone and must still show, so the restore changes only what was hidden.
    EXPECT_TRUE(again.toolBar(256)->isVisible());
}

TEST_F(MainWindowTest, SingleKeysBelongToATextInputWhileItHasTheFocus)
{
    auto* edit = new QLineEdit(m_window->dock(cmd::Styles));
    edit->show();
    edit->setFocus();
    processEvents();
    QTest::keyClick(edit, 'I', Qt::ShiftModifier);
    EXPECT_TRUE(m_prompts.choosers.empty());
    EXPECT_EQ(edit->text(), "I");

    m_window->findChild<QWidget*>("thumbPane")->setFocus();
    processEvents();
    QTest::keyClick(m_window->findChild<QWidget*>("thumbPane"), 'I', Qt::ShiftModifier);
    ASSERT_EQ(m_prompts.choosers.size(), 1u);
    EXPECT_EQ(m_prompts.choosers[0], "Add Image");
}

} // namespace
} // namespace corvala::gui::testing
