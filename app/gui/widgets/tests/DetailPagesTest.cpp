/*
 * Tests of the sheet's four detail pages (transitions in and out, on-screen placement and timing),
 * driven through their real widgets. Each test seeds the project's Info with setInfo and builds
 * the sheet with makeSheet, which shows every page once so that all of them are loaded. It then
 * clicks, presses keys or drags, and checks three things: what the project now holds, what the
 * fixture's listener recorded, and how many notifications CountingTarget received. makeSheet and
 * setInfo both clear the recorded changes and the modified flag, so every later check sees only
 * what the steps after them wrote.
 */
#include "app/gui/widgets/AutoShowPropertyChangeIfc.h"
#include "app/gui/widgets/AutoShowPropertySheet.h"
#include "app/gui/widgets/PlacementPropertyPage.h"
#include "app/gui/widgets/SegmentBar.h"
#include "app/gui/widgets/TimingPropertyPage.h"
#include "app/gui/widgets/TransitionPropertyPage.h"
#include "app/gui/widgets/tests/GuiFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace corvala::gui::testing {
namespace {

using compiler::AutoShowTypes;
using script::CentroidPositionType;

// Counts the sheet's change notifications, so a test can tell a write that notifies from one that
// only marks the project modified.
class CountingTarget : public AutoShowPropertyChangeIfc {
public:
    void showPropertyChanged() override { ++notifications; }
    int notifications = 0;
};

// The sheet on a project, its pages shown once so that they are loaded.
class DetailPagesTest : public GuiFixture {
protected:
    // Builds and shows the sheet, then visits every page from last to first, so each page is
    // loaded and index 0 ends up current. The changes written while the pages load are dropped, so
    // they do not count against a test.
    void makeSheet(AlphaSupport alpha = AlphaSupport::Supported)
    {
        m_sheet = std::make_unique<AutoShowPropertySheet>(m_doc, &m_target, alpha, nullptr);
        m_sheet->resize(560, 640);
        m_sheet->show();
        for (int i = m_sheet->count() - 1; i >= 0; --i) {
            m_sheet->setCurrentIndex(i);
            processEvents();
        }
        m_listener.m_changes.clear();
        m_doc.setModifiedFlag(false);
    }
    // Edits the project's Info through the caller's lambda and, once a sheet exists, reloads its
    // pages from it. The resulting changes are then forgotten, so it may run before or after
    // makeSheet.
    void setInfo(const std::function<void(compiler::AutoShowParams::Info&)>& change)
    {
        compiler::AutoShowParams::Info info = m_doc.getInfo();
        change(info);
        m_doc.setInfo(info);
        if (m_sheet) {
            m_sheet->refreshPages();
        }
        m_listener.m_changes.clear();
        m_doc.setModifiedFlag(false);
    }
    // Clicks a control of the visible page.
    void clickOn(AutoShowPropertyPage* page, QAbstractButton* button)
    {
        // The page is brought forward first, so the click lands on a visible control.
        m_sheet->showPage(page);
        processEvents();
        ASSERT_NE(button, nullptr);
        // Near the left edge: a check box's indicator and text may end before its middle.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
        processEvents();
    }
    // The positions in the order the project keeps them, to compare with the numbers shown on the
    // buttons.
    std::vector<CentroidPositionType> positions() const { return m_doc.getOrderedPositions(); }
    // A position button's caption is its place in that order, or empty when the position is
    // unused.
    QString caption(int position) const { return m_sheet->placementPage()->positionButton(position)->text(); }
    QString textOf(const char* name) const { return m_sheet->findChild<QLabel*>(name)->text(); }

