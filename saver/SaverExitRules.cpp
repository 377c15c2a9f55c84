/*
 * Decides whether a message ends the full-screen saver, using the pointer position that was first
 * recorded.
 */
#include "saver/SaverExitRules.h"

#include <cstdlib>

namespace corvala::saver {

void SaverExitRules::setStartPosition(int x, int y)
{
    m_hasStart = true;
    m_startX = x;
    m_startY = y;
}

bool SaverExitRules::closes(const SaverMessage& message)
{
    switch (message.type) {
    case SaverMessage::KeyDown:
    case SaverMessage::ButtonDown:
    case SaverMessage::KillFocus:
        return true;
    case SaverMessage::MouseMove:
        // With no start position yet, the first motion becomes the start, and that motion does not
        // close the saver.
        if (!m_hasStart) {
            setStartPosition(message.x, message.y);
            return false;
        }
        // From a start of (100,100), a move to (103,102) gives 3+2=5, which is more than 4, so the
        // saver closes.
        return std::abs(message.x - m_startX) + std::abs(message.y - m_startY) > 4;
    default:
        return false;
    }
}

} // namespace corvala::saver
