/*
 * Builds a ProjectContentsSheet on the fixture's project and checks that its Audio and Background
 * pages write every user action into that project and refresh from it. The fixture's prompts stand
 * in for dialogs: m_prompts.files, answers and colours hand out one entry per prompt in order,
 * while boxes and questions record what was shown, so each test fills them before acting and reads
 * them after. Channel commands are reached through AudioChannelPanel::command by index and
 * triggered directly, and page controls are found by object name. Changes made to the project
 * outside the sheet show only after reload.
 */
#include "app/gui/rules/AudioChannelLines.h"
#include "app/gui/widgets/AudioChannelPanel.h"
#include "app/gui/widgets/AudioDelayDialog.h"
#include "app/gui/widgets/AudioPropertyPage.h"
#include "app/gui/widgets/BackgroundPropertyPage.h"
#include "app/gui/widgets/ColourButton.h"
#include "app/gui/widgets/ProjectContentsSheet.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/project/AudioObject.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace corvala::gui::testing {
namespace {

// The Project Contents sheet on a real project: every click lands in the project.
class ProjectPagesTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Created here so the test can check that the sheet puts this very widget on its first
        // tab.
        m_images = new QListWidget;
        m_sheet = std::make_unique<ProjectContentsSheet>(m_doc, m_prompts, m_images);
        m_sheet->resize(320, 700);
        m_sheet->show();
        processEvents();
    }
    void TearDown() override
    {
        m_sheet.reset();
        GuiFixture::TearDown();
    }

    // The panel for an audio channel, numbered from 1 as in the project.
    AudioChannelPanel& channel(int number) { return *m_sheet->audioPage()->channel(number); }
    // A whole click as the user makes it; synthetic mouse clicks in quick
    // succession on neighbouring buttons would count as double clicks.
    static void click(QAbstractButton* button)
    {
        // An ASSERT inside a helper only returns from the helper, but the failure still fails the
        // test; it keeps a hidden or disabled control from being clicked to no effect.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        button->click();
    }
    // The channel's contents as the project holds them, one line per file path or delay.
    QStringList docLines(int number) const { return audio_lines::linesOfChannel(m_doc, number); }
    // The dialog double answers OK after setting the length.
    void answerDelay(int seconds)
    {
        // Captures seconds by value, so the handler stays valid after answerDelay returns.
        m_prompts.dialogHandler = [seconds](QDialog& dialog) {
            static_cast<AudioDelayDialog&>(dialog).setSeconds(seconds);
            return true;
        };
    }

    QListWidget* m_images = nullptr; // owned by the sheet
    std::unique_ptr<ProjectContentsSheet> m_sheet;
};

TEST_F(ProjectPagesTest, TheSheetHoldsTheImagesPageThenAudioAndBackground)
{
    ASSERT_EQ(m_sheet->count(), 3);
    EXPECT_EQ(m_sheet->widget(0), m_images);
    EXPECT_EQ(m_sheet->tabText(0), "Images");
    EXPECT_EQ(m_sheet->tabText(1), "Audio");
    EXPECT_EQ(m_sheet->tabText(2), "Background");
    const char* tips[] = {"Add audio file",       "Add delay", "Move item up in list", "Move item down in list",
                          "Delete selected item", "Clear list"};
    // The two runs of six actions, ids 300 to 305 and 306 to 311, carry the same tooltips in the
    // same order.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m_sheet->findChild<QAction*>(QStringLiteral("id%1").arg(300 + i))->toolTip(), tips[i]);
        EXPECT_EQ(m_sheet->findChild<QAction*>(QStringLiteral("id%1").arg(306 + i))->toolTip(), tips[i]);
    }
}

