/*
 * Exercises the styles pane from the user's side. A temporary styles folder is loaded into the
 * style database, a user style "Mine" is written into it, and the pane or the main window is built
 * on first use and shown. Tests click, type and trigger the pane's actions, then check the
 * project's values and modified flag, the style files on disk, the prompts the fixture records and
 * which actions are enabled. The database is initialised before any style is looked up and reset
 * only after the pane and window are destroyed; FolderTrash really moves deleted files so a test
 * can find them.
 */
#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/TimingMath.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/AutoShowPropertySheet.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/ProjectWizard.h"
#include "app/gui/widgets/ProjectWizardPages.h"
#include "app/gui/widgets/TimingPropertyPage.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/styles/UserDefinedStyle.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvala::gui::testing {
namespace {

namespace fs = std::filesystem;

// The pane's commands by their numbers, as a user's script would find them.
constexpr int ShowStyles = 32809;
constexpr int ShowDetails = 32810;
constexpr int NewStyle = 32823;
constexpr int DeleteStyle = 32824;
constexpr int SaveStyle = 32825;
// Only New and Save are checked against the dialog's own numbers here; the other three are proved
// only by pane().action finding an action for them.
static_assert(NewStyle == AutoShowDialog::NewStyle && SaveStyle == AutoShowDialog::SaveStyle);

// Moves a file into the test's own trash folder, as the desktop's trash would.
class FolderTrash : public RecordingDesktop {
public:
    explicit FolderTrash(std::string folder) : m_folder(std::move(folder)) {}
    bool moveToTrash(const QString& path, QString& error) override
    {
        // The base's answer comes first: a path a test put in its refuse list ends here with false
        // and its file untouched, which the refused-trash test relies on.
        if (!RecordingDesktop::moveToTrash(path, error)) {
            return false;
        }
        std::error_code ec;
        // Making an existing folder is no error; ec is then overwritten by the rename, so the
        // result reports the move alone.
        fs::create_directories(m_folder, ec);
        fs::rename(path.toStdString(), fs::path(m_folder) / fs::path(path.toStdString()).filename(), ec);
        return !ec;
    }

private:
    std::string m_folder;
};

// The times a style file holds, in the hundredths the Timing page shows: the
// file keeps seven digits, which a time made of hundredths may not survive to
// the last bit.
std::vector<int> timesOf(const compiler::AutoShowParams::Info& info)
{
    return {timing::toHundredths(info.transInDuration), timing::toHundredths(info.onStageDuration),
            timing::toHundredths(info.transOutDuration), timing::toHundredths(info.transInDelay)};
}

std::string contents(const std::string& path)
{
    // Reads the whole file byte for byte, so a test can tell a declined save left it exactly as it
    // was; a missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pane over a styles folder of the test's own, with one user style "Mine"
// (Take Away's values but 3 seconds on screen).
class StylesPaneTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        m_styles = m_files.file("styles");
        // The database must read the folder before any style is looked up; Take Away is a built-in
        // style, not one in this folder.
        app::ShowStylesDb::init(m_styles);
        compiler::AutoShowParams::Info info;
        app::ShowStylesDb::findStyle("Take Away")->copyTo(info);
        info.onStageDuration = 3.0f;
        // Creating the style writes its file into the folder; later tests read, rename, trash or
        // compare that file through getPath.
        m_mine = app::ShowStylesDb::createUserStyle("Mine", info);
    }
    void TearDown() override
    {
        // The window and pane go before the database is reset, since their lists hold items for
        // its styles.
        m_window.reset();
        m_pane.reset();
        app::ShowStylesDb::init(std::string());
        GuiFixture::TearDown();
    }

