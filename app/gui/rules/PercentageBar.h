#pragma once

#include <cstdint>
#include <vector>

namespace corvala::gui {

// The arithmetic of the viewport control (CPercentageCtrl2): coloured segments
// laid end to end along a client length E, each as long as its share of the sum
// of values, whose inner boundaries the user drags.
//
// Painting and the mouse see the boundaries differently on purpose: a painted edge
// is the running share times E rounded half down, a boundary for the mouse is the
// running sum of truncated lengths. The two may differ by a pixel; hits are taken
// 3 pixels either side of the truncated one.
//
// A drag changes only the dragged segment i (and may empty segment i + 1); the
// owner re-derives every segment from its own model after each change.
class PercentageBar {
public:
    // How far either side of a boundary a pointer still takes it.
    static constexpr int hitSlack = 3;

    int addSegment(int value, std::uint32_t colour);
    // A negative value is stored as 0; every share is recomputed (all 0 when the
    // values sum to 0).
    void setSegmentValue(int index, int value);
    // 0 for an index outside the segments.
    int getSegmentValue(int index) const;
    double segmentShare(int index) const;
    std::uint32_t segmentColour(int index) const;
    int segmentCount() const { return static_cast<int>(m_segments.size()); }

    // The client length along the bar. A bar with no length shows nothing and
    // takes no hits: every drag position is divided by it.
    void setLength(int length) { m_length = length; }
    int length() const { return m_length; }
    bool takesHits() const { return m_length > 0; }

    // Where each painted segment ends; the last always ends at the length.
    std::vector<int> paintedEdges() const;
    // The inner boundary between segments i and i + 1, as the mouse sees it.
    int boundary(int i) const;
    // The first boundary within reach of c, or -1: the sizing cursor shows over it.
    int boundaryAt(int c) const;

    // Begins a drag on the boundary under c; false when none is there.
    bool press(int c);
    // Moves the dragged boundary to c; false when no drag runs (nothing changed).
    bool dragTo(int c);
    // Ends a drag and returns its boundary, or -1 when none ran.
    int release();
    bool dragging() const { return m_dragBoundary >= 0; }
    int dragBoundary() const { return m_dragBoundary; }

private:
    struct Segment {
        std::uint32_t colour;
        int value;
        double share;
    };
    struct DragStart {
        int value;
        double share;
    };

    void recomputeShares();
    int valueSum() const;

    std::vector<Segment> m_segments;
    int m_length = 0;
    int m_dragBoundary = -1;
    DragStart m_startNear{};
    DragStart m_startFar{};
};

} // namespace corvala::gui
