/*
 * Keeps coloured segments whose shares of the value sum are recomputed after every add or set, and
 * turns those shares into pixel positions two ways: paintedEdges for drawing and boundary for the
 * mouse. A drag is press, then any number of dragTo calls, then release. press snapshots the near
 * and far segments' starting value and share, and dragTo measures each move against that snapshot
 * rather than the current segments. m_dragBoundary is -1 outside a drag.
 */
#include "app/gui/rules/PercentageBar.h"

#include <algorithm>
#include <cmath>

namespace corvala::gui {

int PercentageBar::addSegment(int value, std::uint32_t colour)
{
    // The share starts at 0.0 and is filled in by recomputeShares.
    m_segments.push_back({colour, std::max(value, 0), 0.0});
    recomputeShares();
    // The new segment is always last, so its index is the count minus one.
    return segmentCount() - 1;
}

void PercentageBar::setSegmentValue(int index, int value)
{
    if (index < 0 || index >= segmentCount()) {
        return;
    }
    m_segments[index].value = std::max(value, 0);
    recomputeShares();
}

int PercentageBar::getSegmentValue(int index) const
{
    return index >= 0 && index < segmentCount() ? m_segments[index].value : 0;
}

double PercentageBar::segmentShare(int index) const
{
    return index >= 0 && index < segmentCount() ? m_segments[index].share : 0.0;
}

std::uint32_t PercentageBar::segmentColour(int index) const
{
    return index >= 0 && index < segmentCount() ? m_segments[index].colour : 0;
}

int PercentageBar::valueSum() const
{
    int sum = 0;
    for (const auto& s : m_segments) {
        sum += s.value;
    }
    return sum;
}

void PercentageBar::recomputeShares()
{
    const int sum = valueSum();
    for (auto& s : m_segments) {
        // Values 1 and 3 give shares 0.25 and 0.75; a sum of 0 leaves every share 0 instead of
        // dividing by zero.
        s.share = sum > 0 ? static_cast<double>(s.value) / sum : 0.0;
    }
}

std::vector<int> PercentageBar::paintedEdges() const
{
    std::vector<int> edges;
    double running = 0.0;
    for (int k = 0; k < segmentCount(); ++k) {
        running += m_segments[k].share;
        const double exact = m_length * running;
        const double whole = std::floor(exact);
        // A fraction above one half rounds up and exactly one half rounds down: length 10 and a
        // running share of 0.25 give 2.5, which paints at 2.
        edges.push_back(static_cast<int>(exact - whole > 0.5 ? whole + 1 : whole));
    }
    if (!edges.empty()) {
        // Pinning the last edge keeps accumulated floating error from leaving a gap, and puts it
        // at the length even when every share is 0.
        edges.back() = m_length;
    }
    return edges;
}

int PercentageBar::boundary(int i) const
{
    int b = 0;
    for (int k = 0; k <= i && k < segmentCount(); ++k) {
        // Truncating after each addition lets errors add up: length 10 with shares 0.25 and 0.25
        // gives 2, then 4.5 truncated to 4, where the painted edge is 5.
        b = static_cast<int>(b + m_segments[k].share * m_length);
    }
    return b;
}

int PercentageBar::boundaryAt(int c) const
{
    if (!takesHits()) {
        return -1;
    }
    // Only inner boundaries are tested, and the lowest index within reach wins.
    for (int i = 0; i + 1 < segmentCount(); ++i) {
        if (std::abs(c - boundary(i)) <= hitSlack) {
            return i;
        }
    }
    return -1;
}

bool PercentageBar::press(int c)
{
    if (dragging() || !takesHits()) {
        return false;
    }
    // Two boundaries meet where a segment is empty; past the meeting point the
    // pointer means the later one, or an empty segment could never be widened
    // again from its far side.
    int hit = -1;
    for (int i = 0; i + 1 < segmentCount(); ++i) {
        const int b = boundary(i);
        if (std::abs(c - b) > hitSlack) {
            continue;
        }
        hit = i;
        if (!(m_segments[i + 1].value == 0 && c > b)) {
            break;
        }
    }
    if (hit < 0) {
        return false;
    }
    // The snapshot taken here is what every later dragTo measures against.
    m_dragBoundary = hit;
    m_startNear = {m_segments[hit].value, m_segments[hit].share};
    m_startFar = {m_segments[hit + 1].value, m_segments[hit + 1].share};
    return true;
}

bool PercentageBar::dragTo(int c)
{
    if (!dragging() || !takesHits()) {
        return false;
    }
    const int i = m_dragBoundary;
    // Only the outermost inner boundaries are held inside the bar; inner ones may be pushed past
    // their neighbours.
    if (i == 0) {
        c = std::max(c, 0);
    }
    if (i == segmentCount() - 2) {
        c = std::min(c, m_length);
    }
    // takesHits has already ruled out a zero length for this division.
    const double p = static_cast<double>(c) / m_length;
    double before = 0.0;
    for (int k = 0; k < i; ++k) {
        before += m_segments[k].share;
    }
    // With length 100, shares 0.2, 0.3, 0.5 and boundary 1 dragged to 60, p is 0.6 and d is 0.6 -
    // 0.2 - 0.3 = 0.1.
    const double d = p - before - m_startNear.share;
    if (d > m_startFar.share) {
        m_segments[i + 1].value = 0;
        m_segments[i + 1].share = 0.0;
    }
    auto& near = m_segments[i];
    near.share = m_startNear.share + d;
    if (m_startNear.share > 0.0) {
        // The value grows at the rate the drag began with, so a long drag does
        // not drift with the shares it changes.
        const double total = m_startNear.value / m_startNear.share;
        // A near segment that started with value 30 at share 0.3 gives a total of 100, so d of 0.1
        // makes it 40.
        near.value = m_startNear.value + static_cast<int>(total * d);
    } else {
        near.value = static_cast<int>(valueSum() * d);
    }
    // Dragging back past the near segment's start empties it rather than leaving a negative value
    // or share.
    if (near.value < 0 || near.share < 0.0) {
        near.value = 0;
        near.share = 0.0;
    }
    return true;
}

int PercentageBar::release()
{
    const int i = m_dragBoundary;
    // Clearing the boundary ends the drag, so further dragTo calls return false until the next
    // press.
    m_dragBoundary = -1;
    return i;
}

} // namespace corvala::gui