    AutoShowDialog& pane()
    {
        // Built on first use and shown with events processed, so item rectangles are laid out
        // before a test clicks by position.
        if (!m_pane) {
            m_pane = std::make_unique<AutoShowDialog>(m_doc, m_prompts, m_trash, AlphaSupport::Supported, nullptr);
            m_pane->resize(520, 900);
            m_pane->show();
            processEvents();
        }
        return *m_pane;
    }
    MainWindow& window()
    {
        // Built and shown the same way; tests that need the window's keys and project commands use
        // the window's own styles pane instead of pane().
        if (!m_window) {
            m_window = std::make_unique<MainWindow>(m_doc, m_prompts, m_trash);
            m_window->resize(1280, 900);
            m_window->show();
            processEvents();
        }
        return *m_window;
    }

    // A click on the item of a style, as the user makes it.
    static void click(AutoShowStyleList* list, const app::ShowStylesDb::StylesIfc* style, int column = 0)
    {
        QTreeWidgetItem* item = list->itemOf(style);
        // ASSERT_NE returns from click only; the calling test goes on.
        ASSERT_NE(item, nullptr);
        // Scrolling first keeps the item inside the viewport, since the click point is taken from
        // its visual rectangle.
        list->scrollToItem(item);
        const QRect cell = list->visualItemRect(item);
        // Column 0 is hit 40 pixels inside the cell; any other value means column 1, hit 20 pixels
        // past that section's left edge. Both use the row's vertical centre.
        const int x = column == 0 ? cell.left() + 40 : list->header()->sectionPosition(1) + 20;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
        processEvents();
    }

    // Changes the on-screen times as a user does, with ">" on the Timing page.
    static void lengthen(AutoShowDialog& pane)
    {
        // The button lives on the Timing page, so that page is shown before the button is looked
        // up by object name and clicked.
        pane.sheet()->showPage(pane.sheet()->timingPage());
        processEvents();
        QTest::mouseClick(pane.sheet()->timingPage()->findChild<QPushButton*>("timingLonger"), Qt::LeftButton);
        processEvents();
    }

    // The open in-place editor (a closed one lingers hidden until deleted).
    static QLineEdit* editorOf(AutoShowStyleList* list)
    {
        for (QLineEdit* edit : list->findChildren<QLineEdit*>()) {
            if (edit->isVisible()) {
                return edit;
            }
        }
        return nullptr;
    }

    std::string m_styles;
    app::UserDefinedStyle* m_mine = nullptr;
    // Built after the base, so m_files already has its folder; the trash folder itself is made
    // only on the first accepted move.
    FolderTrash m_trash{m_files.file("trash")};
    std::unique_ptr<AutoShowDialog> m_pane;
};

