/*
 * Drives a shown PreviewPane through a GuiFixture and checks what it paints and how its two
 * ViewportBar children edit the viewport. SetUp gives the pane a fixed stage and a viewport
 * handler that stores each new viewport in m_viewport and feeds a moved stage straight back
 * through setStage, so the pane draws what it last reported. Tests read destinationRect, grab the
 * widget into a QImage to sample pixels, and send mouse events to the bars. The drag cases put the
 * stage back with setStage(stage()) before each step, because the handler leaves the previous
 * result in place.
 */
#include "app/gui/widgets/PreviewPane.h"
#include "app/gui/rules/ViewportRules.h"
#include "app/gui/widgets/ViewportBar.h"
#include "app/gui/widgets/tests/GuiFixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <optional>

namespace corvala::gui::testing {
namespace {

// The idle pane on a 400 x 300 surface: a 1280 x 720 red stage whose viewport
// leaves 10 % on every side.
class PreviewPaneTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        m_pane = std::make_unique<PreviewPane>(nullptr);
        m_pane->setStage(stage());
        // As the project does: the stored viewport comes back to the pane at once.
        m_pane->setViewportHandler([this](const script::Rect& v) {
            m_viewport = v;
            PreviewStage moved = stage();
            moved.viewportPct = v;
            m_pane->setStage(moved);
        });
        m_pane->resize(400, 300);
        m_pane->show();
        // Lets the show and resize events run so destinationRect and the bars' geometry are laid
        // out before any test reads them.
        processEvents();
    }
    void TearDown() override
    {
        // Destroys the pane, and with it the handler that captures this, before
        // GuiFixture::TearDown runs.
        m_pane.reset();
        GuiFixture::TearDown();
    }
    static PreviewStage stage()
    {
        PreviewStage stage;
        // Viewport edges in hundredths of a percent, as left, top, right, bottom: 1000 is 10 % and
        // 9000 is 90 %.
        stage.viewportPct = {1000, 1000, 9000, 9000};
        // The same edges in stage pixels: 10 % of 1280 is 128 and of 720 is 72, while 90 % gives
        // 1152 and 648.
        stage.viewportPixels = {128, 72, 1152, 648};
        // Given as 0x00BBGGRR like the project's colours; the picture's centre is checked against
        // Qt::red.
        stage.backgroundColor = 0x0000FF;
        return stage;
    }
    ViewportBar* bar(const char* id) { return m_pane->findChild<ViewportBar*>(id); }

    // Drags a bar's boundary (in its client) to c, both along the bar.
    static void drag(ViewportBar& bar, int boundary, int c)
    {
        const bool horizontal = bar.orientation() == ViewportBar::Orientation::Horizontal;
        // Maps a position along the bar to a point one pixel past it and 5 pixels in across the
        // bar, in the bar's own coordinates.
        auto at = [&](int along) { return horizontal ? QPointF(along + 1, 5) : QPointF(5, along + 1); };
        const QPointF from = at(bar.bar().boundary(boundary));
        // The events go straight to the bar with sendEvent, so the whole drag is handled before
        // drag returns; the move has no button of its own but LeftButton held.
        QMouseEvent press(QEvent::MouseButtonPress, from, bar.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&bar, &press);
        QMouseEvent move(QEvent::MouseMove, at(c), bar.mapToGlobal(at(c)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, at(c), bar.mapToGlobal(at(c)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&bar, &release);
    }

    std::unique_ptr<PreviewPane> m_pane;
    std::optional<script::Rect> m_viewport;
};

TEST_F(PreviewPaneTest, IdlePictureHasShadowStageViewportAndDottedMargins)
{
    const QRect dest = m_pane->destinationRect();
    ASSERT_FALSE(dest.isEmpty());
    // Compares the shape by cross-multiplying; the tolerance of 1280 lets the height be one pixel
    // off, e.g. a 384-wide picture should be 216 high, and 215 gives 276480 against 275200.
    EXPECT_NEAR(dest.width() * 720, dest.height() * 1280, 1280) << "the picture keeps the stage's shape";
    const QImage image = m_pane->grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), m_pane->palette().window().color());
    EXPECT_EQ(image.pixelColor(dest.center()), QColor(Qt::red));
    // Just past the picture's bottom-right corner the pane draws a grey shadow.
    EXPECT_EQ(image.pixelColor(dest.bottomRight() + QPoint(4, 4)), QColor(0x50, 0x50, 0x50));

    // Across the middle of the picture: stage colour, the viewport's white edge at
    // 10 % of the width, and dotted black margin lines between them and the centre.
    int white = -1;
    int black = 0;
    // Scans four rows from the centre and only the left half, so the viewport's right edge is not
    // counted; white keeps the offset of the first white pixel from the picture's left edge.
    for (int y = dest.center().y(); y < dest.center().y() + 4; ++y) {
        for (int x = dest.left(); x < dest.center().x(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::white) && white < 0) {
                white = x - dest.left();
            }
            black += c == QColor(Qt::black);
        }
    }
    // With the viewport's left edge at 10 %, a 384-wide picture puts the white edge 38 pixels in,
    // give or take one for rounding.
    EXPECT_NEAR(white, dest.width() / 10, 1);
    EXPECT_GE(black, 1);
}

