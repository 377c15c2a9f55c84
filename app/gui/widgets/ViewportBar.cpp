/*
 * A bordered bar split into three segments whose boundaries the user drags. m_bar holds the
 * segment values, colours, length and drag state. The widget converts mouse positions into client
 * coordinates, keeps m_bar's length equal to the client size, paints the segments from m_bar's
 * edges, and emits percentageChanging while a boundary moves and percentageChanged with the
 * released boundary.
 */
#include "app/gui/widgets/ViewportBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvala::gui {
namespace {

// The bar keeps a one-pixel border; its client lies inside it.
constexpr int borderWidth = 1;

QColor fromColorRef(std::uint32_t bgr)
{
    // Unpacks the low byte as red, the next as green and the third as blue; 0x0000FF gives (255,
    // 0, 0).
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

ViewportBar::ViewportBar(Orientation orientation, int id, QWidget* parent) : QWidget(parent), m_orientation(orientation)
{
    setObjectName(QStringLiteral("id%1").arg(id));
    setMouseTracking(true); // the sizing cursor shows over a boundary before any press
    // All three segments start at 0 until setSegments supplies their values.
    for (const std::uint32_t colour : {0x969696u, 0xE6E6E6u, 0x969696u}) {
        m_bar.addSegment(0, colour);
    }
}

void ViewportBar::setSegments(const std::array<int, 3>& values)
{
    for (int i = 0; i < 3; ++i) {
        m_bar.setSegmentValue(i, values[i]);
    }
    update();
}

int ViewportBar::along(const QPointF& position) const
{
    const double c = m_orientation == Orientation::Horizontal ? position.x() : position.y();
    // Subtracts the border so positions count from the client's edge: an x of 5.7 becomes 5, then
    // 4.
    return static_cast<int>(c) - borderWidth;
}

void ViewportBar::place(const QRect& geometry)
{
    setGeometry(geometry);
    updateLength();
}

// A hidden widget hears of its new size only when shown, so the length is taken
// from the geometry as well as here.
void ViewportBar::resizeEvent(QResizeEvent*)
{
    updateLength();
}

void ViewportBar::updateLength()
{
    // A horizontal bar 102 pixels wide gives a client length of 100.
    const QSize client = size() - QSize(2 * borderWidth, 2 * borderWidth);
    m_bar.setLength(m_orientation == Orientation::Horizontal ? client.width() : client.height());
}

void ViewportBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect client = rect().adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
    const auto edges = m_bar.paintedEdges();
    // paintedEdges holds each segment's end offset in the client; with edges 30, 70 and 100 the
    // spans are 0 to 30, 30 to 70 and 70 to 100.
    int start = 0;
    for (int k = 0; k < m_bar.segmentCount(); ++k) {
        const int end = edges[k];
        const QRect span = m_orientation == Orientation::Horizontal
                               ? QRect(client.left() + start, client.top(), end - start, client.height())
                               : QRect(client.left(), client.top() + start, client.width(), end - start);
        painter.fillRect(span, fromColorRef(m_bar.segmentColour(k)));
        start = end;
    }
}

void ViewportBar::showSizingCursor(bool shown)
{
    if (shown) {
        setCursor(m_orientation == Orientation::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void ViewportBar::mousePressEvent(QMouseEvent* event)
{
    // Qt grabs the mouse for the pressed widget until the button is released.
    if (event->button() == Qt::LeftButton && m_bar.press(along(event->position()))) {
        showSizingCursor(true);
    }
}

void ViewportBar::mouseMoveEvent(QMouseEvent* event)
{
    const int c = along(event->position());
    if (!m_bar.dragging()) {
        // With no drag under way, the cursor only follows whether the pointer is over a boundary.
        showSizingCursor(m_bar.boundaryAt(c) >= 0);
        return;
    }
    // A move that m_bar does not accept emits nothing and does not repaint.
    if (m_bar.dragTo(c)) {
        showSizingCursor(true);
        emit percentageChanging(m_bar.dragBoundary());
        update();
    }
}

void ViewportBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bar.dragging()) {
        return;
    }
    const int boundary = m_bar.release();
    update();
    emit percentageChanged(boundary);
}

} // namespace corvala::gui