TEST_F(StylesPaneTest, TheListIsSortedWithIconsAndDescriptionsAsTips)
{
    AutoShowStyleList* list = pane().styleList();
    EXPECT_EQ(list->objectName(), "id1126");
    ASSERT_EQ(list->topLevelItemCount(), 45);
    // Neighbours compared without case must never go down, which holds across the whole list only
    // if it is sorted.
    for (int row = 1; row < list->topLevelItemCount(); ++row) {
        EXPECT_LE(QString::compare(list->topLevelItem(row - 1)->text(0), list->topLevelItem(row)->text(0),
                                   Qt::CaseInsensitive),
                  0);
    }
    QTreeWidgetItem* mine = list->itemOf(m_mine);
    EXPECT_EQ(mine->text(1), "Type your description here.");
    EXPECT_EQ(mine->toolTip(0), "Type your description here.");
    // Only a user style can be edited in place; a built-in such as Pulsar cannot.
    EXPECT_TRUE(mine->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(list->itemOf(app::ShowStylesDb::findStyle("Pulsar"))->flags() & Qt::ItemIsEditable);
    for (const int id : {ShowStyles, ShowDetails, NewStyle, DeleteStyle, SaveStyle}) {
        ASSERT_NE(pane().action(id), nullptr);
        // With no style selected yet, Delete and Save are off and the other three are on.
        EXPECT_EQ(pane().action(id)->isEnabled(), id != DeleteStyle && id != SaveStyle) << id;
    }
    EXPECT_EQ(pane().action(NewStyle)->toolTip(), "New Style");
}

TEST_F(StylesPaneTest, SelectingAStyleCopiesItIntoTheProject)
{
    const struct {
        const char* name;
        bool user;
    } cases[] = {{"Pulsar - x3", false}, {"Mine", true}, {"Shuffle - Random", false}};
    pane().sheet()->showPage(pane().sheet()->timingPage());
    for (const auto& c : cases) {
        app::ShowStylesDb::StylesIfc* style = app::ShowStylesDb::findStyle(c.name);
        // The flag is cleared before each click, so isModified proves this click copied the style
        // into the project.
        m_doc.setModifiedFlag(false);
        click(pane().styleList(), style);
        EXPECT_EQ(pane().selectedStyle(), style) << c.name;
        EXPECT_TRUE(style->matches(m_doc.getInfo())) << c.name;
        EXPECT_TRUE(m_doc.isModified()) << c.name;
        // Delete is offered only for the user style; Save stays off because the project equals the
        // style just chosen.
        EXPECT_EQ(pane().action(DeleteStyle)->isEnabled(), c.user) << c.name;
        EXPECT_FALSE(pane().action(SaveStyle)->isEnabled()) << c.name;
    }
    // The pages were loaded with the style, and loading them wrote nothing back.
    EXPECT_EQ(pane().sheet()->timingPage()->segments().in, 200);
    EXPECT_EQ(pane().sheet()->timingPage()->segments().interval, 410);
    // No save question was asked, so loading the pages left no change to offer.
    EXPECT_TRUE(m_prompts.questions.empty());
}

TEST_F(StylesPaneTest, ChangesAreOfferedForSavingWhenTheUserStyleIsLeft)
{
    // Both answers run on the same style; each round clicks Mine again and records its file anew,
    // so the No round starts from whatever the Yes round saved.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        click(pane().styleList(), m_mine);
        const std::string before = contents(m_mine->getPath());
        // Lengthening makes the project differ from Mine, which is what turns Save Style on.
        lengthen(pane());
        ASSERT_TRUE(pane().action(SaveStyle)->isEnabled());
        const compiler::AutoShowParams::Info changed = m_doc.getInfo();
        ASSERT_FALSE(m_mine->matches(changed));

        m_prompts.questions.clear();
        // One reply for the single question that leaving the changed user style asks.
        m_prompts.answers = {answer};
        click(pane().styleList(), app::ShowStylesDb::findStyle("Slide Show"));
        ASSERT_EQ(m_prompts.questions.size(), 1u);
        EXPECT_EQ(m_prompts.questions[0].text, "Save changes to 'Mine'?");
        EXPECT_FALSE(pane().action(SaveStyle)->isEnabled());

        const auto loaded = app::ShowStylesDb::loadStyleFile(m_mine->getPath());
        ASSERT_TRUE(loaded) << loaded.message();
        const auto& saved = loaded.value();
        if (answer == Answer::Yes) {
            EXPECT_TRUE(m_mine->matches(changed));
            EXPECT_EQ(timesOf(saved->getInfo()), timesOf(changed));
            // The project now holds Slide Show's values, so this shows the save used the values
            // from before the switch.
            EXPECT_NE(timesOf(saved->getInfo()), timesOf(m_doc.getInfo())); // not the next style's values
        } else {
            // With No, the file is left byte for byte as it was.
            EXPECT_EQ(contents(m_mine->getPath()), before);
        }
    }
}

TEST_F(StylesPaneTest, SaveStyleWritesThePagesChangesIntoTheFile)
{
    click(pane().styleList(), m_mine);
    lengthen(pane());
    // Triggering Save writes the project's current values into Mine's file and turns the action
    // off again.
    pane().action(SaveStyle)->trigger();
    EXPECT_FALSE(pane().action(SaveStyle)->isEnabled());
    EXPECT_TRUE(m_mine->matches(m_doc.getInfo()));
    // The file is read back, not only the style in memory, so this checks what a restart would
    // load.
    EXPECT_EQ(timesOf(app::ShowStylesDb::loadStyleFile(m_mine->getPath()).value()->getInfo()),
              timesOf(m_doc.getInfo()));

    // A built-in style is never offered for saving.
    click(pane().styleList(), app::ShowStylesDb::findStyle("Pulsar"));
    lengthen(pane());
    EXPECT_FALSE(pane().action(SaveStyle)->isEnabled());
}