TEST_F(PreviewPaneTest, BarsSitAroundThePictureAndHoldTheViewport)
{
    // viewportBarLayout gives where the bars belong for this picture rectangle, and the bars must
    // sit exactly there.
    const ViewportBarLayout layout = viewportBarLayout(m_pane->destinationRect());
    ViewportBar* horizontal = bar("id120");
    ViewportBar* vertical = bar("id119");
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(horizontal->isVisible());
    EXPECT_EQ(horizontal->geometry(), layout.horizontal);
    EXPECT_EQ(vertical->geometry(), layout.vertical);
    // The horizontal bar's middle segment is the viewport's width, 9000 - 1000 = 8000.
    EXPECT_EQ(horizontal->bar().getSegmentValue(1), 8000);
    // The vertical bar's first segment is the top margin plus layout.verticalOverhang.
    EXPECT_EQ(vertical->bar().getSegmentValue(0), static_cast<int>(1000 + layout.verticalOverhang));
}

TEST_F(PreviewPaneTest, DraggingABarStopsAtTenPercentAndAtTheStageEnds)
{
    // The targets lie far outside the bars, so each drag runs into a limit: the left edge dragged
    // right stops 1000 short of the right edge at 9000, giving 8000; dragged left it stops at 0;
    // the right edge stops at 10000; the vertical bar's bottom edge dragged up stops at 1000 +
    // 1000 = 2000.
    const struct {
        const char* bar;
        int boundary, to;
        script::Rect expected;
    } cases[] = {
        {"id120", 0, 10000, {8000, 1000, 9000, 9000}},
        {"id120", 0, -50, {0, 1000, 9000, 9000}},
        {"id120", 1, 10000, {1000, 1000, 10000, 9000}},
        {"id119", 1, -50, {1000, 1000, 9000, 2000}},
    };
    for (const auto& c : cases) {
        // Each case starts from the unmoved stage, since the handler left the previous case's
        // viewport in the pane.
        m_viewport.reset();
        m_pane->setStage(stage());
        drag(*bar(c.bar), c.boundary, c.to);
        // An empty m_viewport means the handler was never called, so the press missed the
        // boundary.
        ASSERT_TRUE(m_viewport.has_value()) << c.bar << " " << c.boundary;
        EXPECT_EQ(*m_viewport, c.expected) << c.bar << " " << c.boundary << " to " << c.to;
    }
}

// Where no camera can draw the stage says so, in white on a dark stage and in
// black on a light one: count such pixels in the middle of the picture, away
// from the outlines.
TEST_F(PreviewPaneTest, UnavailableTextTakesTheShadeThatShowsOnTheStage)
{
    const auto textPixels = [this](std::uint32_t stageColour, DisplayMode display, QColor ink) {
        PreviewStage s = stage();
        s.backgroundColor = stageColour;
        m_pane->setStage(s);
        m_pane->setDisplayMode(display);
        const QImage image = m_pane->grab().toImage();
        const QRect dest = m_pane->destinationRect();
        // From a quarter to three quarters across, 15 pixels above and below the centre.
        const QRect middle(dest.left() + dest.width() / 4, dest.center().y() - 15, dest.width() / 2, 30);
        int count = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            for (int x = middle.left(); x <= middle.right(); ++x) {
                count += image.pixelColor(x, y) == ink;
            }
        }
        return count;
    };
    EXPECT_GT(textPixels(0x000080, DisplayMode::FullScreenOnly, Qt::white), 20);
    EXPECT_GT(textPixels(0x80FFFF, DisplayMode::FullScreenOnly, Qt::black), 20);
    // In WindowedCompatible mode no such text is drawn, so the same band holds none of either
    // shade.
    EXPECT_EQ(textPixels(0x000080, DisplayMode::WindowedCompatible, Qt::white), 0);
    EXPECT_EQ(textPixels(0x80FFFF, DisplayMode::WindowedCompatible, Qt::black), 0);
}

TEST_F(PreviewPaneTest, APaneTooSmallForThePictureHidesTheBars)
{
    // Clears the minimum size so resize can really shrink the pane to 30 x 30.
    m_pane->setMinimumSize(0, 0);
    m_pane->resize(30, 30);
    processEvents();
    EXPECT_TRUE(m_pane->destinationRect().isEmpty());
    EXPECT_FALSE(bar("id119")->isVisible());
    EXPECT_FALSE(bar("id120")->isVisible());
    // Painting still works when the picture rectangle is empty.
    EXPECT_FALSE(m_pane->grab().isNull());
}

} // namespace
} // namespace corvala::gui::testing