TEST_F(ProjectPagesTest, AddedAudioFilesReachTheChannelAndOthersAreReported)
{
    const QString a = QString::fromStdString(makeFile("music/a.mp3"));
    const QString b = QString::fromStdString(makeFile("music/b.wav"));
    const QString text = QString::fromStdString(makeFile("music/notes.txt"));
    // Three triggers take three file choices: two audio files with a text file between them, the
    // text file alone, then nothing.
    m_prompts.files = {{a, text, b}, {text}, {}};
    channel(1).command(0)->trigger();
    EXPECT_EQ(docLines(1), (QStringList{a, b}));
    // Only the text file is refused, and one warning covers the whole choice.
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].title, "Warning");
    EXPECT_EQ(m_prompts.boxes[0].text,
              "Some of the selected files have unknown file types and were not added to project.");

    // Clears the flag so the next check can tell whether the refused choice touched the project.
    m_doc.setModifiedFlag(false);
    channel(1).command(0)->trigger();
    EXPECT_EQ(m_prompts.boxes.back().text, "Invalid file type. File(s) not added to project.");
    EXPECT_EQ(docLines(1), (QStringList{a, b}));
    EXPECT_FALSE(m_doc.isModified()) << "the channel is left as it was";

    channel(1).command(0)->trigger(); // nothing chosen
    // Choosing nothing shows no box, so the count stays at two.
    EXPECT_EQ(m_prompts.boxes.size(), 2u);
    EXPECT_EQ(docLines(2), QStringList()) << "channel 2 untouched";
}