TEST_F(StylesPaneTest, NewStylesAreNamedAfterTheSelectionAndNumbered)
{
    // With Mine's file removed, the first style made gets qst00000.qst and the second
    // qst00001.qst.
    fs::remove(m_mine->getPath());
    // Made while no style has been clicked, the new style gets the plain default name; made from
    // Slide Show, it is named "Copy of" plus the source's name.
    pane().action(NewStyle)->trigger();
    processEvents();
    app::ShowStylesDb::StylesIfc* first = pane().selectedStyle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "A new style");
    EXPECT_TRUE(first->matches(m_doc.getInfo()));
    EXPECT_TRUE(fs::exists(m_files.file("styles/qst00000.qst")));
    EXPECT_TRUE(pane().action(DeleteStyle)->isEnabled());

    click(pane().styleList(), app::ShowStylesDb::findStyle("Slide Show"));
    pane().action(NewStyle)->trigger();
    processEvents();
    EXPECT_EQ(pane().selectedStyle()->getName(), "Copy of Slide Show");
    EXPECT_EQ(static_cast<app::UserDefinedStyle*>(pane().selectedStyle())->getPath(),
              m_files.file("styles/qst00001.qst"));
    // The list's current item follows the new style, so keys act on it next.
    EXPECT_EQ(pane().styleList()->currentItem(), pane().styleList()->itemOf(pane().selectedStyle()));
}

TEST_F(StylesPaneTest, DeletingMovesTheFileToTheTrashAndSelectsTheNextStyle)
{
    // Sorted after every built-in style: deleting it selects the first item.
    m_mine->rename("Zz last");
    const std::string path = m_mine->getPath();
    AutoShowStyleList* list = pane().styleList();
    // Renaming alone does not reorder the list; reload puts the item at its sorted place before it
    // is clicked.
    list->reload();
    click(list, m_mine);
    const int before = app::ShowStylesDb::getNumStyles();
    // Cleared so the checks below show the newly selected style was copied into the project.
    m_doc.setModifiedFlag(false);
    // The Delete key deletes the selected user style; its file goes into the test's trash folder.
    QTest::keyClick(list, Qt::Key_Delete);
    processEvents();
    EXPECT_EQ(app::ShowStylesDb::getNumStyles(), before - 1);
    EXPECT_EQ(app::ShowStylesDb::findStyle("Zz last"), nullptr);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(m_files.file("trash/" + fs::path(path).filename().string())));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->indexOfTopLevelItem(list->selectedItems().first()), 0);
    EXPECT_TRUE(pane().selectedStyle()->matches(m_doc.getInfo()));
    EXPECT_TRUE(m_doc.isModified());

    // A built-in style: the button is off, the key does nothing, a click on the
    // selected item edits nothing.
    EXPECT_FALSE(pane().action(DeleteStyle)->isEnabled());
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(app::ShowStylesDb::getNumStyles(), before - 1);
    click(list, pane().selectedStyle());
    // Waiting two double-click intervals gives a delayed edit on a clicked, already selected item
    // time to start; none starts for a built-in style.
    processEvents(2 * QApplication::doubleClickInterval());
    EXPECT_FALSE(list->isEditing());
}

TEST_F(StylesPaneTest, AStyleWhoseFileCannotBeTrashedStays)
{
    // The trash refuses Mine's path, so the delete fails: the style stays selected, its file
    // stays, and one box reports the trash's reason.
    m_trash.refuse << QString::fromStdString(m_mine->getPath());
    click(pane().styleList(), m_mine);
    pane().action(DeleteStyle)->trigger();
    EXPECT_EQ(pane().selectedStyle(), m_mine);
    EXPECT_TRUE(fs::exists(m_mine->getPath()));
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_TRUE(m_prompts.boxes[0].text.endsWith("no trash"));
}

