/*
 * Draws SegmentBarModel's bar and feeds it mouse positions. The constructor adds one segment per
 * colour, a resize tells the bar its length in pixels inside the 1-pixel border, painting fills
 * each segment up to the edges the bar computes, and mouse events turn x into bar coordinates to
 * drive press, drag and release. Each drag move that changes the bar emits segmentsChanging, and
 * the release emits segmentsChanged.
 */
#include "app/gui/widgets/SegmentBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvala::gui {
namespace {

constexpr int borderWidth = 1;

// The model keeps colours as the viewport bars do, red in the low byte.
std::uint32_t toColorRef(const QColor& c)
{
    // QColor(0x12, 0x34, 0x56) becomes 0x563412.
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

QColor fromColorRef(std::uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

SegmentBar::SegmentBar(const std::vector<QColor>& colours, QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const QColor& c : colours) {
        // Every segment starts at 0 until setValues gives the real values.
        m_model.addSegment(0, toColorRef(c));
    }
}

void SegmentBar::setValues(const std::vector<int>& values)
{
    m_model.setValues(values);
    update();
}

void SegmentBar::resizeEvent(QResizeEvent*)
{
    // The border is taken off both sides: a width of 302 gives a bar 300 long.
    m_model.bar().setLength(width() - 2 * borderWidth);
}

int SegmentBar::along(const QMouseEvent* event) const
{
    // Subtracting the left border makes 0 the first pixel inside it.
    return static_cast<int>(event->position().x()) - borderWidth;
}

void SegmentBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect().adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
    const PercentageBar& bar = m_model.bar();
    const auto edges = bar.paintedEdges();
    int start = 0;
    for (int k = 0; k < bar.segmentCount(); ++k) {
        // Each segment runs from the previous edge to its own, the first from 0; edges are offsets
        // from the client area's left.
        const int end = edges[k];
        painter.fillRect(QRect(client.left() + start, client.top(), end - start, client.height()),
                         fromColorRef(bar.segmentColour(k)));
        start = end;
    }
    painter.setPen(palette().color(QPalette::Dark));
    // The rect is shrunk by one because a 1-pixel pen draws one pixel past the right and bottom of
    // the rect it is given.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SegmentBar::mousePressEvent(QMouseEvent* event)
{
    // The cursor changes only when the press caught a boundary.
    if (event->button() == Qt::LeftButton && m_model.press(along(event))) {
        setCursor(Qt::SizeHorCursor);
    }
}

void SegmentBar::mouseMoveEvent(QMouseEvent* event)
{
    const int c = along(event);
    if (!m_model.bar().dragging()) {
        // With no drag under way, the cursor only shows whether a boundary lies under the pointer;
        // a negative index means none does.
        if (m_model.bar().boundaryAt(c) >= 0) {
            setCursor(Qt::SizeHorCursor);
        } else {
            unsetCursor();
        }
        return;
    }
    if (m_model.dragTo(c)) {
        update();
        emit segmentsChanging();
    }
}

void SegmentBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons, or a release with nothing dragged, do nothing, so segmentsChanged comes once
    // per drag.
    if (event->button() != Qt::LeftButton || !m_model.bar().dragging()) {
        return;
    }
    m_model.release();
    update();
    emit segmentsChanged();
}

} // namespace corvala::gui
