#pragma once

#include <array>
#include <vector>

namespace corvala::gui {

// The numbered position buttons of the On Screen page. A pressed button shows
// its place in the cyclic order (1 for the first); pressing a released one gives
// it the next free number, releasing one closes the gap it leaves. The order the
// project receives is read from the numbers, and it is never empty: releasing the
// last button presses the center again as number 1.
class PlacementNumbers {
public:
    static constexpr int NumPositions = 9;
    static constexpr int Center = 0;

    // The position (CentroidPositionType 0..8) of each grid cell, row by row:
    // upper left, top, upper right / left, center, right / lower left, bottom,
    // lower right.
    static constexpr std::array<int, NumPositions> gridPositions{5, 1, 6, 3, 0, 4, 7, 2, 8};

    // Numbers the positions in the order given; a repeated or unknown position
    // is passed over.
    void load(const std::vector<int>& positions);
    // Each returns the order the project receives.
    std::vector<int> press(int position);
    std::vector<int> release(int position);

    // 0 for a released button.
    int number(int position) const;
    int nextFree() const { return m_nextFree; }
    std::vector<int> order() const;

private:
    std::vector<int> settle();

    std::array<int, NumPositions> m_numbers{};
    int m_nextFree = 1;
};

} // namespace corvala::gui