TEST_F(ProjectPagesTest, DelaysAreAddedWithinTheirBoundsAndEditedByDoubleClick)
{
    AudioDelayDialog dialog(10);
    dialog.setSeconds(601);
    // setSeconds holds the length between 0 and 600.
    EXPECT_EQ(dialog.seconds(), 600);
    dialog.setSeconds(-1);
    EXPECT_EQ(dialog.seconds(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Delay");

    m_prompts.dialogHandler = [](QDialog& d) {
        EXPECT_EQ(static_cast<AudioDelayDialog&>(d).seconds(), 10) << "a new delay starts at 10";
        return true;
    };
    // The first Delay keeps the dialog's starting value, the second is answered with 600, and the
    // third is cancelled and adds nothing, leaving two lines.
    channel(2).command(1)->trigger();
    answerDelay(600);
    channel(2).command(1)->trigger();
    m_prompts.dialogHandler = [](QDialog&) { return false; };
    channel(2).command(1)->trigger();
    EXPECT_EQ(docLines(2), (QStringList{"Delay 10 seconds", "Delay 600 seconds"}));

    QListWidget* list = channel(2).list();
    m_prompts.dialogHandler = [](QDialog& d) {
        auto& delay = static_cast<AudioDelayDialog&>(d);
        EXPECT_EQ(delay.seconds(), 600) << "the dialog opens with the pause's length";
        delay.setSeconds(45);
        return true;
    };
    // Shows the Audio tab so the list is laid out and visualItemRect gives a real position.
    m_sheet->setCurrentIndex(1);
    processEvents();
    const QRect second = list->visualItemRect(list->item(1));
    // A double click is a press and a release, then a second press that the
    // view turns into the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(docLines(2), (QStringList{"Delay 10 seconds", "Delay 45 seconds"}));
    // After the edit the selection stays on the delay that was changed.
    EXPECT_EQ(list->currentRow(), 1);
    ASSERT_EQ(m_doc.audioCount(2), 2);
    EXPECT_EQ(m_doc.audioItem(2, 1)->getPauseSeconds(), 45);
}

TEST_F(ProjectPagesTest, MovingStopsAtTheEndsAndDeletingAndClearingRebuild)
{
    // Writes three lines into channel 1 behind the sheet's back; reload then rebuilds the list
    // from the project.
    audio_lines::rebuildChannel(m_doc, 1, {"/m/a.mp3", "Delay 3 seconds", "/m/c.mp3"});
    m_sheet->reload();
    QListWidget* list = channel(1).list();
    ASSERT_EQ(list->count(), 3) << "the page follows the project";

    list->setCurrentRow(0);
    m_doc.setModifiedFlag(false);
    // Nothing moves, so the flag cleared just before stays off.
    channel(1).command(2)->trigger(); // up at the top
    EXPECT_FALSE(m_doc.isModified());
    channel(1).command(3)->trigger(); // down
    EXPECT_EQ(docLines(1), (QStringList{"Delay 3 seconds", "/m/a.mp3", "/m/c.mp3"}));
    EXPECT_EQ(list->currentRow(), 1);
    // A second Down takes a.mp3 to the last row; the flag is then cleared to see that a further
    // Down changes nothing.
    channel(1).command(3)->trigger();
    m_doc.setModifiedFlag(false);
    channel(1).command(3)->trigger(); // down at the bottom
    EXPECT_FALSE(m_doc.isModified());
    EXPECT_EQ(docLines(1), (QStringList{"Delay 3 seconds", "/m/c.mp3", "/m/a.mp3"}));
    m_sheet->reload();
    EXPECT_EQ(list->currentRow(), 2) << "the refresh after the change keeps the selection";

    // Delete removes the selected row, a.mp3 at row 2.
    channel(1).command(4)->trigger();
    EXPECT_EQ(docLines(1), (QStringList{"Delay 3 seconds", "/m/c.mp3"}));

    // The first Clear is answered No and keeps both items; the second is answered Yes.
    m_prompts.answers = {Answer::No, Answer::Yes};
    channel(1).command(5)->trigger();
    EXPECT_EQ(m_doc.audioCount(1), 2);
    channel(1).command(5)->trigger();
    EXPECT_EQ(m_doc.audioCount(1), 0);
    ASSERT_EQ(m_prompts.questions.size(), 2u);
    EXPECT_EQ(m_prompts.questions[0].title, "Confirm");
    EXPECT_EQ(m_prompts.questions[0].text, "Do you really want to clear channel 1?");

    channel(2).command(5)->trigger();
    EXPECT_EQ(m_prompts.questions.size(), 2u) << "an empty channel is cleared without a question";
}

TEST_F(ProjectPagesTest, LevelsRepeatAndSelectionReachTheProjectAndTheStatusBar)
{
    m_doc.setVolume(2, -900);
    m_doc.setBalance(2, 5000000); // a file may hold anything
    m_sheet->reload();
    m_sheet->setCurrentIndex(1);
    processEvents();
    auto* volume = m_sheet->findChild<QSlider*>("channel2Volume");
    auto* balance = m_sheet->findChild<QSlider*>("channel2Balance");
    // Volume -900 shows as 100 on its slider, and a balance far outside the usual values shows as
    // 200.
    EXPECT_EQ(volume->value(), 100);
    EXPECT_EQ(balance->value(), 200);

    // Each setValue reaches the project at once: volume slider 200 stores 0 and balance slider
    // -100 stores -900.
    volume->setValue(200); // a key or a click beside the handle ends the movement at once
    EXPECT_EQ(m_doc.getVolume(2), 0);
    balance->setValue(-100);
    EXPECT_EQ(m_doc.getBalance(2), -900);
    // Reads the current state so the toggle is checked whatever the project's default is.
    const bool repeat = m_doc.getRepeat(2);
    EXPECT_EQ(m_sheet->findChild<QCheckBox*>("channel2Repeat")->isChecked(), repeat);
    click(m_sheet->findChild<QCheckBox*>("channel2Repeat"));
    EXPECT_EQ(m_doc.getRepeat(2), !repeat);

    std::array<QString, 3> status;
    // The hook receives three texts: the selected item, the channel and its item count.
    m_sheet->setStatusHook([&status](const std::array<QString, 3>& texts) { status = texts; });
    audio_lines::rebuildChannel(m_doc, 2, {"/m/a.mp3", "Delay 2 seconds"});
    m_sheet->reload();
    // Selecting row 1, the delay, fires the hook.
    channel(2).list()->setCurrentRow(1);
    EXPECT_EQ(status, (std::array<QString, 3>{"Delay 2 seconds", "Audio channel 2", "2 items"}));
    // A file row shows its full path as its tooltip.
    EXPECT_EQ(channel(2).list()->item(0)->toolTip(), "/m/a.mp3");
}

TEST_F(ProjectPagesTest, BackgroundControlsEnableByTypeAndLayoutAndApplyAtOnce)
{
    auto* path = m_sheet->findChild<QLineEdit*>("imagePath");
    auto* browse = m_sheet->findChild<QPushButton*>("browseImage");
    auto* preserve = m_sheet->findChild<QCheckBox*>("preserveAspect");
    m_sheet->setCurrentIndex(2);
    processEvents();
    // Before a custom type is chosen, the path field, browse button and aspect box are all
    // disabled.
    EXPECT_FALSE(path->isEnabled());
    EXPECT_FALSE(browse->isEnabled());
    EXPECT_FALSE(preserve->isEnabled());

    click(m_sheet->findChild<QRadioButton*>("typeCustom"));
    // The custom type is stored as 2; wallpaper below is 1 and none is 0.
    EXPECT_EQ(m_doc.getBackgroundType(), 2u);
    EXPECT_TRUE(path->isEnabled() && browse->isEnabled());
    const QString sky = QString::fromStdString(makeFile("bg/Sky.jpg"));
    const QString lowerSky = QString::fromStdString(makeFile("bg/sky.jpg"));
    // Three browse answers: an existing file, an existing file whose name differs only in case,
    // and a path from m_files.file that makeFile never created.
    m_prompts.files = {{sky}, {lowerSky}, {QString::fromStdString(m_files.file("bg/missing.jpg"))}};
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(m_doc.getBackgroundImagePath(), sky.toStdString());
    EXPECT_EQ(path->toolTip(), sky);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(m_doc.getBackgroundImagePath(), lowerSky.toStdString()) << "a name differing in case is another file";
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(m_doc.getBackgroundImagePath(), lowerSky.toStdString()) << "a file that does not exist is refused";

    // Choosing stretch, stored as 1, enables the aspect box.
    click(m_sheet->findChild<QRadioButton*>("layoutStretch"));
    EXPECT_EQ(m_doc.getBackgroundLayout(), 1u);
    EXPECT_TRUE(preserve->isEnabled());
    // Reads the stored flag first so the toggle is checked against whatever it was.
    const bool preserved = m_doc.getPreserveBackgroundAspect();
    EXPECT_EQ(preserve->isChecked(), preserved);
    click(preserve);
    EXPECT_EQ(m_doc.getPreserveBackgroundAspect(), !preserved);

    // The queued colour answers chooseMore; red 0x10, green 0x20, blue 0x30 is stored as 0x302010.
    m_prompts.colours = {QColor(0x10, 0x20, 0x30)};
    m_sheet->findChild<ColourButton*>("backgroundColour")->chooseMore();
    EXPECT_EQ(m_doc.getBackgroundColor(), 0x302010u) << "colours are kept as 0x00BBGGRR";
    m_sheet->findChild<ColourButton*>("backgroundColour")->chooseAutomatic();
    // chooseAutomatic stores 0.
    EXPECT_EQ(m_doc.getBackgroundColor(), 0u);

    click(m_sheet->findChild<QRadioButton*>("typeWallpaper"));
    EXPECT_EQ(m_doc.getBackgroundType(), 1u);
    EXPECT_FALSE(path->isEnabled());
    // Leaving the custom type also clears the path's tooltip.
    EXPECT_EQ(path->toolTip(), QString());

    // A change made elsewhere (a picture dropped on the preview) shows at the next refresh.
    m_doc.setBackgroundType(0);
    m_sheet->reload();
    EXPECT_TRUE(m_sheet->findChild<QRadioButton*>("typeNone")->isChecked());
}

} // namespace
} // namespace corvala::gui::testing