    // Declared before m_sheet, so it is destroyed after the sheet that holds a pointer to it.
    CountingTarget m_target;
    std::unique_ptr<AutoShowPropertySheet> m_sheet;
};

// A sheet that is built but not shown loads no page, even after refreshPages. Showing it loads the
// current first page, while Timing, never shown, stays unloaded.
TEST_F(DetailPagesTest, PagesLoadOnlyOnceShownAndInTheirOrder)
{
    m_sheet = std::make_unique<AutoShowPropertySheet>(m_doc, &m_target, AlphaSupport::Supported, nullptr);
    const QStringList tabs{m_sheet->tabText(0), m_sheet->tabText(1), m_sheet->tabText(2), m_sheet->tabText(3)};
    EXPECT_EQ(tabs, (QStringList{"Transition In", "On Screen", "Transition Out", "Timing"}));
    m_sheet->refreshPages();
    EXPECT_FALSE(m_sheet->timingPage()->isInitialised());
    m_sheet->show();
    processEvents();
    EXPECT_TRUE(m_sheet->transitionInPage()->isInitialised());
    EXPECT_FALSE(m_sheet->timingPage()->isInitialised());
}

// With one effect in each direction, clicking that effect's box leaves it checked and writes
// nothing. Once a second effect is on, the first can be cleared.
TEST_F(DetailPagesTest, TheLastEffectStaysCheckedWithoutTouchingTheProject)
{
    setInfo([](compiler::AutoShowParams::Info& info) {
        info.transInEffects = {};
        info.transInEffects[AutoShowTypes::EffectSlide] = true;
        info.transOutEffects = {};
        info.transOutEffects[AutoShowTypes::EffectFade] = true;
    });
    makeSheet();
    for (TransitionPropertyPage* page : {m_sheet->transitionInPage(), m_sheet->transitionOutPage()}) {
        // The single effect each page was given above.
        const int only = page == m_sheet->transitionInPage() ? AutoShowTypes::EffectSlide : AutoShowTypes::EffectFade;
        clickOn(page, page->effectBox(only));
        EXPECT_TRUE(page->effectBox(only)->isChecked());
        EXPECT_TRUE(m_listener.m_changes.empty());
        EXPECT_EQ(m_target.notifications, 0);
    }

    // A second effect, then the first cleared: each click writes one flag.
    TransitionPropertyPage* in = m_sheet->transitionInPage();
    // Adding ScaleUp and then clearing Slide are two separate writes, hence two notifications.
    clickOn(in, in->effectBox(AutoShowTypes::EffectScaleUp));
    clickOn(in, in->effectBox(AutoShowTypes::EffectSlide));
    EXPECT_TRUE(m_doc.hasTransInEffect(AutoShowTypes::EffectScaleUp));
    EXPECT_FALSE(m_doc.hasTransInEffect(AutoShowTypes::EffectSlide));
    EXPECT_EQ(m_target.notifications, 2);
    // ScaleUp is now the only effect, so its click is refused like the first ones.
    clickOn(in, in->effectBox(AutoShowTypes::EffectScaleUp));
    EXPECT_TRUE(in->effectBox(AutoShowTypes::EffectScaleUp)->isChecked());
    EXPECT_TRUE(m_doc.hasTransInEffect(AutoShowTypes::EffectScaleUp));
}

// The front/behind radio pair writes the project and marks it modified, but it sends no
// notification to the target.
TEST_F(DetailPagesTest, TheOrderChangesWithoutANotification)
{
    setInfo([](compiler::AutoShowParams::Info& info) { info.transInFront = true; });
    makeSheet();
    TransitionPropertyPage* in = m_sheet->transitionInPage();
    EXPECT_TRUE(in->findChild<QRadioButton*>("frontInFront")->isChecked());
    clickOn(in, in->findChild<QRadioButton*>("frontBehind"));
    EXPECT_FALSE(m_doc.getTransInFront());
    EXPECT_TRUE(m_doc.isModified());
    EXPECT_EQ(m_target.notifications, 0);
}

// With AlphaSupport::Missing, the same six of the twelve effect boxes (codes 0 to 11) are disabled
// on both pages.
TEST_F(DetailPagesTest, WithoutBlendingTheFadingEffectsAreOff)
{
    makeSheet(AlphaSupport::Missing);
    for (TransitionPropertyPage* page : {m_sheet->transitionInPage(), m_sheet->transitionOutPage()}) {
        std::vector<int> off;
        for (int code = 0; code < 12; ++code) {
            if (!page->effectBox(code)->isEnabled()) {
                off.push_back(code);
            }
        }
        EXPECT_EQ(off, (std::vector<int>{1, 5, 8, 9, 10, 11}));
    }
    EXPECT_EQ(m_sheet->transitionOutPage()->effectBox(11)->text(), "Slide, Scale Down, and Fade Out");
}

// A style file may hold no effect in a direction.
TEST_F(DetailPagesTest, NoEffectLoadedWaitsForTheUsersFirstBox)
{
    // Here setInfo runs after makeSheet, so the pages reload with an empty out set. No box is
    // checked and the reload writes nothing, while the first box the user clicks is written and
    // notified once.
    makeSheet();
    setInfo([](compiler::AutoShowParams::Info& info) { info.transOutEffects = {}; });
    TransitionPropertyPage* out = m_sheet->transitionOutPage();
    for (int code = 0; code < 12; ++code) {
        EXPECT_FALSE(out->effectBox(code)->isChecked()) << code;
    }
    EXPECT_TRUE(m_listener.m_changes.empty());
    clickOn(out, out->effectBox(AutoShowTypes::EffectSlide));
    EXPECT_TRUE(m_doc.hasTransOutEffect(AutoShowTypes::EffectSlide));
    EXPECT_EQ(m_target.notifications, 1);
}

// Three positions in cyclic order, numbered 1 to 3 in that order.
TEST_F(DetailPagesTest, PlacementNumbersFollowPressesAndReleases)
{
    setInfo([](compiler::AutoShowParams::Info& info) {
        info.randomOrder = false;
        info.numPositions = 3;
        info.positions[0] = script::TopCenter;
        info.positions[1] = script::Center;
        info.positions[2] = script::BottomRight;
    });
    makeSheet();
    PlacementPropertyPage* page = m_sheet->placementPage();
    EXPECT_EQ(caption(script::TopCenter), "1");
    EXPECT_EQ(caption(script::Center), "2");
    EXPECT_EQ(caption(script::BottomRight), "3");
    EXPECT_EQ(caption(script::LeftCenter), "");

    // Removing Center from the middle renumbers BottomRight from 3 to 2 and sends one
    // notification.
    clickOn(page, page->positionButton(script::Center));
    EXPECT_EQ(caption(script::TopCenter), "1");
    EXPECT_EQ(caption(script::BottomRight), "2");
    EXPECT_FALSE(page->positionButton(script::Center)->isChecked());
    EXPECT_EQ(positions(), (std::vector<CentroidPositionType>{script::TopCenter, script::BottomRight}));
    EXPECT_EQ(m_target.notifications, 1);

    // After both remaining positions are clicked, the test expects Center back as the only
    // position, checked and numbered 1.
    clickOn(page, page->positionButton(script::TopCenter));
    clickOn(page, page->positionButton(script::BottomRight));
    EXPECT_EQ(caption(script::Center), "1");
    EXPECT_TRUE(page->positionButton(script::Center)->isChecked());
    EXPECT_EQ(positions(), std::vector<CentroidPositionType>{script::Center});

    // LeftCenter joins as 2. Random order disables the position buttons but keeps their captions,
    // and cyclic order enables them again with the order unchanged.
    clickOn(page, page->positionButton(script::LeftCenter));
    clickOn(page, page->findChild<QRadioButton*>("placementRandom"));
    EXPECT_TRUE(m_doc.getRandomOrder());
    EXPECT_FALSE(page->positionButton(script::LeftCenter)->isEnabled());
    EXPECT_EQ(caption(script::LeftCenter), "2");
    clickOn(page, page->findChild<QRadioButton*>("placementCyclic"));
    EXPECT_FALSE(m_doc.getRandomOrder());
    EXPECT_TRUE(page->positionButton(script::LeftCenter)->isEnabled());
    EXPECT_EQ(caption(script::LeftCenter), "2");
    EXPECT_EQ(positions(), (std::vector<CentroidPositionType>{script::Center, script::LeftCenter}));
}

// Each case loads a stored option and sizes and then reads what each list shows. The expected
// texts are list entries, not the stored numbers: for example, a stored width of 420 shows 450.
// Only the list of the active option is enabled.
TEST_F(DetailPagesTest, TheSizeListsShowTheNearestEntryAndWriteOnlyEntries)
{
    makeSheet();
    PlacementPropertyPage* page = m_sheet->placementPage();
    const auto list = [page](const char* name) { return page->findChild<QComboBox*>(name); };
    const struct {
        int option, width, height;
        const char* pixelWidth;
        const char* percentWidth;
        const char* percentHeight;
    } cases[] = {
        {AutoShowTypes::FitPixels, 420, 900, "450", "45.0%", "45.0%"},
        {AutoShowTypes::FitFraction, 333, 5000, "500", "33.3%", "100.0%"},
        {AutoShowTypes::FitInsideMargins, 333, 333, "500", "45.0%", "45.0%"},
    };
    for (const auto& c : cases) {
        setInfo([&c](auto& info) { info.staticScaleOptions = {c.option, c.width, c.height}; });
        EXPECT_EQ(list("pixelWidth")->currentText(), c.pixelWidth) << c.width;
        EXPECT_EQ(list("percentWidth")->currentText(), c.percentWidth) << c.width;
        EXPECT_EQ(list("percentHeight")->currentText(), c.percentHeight) << c.width;
        EXPECT_EQ(list("pixelWidth")->isEnabled(), c.option == AutoShowTypes::FitPixels);
        EXPECT_EQ(list("percentHeight")->isEnabled(), c.option == AutoShowTypes::FitFraction);
        EXPECT_TRUE(m_listener.m_changes.empty()); // loading writes nothing
    }

    // From fit-on-screen to pixels: the lists' entries are written.
    clickOn(page, page->findChild<QRadioButton*>("scaleOption2"));
    // The last case stored 333 by 333, so choosing option 2 writes the pixel list's entry, 500,
    // for both sizes, with one notification.
    EXPECT_EQ(m_doc.getStaticScaleOptions(), (AutoShowTypes::StaticScaleOptions{2, 500, 500}));
    EXPECT_TRUE(list("pixelWidth")->isEnabled());
    EXPECT_EQ(m_target.notifications, 1);

    // Back to fit-on-screen: the sizes formed last stay.
    clickOn(page, page->findChild<QRadioButton*>("scaleOption1"));
    EXPECT_EQ(m_doc.getStaticScaleOptions(), (AutoShowTypes::StaticScaleOptions{1, 500, 500}));
}

// Each key step writes the margin at once: Right goes from 10 to 11 and End jumps to 100, so two
// writes give two notifications.
TEST_F(DetailPagesTest, TheMarginSliderWritesAsItMoves)
{
    setInfo([](compiler::AutoShowParams::Info& info) { info.margin = 10; });
    makeSheet();
    auto* slider = m_sheet->placementPage()->findChild<QSlider*>("marginSlider");
    EXPECT_EQ(slider->value(), 10);
    m_sheet->showPage(m_sheet->placementPage());
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(m_doc.getMargin(), 11);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(m_doc.getMargin(), 100);
    EXPECT_EQ(m_target.notifications, 2);
}

// Ten pictures give the timing page a real show to measure. With 1.0 s in, 0.5 s on screen and 0 s
// out, the total is 1.5 s.
TEST_F(DetailPagesTest, TheTimingPageShowsAndWritesHundredths)
{
    for (int i = 0; i < 10; ++i) {
        bool added = false;
        m_doc.addImage(makeFile("p" + std::to_string(i) + ".jpg"), added);
    }
    setInfo([](compiler::AutoShowParams::Info& info) {
        info.transInDuration = 1.0f;
        info.onStageDuration = 0.5f;
        info.transOutDuration = 0.0f;
        info.transInDelay = 1.0f;
        info.numImagesPerInterval = 3;
    });
    makeSheet();
    TimingPropertyPage* page = m_sheet->timingPage();
    EXPECT_EQ(textOf("timingTotal"), "Total: 1.5 seconds");
    EXPECT_EQ(textOf("showLength"), "4.5 seconds"); // (4 - 1) x 1.0 + 1.5
    EXPECT_EQ(textOf("maxImages"), "6");
    EXPECT_EQ(page->findChild<QComboBox*>("imagesPerInterval")->currentText(), "3");

    // Shorter scales the durations and the interval down, kept to hundredths: 1.0 becomes 0.67 and
    // 0.5 becomes 0.34. The label shows 0.67 at one decimal, as 0.7.
    clickOn(page, page->findChild<QPushButton*>("timingShorter"));
    EXPECT_FLOAT_EQ(m_doc.getTransInDuration(), 0.67f);
    EXPECT_FLOAT_EQ(m_doc.getOnStageDuration(), 0.34f);
    EXPECT_FLOAT_EQ(m_doc.getTransOutDuration(), 0.0f);
    EXPECT_FLOAT_EQ(m_doc.getTransInDelay(), 0.67f);
    EXPECT_EQ(textOf("timingValue0"), "0.7");
    EXPECT_EQ(m_target.notifications, 1);
    m_listener.m_changes.clear();
    // A second press leaves the project untouched and sends no further notification.
    clickOn(page, page->findChild<QPushButton*>("timingShorter"));
    EXPECT_TRUE(m_listener.m_changes.empty());
    EXPECT_EQ(m_target.notifications, 1);

    // The interval's left arrow stops at 0.05 second.
    setInfo([](compiler::AutoShowParams::Info& info) { info.transInDelay = 0.05f; });
    clickOn(page, page->findChild<QToolButton*>("arrow3Left"));
    // 0.05 s is 5 hundredths, and the left arrow goes no lower.
    EXPECT_EQ(page->segments().interval, 5);
    EXPECT_FLOAT_EQ(m_doc.getTransInDelay(), 0.05f);
    // The first segment's right arrow adds a tenth to the on-screen time: 0.34 becomes 0.44.
    clickOn(page, page->findChild<QToolButton*>("arrow1Right"));
    EXPECT_FLOAT_EQ(m_doc.getOnStageDuration(), 0.44f);

    // ">" never pushes the interval past the bar.
    setInfo([](compiler::AutoShowParams::Info& info) {
        info.transInDuration = 0.2f;
        info.onStageDuration = 0.0f;
        info.transOutDuration = 0.0f;
        info.transInDelay = 20.0f;
    });
    // Longer raises the in-duration from 0.2 to 0.7. The interval, starting at 20 s, ends at 60 s
    // with no rest left on the bar.
    clickOn(page, page->findChild<QPushButton*>("timingLonger"));
    EXPECT_FLOAT_EQ(m_doc.getTransInDuration(), 0.7f);
    EXPECT_FLOAT_EQ(m_doc.getTransInDelay(), 60.0f);
    EXPECT_EQ(page->segments().intervalRest, 0);
}

// Three 10-second segments are 1000 hundredths each. Dragging the first boundary right moves
// hundredths from stay to in, and their sum stays 2000. The label follows the drag, but the
// project is written only on release, with one notification, and the out segment is untouched.
TEST_F(DetailPagesTest, DraggingATimingBoundaryWritesWhenReleased)
{
    setInfo([](compiler::AutoShowParams::Info& info) {
        info.transInDuration = 10.0f;
        info.onStageDuration = 10.0f;
        info.transOutDuration = 10.0f;
    });
    makeSheet();
    TimingPropertyPage* page = m_sheet->timingPage();
    m_sheet->showPage(page);
    processEvents();
    SegmentBar* bar = page->onScreenBar();
    const int boundary = bar->model().bar().boundary(0) + 1; // inside the border
    const int y = bar->height() / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(boundary, y));
    // A hand-built move event carries Qt::LeftButton in its held buttons, so the bar sees the move
    // as part of the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(boundary + bar->width() / 12, y), bar->mapToGlobal(QPointF(0, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    EXPECT_GT(page->segments().in, 1000);
    EXPECT_EQ(page->segments().in + page->segments().stay, 2000);
    EXPECT_EQ(textOf("timingValue0"), timing::secondsText(page->segments().in));
    EXPECT_FLOAT_EQ(m_doc.getTransInDuration(), 10.0f); // not before the release
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(boundary + bar->width() / 12, y));
    EXPECT_EQ(timing::toHundredths(m_doc.getTransInDuration()), page->segments().in);
    EXPECT_EQ(timing::toHundredths(m_doc.getOnStageDuration()), page->segments().stay);
    EXPECT_FLOAT_EQ(m_doc.getTransOutDuration(), 10.0f);
    EXPECT_EQ(m_target.notifications, 1);
}

} // namespace
} // namespace corvala::gui::testing