TEST_F(StylesPaneTest, TheViewButtonsShowTheListTheDetailsOrBoth)
{
    AutoShowDialog& p = pane();
    // Visibility of the list and of the property sheet, in that order.
    const auto shown = [&p] { return std::pair(p.styleList()->isVisible(), p.sheet()->isVisible()); };
    EXPECT_EQ(shown(), std::pair(true, true));
    // From both shown, a button hides the other part; from one part shown alone, the other button
    // brings both back. The button of the part shown alone is off.
    p.action(ShowDetails)->trigger();
    EXPECT_EQ(shown(), std::pair(false, true));
    EXPECT_FALSE(p.action(ShowDetails)->isEnabled());
    EXPECT_TRUE(p.action(ShowStyles)->isEnabled());
    p.action(ShowStyles)->trigger();
    EXPECT_EQ(shown(), std::pair(true, true));
    p.action(ShowStyles)->trigger();
    EXPECT_EQ(shown(), std::pair(true, false));
    EXPECT_FALSE(p.action(ShowStyles)->isEnabled());
    p.action(ShowDetails)->trigger();
    EXPECT_EQ(shown(), std::pair(true, true));
}

TEST_F(StylesPaneTest, NamesAndDescriptionsAreEditedInPlace)
{
    AutoShowStyleList* list = pane().styleList();
    click(list, m_mine);
    // The second click lands on the already selected item, so after the double-click interval it
    // edits column 1, the description, instead of reselecting.
    click(list, m_mine, 1); // the selected item: edits the clicked column
    processEvents(2 * QApplication::doubleClickInterval());
    ASSERT_TRUE(list->isEditing());
    QLineEdit* editor = editorOf(list);
    ASSERT_NE(editor, nullptr);
    // Selecting all first makes the typed text replace the old value instead of joining it.
    editor->selectAll();
    QTest::keyClicks(editor, "Slow and calm");
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(m_mine->getDescription(), "Slow and calm");
    // The change is written at once: the file holds the new Description line.
    EXPECT_NE(contents(m_mine->getPath()).find("Description=Slow and calm"), std::string::npos);

    list->setCurrentItem(list->itemOf(m_mine), 0);
    // F2 edits the current item's column 0, the name.
    QTest::keyClick(list, Qt::Key_F2);
    editor = editorOf(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Aaa first");
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(m_mine->getName(), "Aaa first");
    // A renamed style is sorted again; "Aaa first" comes before every other name and stays
    // selected.
    EXPECT_EQ(list->indexOfTopLevelItem(list->itemOf(m_mine)), 0); // sorted again
    EXPECT_EQ(pane().selectedStyle(), m_mine);
}

// The window's single keys stay out of the in-place editor and out of the list.
TEST_F(StylesPaneTest, CapitalsAndDeleteInThePaneNeverReachTheWindowsCommands)
{
    // The main window's own pane is used, so its window-wide keys are present to be tested
    // against.
    AutoShowStyleList* list = window().stylesPane()->styleList();
    click(list, m_mine);
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* editor = editorOf(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "IFA", Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    // No chooser opened, so the capitals and Delete typed into the editor stayed there.
    EXPECT_TRUE(m_prompts.choosers.empty());
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(m_mine->getName(), "IFA");

    bool added = false;
    // One picture makes the project non-empty, so a Delete that reached the window would remove a
    // record.
    m_doc.addImage(makeFile("p.jpg"), added);
    processEvents();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    processEvents();
    // The record is still there while the style named IFA is gone: the key acted on the list
    // alone.
    EXPECT_EQ(m_doc.recordCount(), 1);
    EXPECT_EQ(app::ShowStylesDb::findStyle("IFA"), nullptr);
}

// Open, New, the wizard's Finish and Exit while Save Style is on: the question
// comes while the project still holds the changes, so Yes saves them into the
// style; afterwards nothing is asked.
TEST_F(StylesPaneTest, ReplacingTheProjectOrLeavingAsksAboutTheStyleFirst)
{
    const std::string other = m_files.file("other.cpj");
    {
        // A second project saved with Ripple's values, so opening it replaces the changed values
        // with ones that are not Mine's; the block ends this document before the test goes on.
        app::ProjectDoc saved;
        saved.OnNewDocument();
        compiler::AutoShowParams::Info info = saved.getInfo();
        app::ShowStylesDb::findStyle("Ripple")->copyTo(info);
        saved.setInfo(info);
        ASSERT_TRUE(saved.OnSaveDocument(other));
    }
    // Drives the wizard the dialog handler receives: Modify on its first page, Next, then Finish;
    // the flag returned says whether the wizard was accepted.
    const auto finishModifying = [](QDialog& dialog) {
        auto& wizard = dynamic_cast<ProjectWizard&>(dialog);
        wizard.show();
        wizard.introPage()->modifyButton()->click();
        wizard.next();
        wizard.button(QWizard::FinishButton)->click();
        return wizard.QDialog::result() == QDialog::Accepted;
    };
    const struct {
        const char* how;
        std::function<void(MainWindow&)> act;
        bool asksAboutTheProject; // first, answered No
        // Whether the project afterwards is a different, unmodified one, so its values are no
        // longer Mine's.
        bool replacesTheProject;
    } ways[] = {
        {"open", [&](MainWindow& w) { w.documents().openDocument(QString::fromStdString(other)); }, true, true},
        {"new", [](MainWindow& w) { w.action(cmd::NewProject)->trigger(); }, true, true},
        {"wizard",
         [&](MainWindow& w) {
             m_prompts.dialogHandler = finishModifying;
             w.action(cmd::ProjectWizard)->trigger();
         },
         false, false},
        {"exit", [](MainWindow& w) { w.close(); }, true, false}, // last: the window is gone
    };
    // Each way starts again from Mine with lengthened times, so Save Style is on when the action
    // runs.
    for (const auto& way : ways) {
        AutoShowDialog* p = window().stylesPane();
        click(p->styleList(), m_mine);
        lengthen(*p);
        ASSERT_TRUE(p->action(SaveStyle)->isEnabled()) << way.how;
        const compiler::AutoShowParams::Info changed = m_doc.getInfo();

        m_prompts.questions.clear();
        m_prompts.answers = {Answer::No, Answer::Yes}; // the project no, the style yes
        if (!way.asksAboutTheProject) {
            // The wizard asks nothing about the project, so the style's Yes must be the first
            // answer.
            m_prompts.answers.pop_front();
        }
        way.act(window());
        processEvents();
        // The style question is always last, after the project's question when there is one.
        ASSERT_EQ(m_prompts.questions.size(), way.asksAboutTheProject ? 2u : 1u) << way.how;
        EXPECT_EQ(m_prompts.questions.back().text, "Save changes to 'Mine'?") << way.how;
        EXPECT_FALSE(p->action(SaveStyle)->isEnabled()) << way.how;
        const auto loaded = app::ShowStylesDb::loadStyleFile(m_mine->getPath());
        ASSERT_TRUE(loaded) << loaded.message();
        const auto& saved = loaded.value();
        EXPECT_TRUE(m_mine->matches(changed)) << way.how;
        EXPECT_EQ(timesOf(saved->getInfo()), timesOf(changed)) << way.how;
        // Open and New replace the project without saving it (that question was answered No), so
        // it is unmodified and no longer holds Mine's values.
        if (way.replacesTheProject) {
            EXPECT_FALSE(m_doc.isModified()) << way.how;
            EXPECT_FALSE(m_mine->matches(m_doc.getInfo())) << way.how;
        }
    }
    // Exit ran last, so the window is closed by now.
    EXPECT_FALSE(window().isVisible());
}

// A style file that cannot be written is reported with its path and the reason,
// whichever change tried to write it.
TEST_F(StylesPaneTest, AStyleThatCannotBeSavedIsReported)
{
    const std::string gone = m_files.file("gone");
    // Each step must report exactly once; clearing the boxes lets the next step count its own.
    const auto expectReport = [&](const char* how, const std::string& name) {
        ASSERT_EQ(m_prompts.boxes.size(), 1u) << how;
        EXPECT_EQ(m_prompts.boxes[0].text.toStdString(),
                  "The style '" + name + "' could not be saved to " + gone +
                      "/qst00000.qst: No such file or directory.\n\nIts changes last only until Corvala ends.")
            << how;
        m_prompts.boxes.clear();
    };
    click(pane().styleList(), m_mine);
    // The folder named by gone is never made, so every write to this path fails with the system's
    // missing-file message.
    m_mine->setPath(gone + "/qst00000.qst");
    lengthen(pane());
    pane().action(SaveStyle)->trigger();
    expectReport("save", "Mine");

    AutoShowStyleList* list = pane().styleList();
    list->setCurrentItem(list->itemOf(m_mine), 0);
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* editor = editorOf(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Mine again");
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents();
    // Renaming writes the file too, so it reports under the new name.
    expectReport("rename", "Mine again");

    lengthen(pane());
    // Leaving with changes and answering Yes tries to save and fails the same way.
    m_prompts.answers = {Answer::Yes};
    click(list, app::ShowStylesDb::findStyle("Slide Show"));
    expectReport("leave question", "Mine again");

    // A style made where its folder cannot be made (a file holds the name) has
    // nowhere to go.
    fs::remove_all(m_styles);
    // A file now holds the folder's name, so the folder cannot be made and the new style, copied
    // from the Slide Show selected by the last click, cannot be written.
    std::ofstream(m_styles) << "not a folder";
    pane().action(NewStyle)->trigger();
    processEvents();
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_TRUE(m_prompts.boxes[0].text.startsWith("The style 'Copy of Slide Show' could not be saved"));
}

// A style made from one whose pictures cycle in a chosen order keeps that order
// through a restart, so it still matches its source.
TEST_F(StylesPaneTest, ANewStyleKeepsItsCycleOrderAfterARestart)
{
    app::ShowStylesDb::StylesIfc* source = app::ShowStylesDb::findStyle("One and Three");
    click(pane().styleList(), source);
    pane().action(NewStyle)->trigger();
    processEvents();
    ASSERT_EQ(pane().selectedStyle()->getName(), "Copy of One and Three");
    // The pane goes before the database is read again, since it holds items for the old styles.
    m_pane.reset();

    app::ShowStylesDb::init(m_styles); // the next start
    app::ShowStylesDb::StylesIfc* copy = app::ShowStylesDb::findStyle("Copy of One and Three");
    ASSERT_NE(copy, nullptr);
    compiler::AutoShowParams::Info info;
    app::ShowStylesDb::findStyle("One and Three")->copyTo(info);
    // The copy read back from its file still matches its source.
    EXPECT_TRUE(copy->matches(info));
    compiler::AutoShowParams::Info copied = info;
    copy->copyTo(copied);
    // Only the first numPositions entries are compared, the order the copy brought back from its
    // file.
    EXPECT_EQ(std::vector(copied.positions.begin(), copied.positions.begin() + copied.numPositions),
              (std::vector{script::TopCenter, script::BottomLeft, script::BottomCenter, script::BottomRight}));
}

// A project whose values are its own says so above the list; choosing a style
// takes the line away.
TEST_F(StylesPaneTest, AProjectWithoutAStyleSaysItUsesItsOwnValues)
{
    AutoShowDialog& p = pane();
    auto* line = p.findChild<QLabel*>("customValuesLine");
    ASSERT_NE(line, nullptr);
    p.selectMatchingStyle(); // the new project's defaults match no style
    ASSERT_EQ(p.selectedStyle(), nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("Custom settings \u2014 choose a style to replace them"));
    // Choosing a style hides the line; matching again finds Pulsar, now the project's values, and
    // keeps it hidden.
    click(p.styleList(), app::ShowStylesDb::findStyle("Pulsar"));
    EXPECT_FALSE(line->isVisible());
    p.selectMatchingStyle();
    EXPECT_FALSE(line->isVisible());
}

// New and Delete look the way they are: coloured when enabled, greyed when not.
TEST_F(StylesPaneTest, NewAndDeleteLookEnabledOnlyWhenTheyAre)
{
    // The highest HSV saturation, 0 to 255, among pixels with alpha above 200, so faint edge
    // pixels are left out; a pure grey pixel counts 0.
    const auto saturation = [](const QImage& image) {
        int most = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                most = c.alpha() > 200 ? std::max(most, c.hsvSaturation()) : most;
            }
        }
        return most;
    };
    for (const int id : {NewStyle, DeleteStyle}) {
        const QIcon icon = pane().action(id)->icon();
        const QImage normal = icon.pixmap(QSize(20, 20), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(20, 20), QIcon::Disabled).toImage();
        // The enabled icon must have a strongly coloured pixel, and the disabled one no pixel
        // above 60.
        EXPECT_GT(saturation(normal), 120) << id;
        EXPECT_LT(saturation(disabled), 60) << id;
    }
}

// Long names are shown whole; after a delete a style stays selected.
TEST_F(StylesPaneTest, LongNamesShowWholeAndADeleteLeavesASelection)
{
    m_mine->rename("A style with a rather long name to read");
    AutoShowStyleList* list = window().stylesPane()->styleList();
    // Reloading picks up the new name, so the column is sized for it.
    list->reload();
    processEvents();
    const int needed = list->fontMetrics().horizontalAdvance(QString::fromStdString(m_mine->getName()));
    // The name column must be wider than the whole name's text plus the icon, so nothing is cut
    // off.
    EXPECT_GT(list->header()->sectionSize(0), needed + list->iconSize().width());

    click(list, m_mine);
    window().stylesPane()->action(DeleteStyle)->trigger();
    processEvents();
    EXPECT_EQ(app::ShowStylesDb::findStyle("A style with a rather long name to read"), nullptr);
    // Deleting through the action still leaves exactly one item and a style selected.
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_NE(window().stylesPane()->selectedStyle(), nullptr);
}

// Loading the four pages never writes into the project nor offers to save.
TEST_F(StylesPaneTest, RefreshingThePagesChangesNothing)
{
    AutoShowDialog& p = pane();
    click(p.styleList(), m_mine);
    // Every page is shown once before the checks, so each is already loaded and the loop below
    // only refreshes them.
    for (int i = 0; i < p.sheet()->count(); ++i) {
        p.sheet()->setCurrentIndex(i);
        processEvents();
    }
    m_doc.setModifiedFlag(false);
    m_listener.m_changes.clear();
    for (const char* name : {"Pulsar - x2", "Shuffle - Random", "Mine", "Row Row Row"}) {
        // The project gets a style's values directly, without the list; clearing the flag and the
        // recorded changes leaves only what matching itself does.
        compiler::AutoShowParams::Info info = m_doc.getInfo();
        app::ShowStylesDb::findStyle(name)->copyTo(info);
        m_doc.setInfo(info);
        m_doc.setModifiedFlag(false);
        m_listener.m_changes.clear();
        p.selectMatchingStyle();
        // Mine is found for its own values though they differ from Take Away's only in time on
        // screen.
        EXPECT_EQ(p.selectedStyle(), app::ShowStylesDb::findStyle(name)) << name;
        EXPECT_FALSE(m_doc.isModified()) << name;
        // No change notice, no modified flag and Save off: refreshing the pages wrote nothing
        // back.
        EXPECT_TRUE(m_listener.m_changes.empty()) << name;
        EXPECT_FALSE(p.action(SaveStyle)->isEnabled()) << name;
    }
}

} // namespace
} // namespace corvala::gui::testing
