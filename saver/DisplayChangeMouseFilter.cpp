#include "saver/DisplayChangeMouseFilter.h"

#include <cstdint>

namespace corvala::saver {

void DisplayChangeMouseFilter::reset()
{
    *this = DisplayChangeMouseFilter();
}

bool DisplayChangeMouseFilter::swallowMove(int x, int y)
{
    if (m_displayChanged) {
        // Positions are kept as the signed 16-bit coordinates a move message carries.
        m_lastMoveX = static_cast<std::int16_t>(x);
        m_lastMoveY = static_cast<std::int16_t>(y);
        if (++m_moveCount > 15) {
            m_displayChanged = false;
            m_settled = true;
        }
        return true;
    }
    return m_settled && static_cast<std::int16_t>(x) == m_lastMoveX && static_cast<std::int16_t>(y) == m_lastMoveY;
}

} // namespace corvala::saver
