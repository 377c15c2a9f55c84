/*
 * Lays out the preview pane from one stage fit: render::fitStage turns the stage and the pane's
 * size into a destination rectangle, and the camera's surface and the two viewport bars are placed
 * around it. Every setter and each resize run layoutBars again, and paintEvent computes the same
 * fit, so what is painted and what is placed agree for a given size. A drag on a bar becomes a new
 * viewport in hundredths of a percent that goes to the viewport handler; m_stage itself changes
 * only through setStage. Local files dropped on the pane go to the drop handler.
 */
#include "app/gui/widgets/PreviewPane.h"

#include "app/gui/rules/PreviewTexts.h"
#include "app/gui/rules/ViewportRules.h"
#include "app/gui/widgets/ShowSurface.h"
#include "app/gui/widgets/ViewportBar.h"
#include "engine/render/StageFitting.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace corvala::gui {
namespace {

// The preview camera keeps this much of the pane free around the picture, room
// for the shadow and the viewport controls.
constexpr int previewBorder = 20;
constexpr int verticalBarId = 119;
constexpr int horizontalBarId = 120;

// Treats right and bottom as exclusive, while QRect's two-point constructor takes an inclusive
// corner, hence the minus one: {0, 0, 100, 50} gives a QRect at 0,0 of 100 by 50.
QRect toQRect(const script::Rect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// Computed afresh on each call from the stage and the pane's size, with the client area being the
// whole pane; nothing is cached, so a resize needs no invalidation.
render::StageFit fitOf(const PreviewStage& stage, QSize pane)
{
    render::StageFitInput in;
    in.client = script::Rect{0, 0, pane.width(), pane.height()};
    in.border = previewBorder;
    in.stageWidth = stage.size.width();
    in.stageHeight = stage.size.height();
    in.stageViewport = stage.viewportPixels;
    in.marginLeft = stage.marginLeft;
    in.marginTop = stage.marginTop;
    in.marginRight = stage.marginRight;
    in.marginBottom = stage.marginBottom;
    render::StageFit fit;
    render::fitStage(in, fit);
    return fit;
}

// The low byte is red: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF; the top byte is
// ignored.
QColor fromColorRef(std::uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

// The bars and the surface are children of the pane, so Qt deletes them with it.
PreviewPane::PreviewPane(DropHandler onDrop, QWidget* parent)
    : QWidget(parent), m_onDrop(std::move(onDrop)),
      m_verticalBar(new ViewportBar(ViewportBar::Orientation::Vertical, verticalBarId, this)),
      m_horizontalBar(new ViewportBar(ViewportBar::Orientation::Horizontal, horizontalBarId, this)),
      m_surface(new ShowSurface(this))
{
    setObjectName(QStringLiteral("showView"));
    setAcceptDrops(true);
    setMinimumSize(160, 120);
    for (ViewportBar* bar : {m_verticalBar, m_horizontalBar}) {
        // The lambda captures the bar, so barDragged knows which axis and which overhang the drag
        // belongs to.
        connect(bar, &ViewportBar::percentageChanging, this, [this, bar](int boundary) { barDragged(*bar, boundary); });
    }
    layoutBars();
}

void PreviewPane::setStage(const PreviewStage& stage)
{
    // Layout comes before the handler, so a camera that redraws from it finds the surface already
    // on the new destination rectangle.
    m_stage = stage;
    layoutBars();
    update();
    if (m_onStageChanged) {
        m_onStageChanged();
    }
}

void PreviewPane::setViewportControls(ViewportControls controls)
{
    // Controls only change the bars' visibility, but the repaint keeps the plain stage in step.
    m_controls = controls;
    layoutBars();
    update();
}

void PreviewPane::setDisplayMode(DisplayMode display)
{
    // The mode decides both whether the surface is shown and whether paintEvent writes the
    // unavailable text, so both layout and paint are redone.
    m_display = display;
    layoutBars();
    update();
}

QRect PreviewPane::destinationRect() const
{
    const render::StageFit fit = fitOf(m_stage, size());
    // An empty QRect marks a pane too small for the stage; callers use isEmpty to tell.
    return fit.viewportEmpty ? QRect() : toQRect(fit.destRect);
}

void PreviewPane::resizeEvent(QResizeEvent*)
{
    layoutBars();
}

void PreviewPane::layoutBars()
{
    // Overhangs are stored before the segments are set, because barDragged must turn a drag back
    // with the same value that drew the segments.
    const QRect dest = destinationRect();
    placeSurface(dest);
    const ViewportBarLayout layout = viewportBarLayout(dest);
    m_horizontalOverhang = layout.horizontalOverhang;
    m_verticalOverhang = layout.verticalOverhang;
    m_horizontalBar->place(layout.horizontal);
    m_verticalBar->place(layout.vertical);
    const script::Rect v = m_stage.viewportPct;
    m_horizontalBar->setSegments(viewportBarSegments(v.left, v.right, m_horizontalOverhang));
    m_verticalBar->setSegments(viewportBarSegments(v.top, v.bottom, m_verticalOverhang));
    // A bar without length would divide every drag by zero.
    for (ViewportBar* bar : {m_verticalBar, m_horizontalBar}) {
        bar->setVisible(m_controls == ViewportControls::Shown && !dest.isEmpty() && bar->bar().takesHits());
    }
}

void PreviewPane::placeSurface(const QRect& destination)
{
    // When the surface is hidden, the stage that paintEvent draws shows through in its place; a
    // hidden surface keeps its last geometry.
    const bool drawn = !destination.isEmpty() && m_display == DisplayMode::WindowedCompatible;
    if (drawn) {
        m_surface->setGeometry(destination);
    }
    m_surface->setVisible(drawn);
}

void PreviewPane::barDragged(const ViewportBar& bar, int boundary)
{
    // The new viewport is derived from the current m_stage.viewportPct; until the caller hands it
    // back through setStage, the bars keep their old segments.
    const bool horizontal = bar.orientation() == ViewportBar::Orientation::Horizontal;
    const script::Rect viewport =
        viewportAfterDrag(m_stage.viewportPct, horizontal ? BarAxis::Horizontal : BarAxis::Vertical, boundary,
                          bar.bar(), horizontal ? m_horizontalOverhang : m_verticalOverhang);
    if (m_onViewport) {
        m_onViewport(viewport);
    }
}

void PreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const render::StageFit fit = fitOf(m_stage, size());
    if (fit.viewportEmpty) {
        return;
    }
    const QRect dest = toQRect(fit.destRect);
    // The shadow is drawn first and the stage over it, so only a strip five pixels wide shows to
    // the right and below.
    painter.fillRect(dest.translated(5, 5), QColor(0x50, 0x50, 0x50));

    // The stage plainly, with the viewport and the margins the show's pictures
    // move within: the camera's surface covers it wherever a camera can draw.
    painter.fillRect(dest, fromColorRef(m_stage.backgroundColor));
    painter.setBrush(Qt::NoBrush);
    const QPoint origin = dest.topLeft();
    painter.setPen(QPen(Qt::white, 1));
    // The viewport and margin rectangles from the fit are relative to the stage, so they are moved
    // by the destination's top-left corner.
    painter.drawRect(toQRect(fit.showViewport).translated(origin));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(toQRect(fit.marginRect).translated(origin));

    if (m_display == DisplayMode::FullScreenOnly) {
        // The text takes whichever shade textShadeOver picks for the background colour, so it
        // stays readable on any stage colour.
        painter.setPen(textShadeOver(m_stage.backgroundColor) == TextShade::White ? Qt::white : Qt::black);
        const QString text = previewUnavailableText();
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        // Wrapped text is used only if all of it fits inside the stage; otherwise a single line is
        // cut with an ellipsis to the stage's width.
        if (dest.contains(painter.boundingRect(dest, flags, text))) {
            painter.drawText(dest, flags, text);
        } else {
            painter.drawText(dest, Qt::AlignCenter,
                             painter.fontMetrics().elidedText(text, Qt::ElideRight, dest.width()));
        }
    }
}

void PreviewPane::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL list is accepted here; the filtering to local files happens in dropEvent.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void PreviewPane::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    // The drop is accepted even when no URL was a local file, but then the handler is not called.
    event->acceptProposedAction();
    if (!paths.isEmpty() && m_onDrop) {
        m_onDrop(paths);
    }
}

} // namespace corvala::gui
