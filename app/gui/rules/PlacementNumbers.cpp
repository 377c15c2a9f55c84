/*
 * Numbers the nine position buttons by their place in the order. m_numbers holds each position's
 * number, 0 when released, and m_nextFree is one above the largest number in use. press and
 * release keep the numbers in use running 1, 2, 3 with no gap, and both finish through settle,
 * which reads the order back from the numbers.
 */
#include "app/gui/rules/PlacementNumbers.h"

#include <algorithm>

namespace corvala::gui {

namespace {

bool isPosition(int position)
{
    return position >= 0 && position < PlacementNumbers::NumPositions;
}

} // namespace

void PlacementNumbers::load(const std::vector<int>& positions)
{
    m_numbers.fill(0);
    m_nextFree = 1;
    for (const int p : positions) {
        if (isPosition(p) && m_numbers[p] == 0) {
            // The first occurrence of a position keeps its number, and numbering starts again at 1
            // on each load.
            m_numbers[p] = m_nextFree++;
        }
    }
}

int PlacementNumbers::number(int position) const
{
    return isPosition(position) ? m_numbers[position] : 0;
}

std::vector<int> PlacementNumbers::order() const
{
    std::vector<int> positions;
    // Each number is found by a linear search of the nine cells, so positions come out in number
    // order.
    for (int n = 1; n < m_nextFree; ++n) {
        const auto it = std::find(m_numbers.begin(), m_numbers.end(), n);
        if (it != m_numbers.end()) {
            positions.push_back(static_cast<int>(it - m_numbers.begin()));
        }
    }
    return positions;
}

std::vector<int> PlacementNumbers::press(int position)
{
    // Pressing an already numbered position changes nothing.
    if (isPosition(position) && m_numbers[position] == 0) {
        m_numbers[position] = m_nextFree++;
    }
    return settle();
}

std::vector<int> PlacementNumbers::release(int position)
{
    if (isPosition(position) && m_numbers[position] != 0) {
        const int k = m_numbers[position];
        m_numbers[position] = 0;
        --m_nextFree;
        // Released number k closes its gap: with numbers 1, 2, 3, releasing 2 turns 3 into 2 and
        // leaves m_nextFree at 3.
        for (int& n : m_numbers) {
            if (n > k) {
                --n;
            }
        }
    }
    return settle();
}

std::vector<int> PlacementNumbers::settle()
{
    std::vector<int> positions = order();
    if (positions.empty()) {
        // With nothing pressed, the center takes number 1, so the returned order is never empty.
        m_numbers[Center] = 1;
        m_nextFree = 2;
        positions.push_back(Center);
    }
    return positions;
}

} // namespace corvala::gui
