#pragma once

#include "saver/SaverMessage.h"

namespace corvala::saver {

// When a full-screen saver ends: a key, a mouse button, losing the focus, or the
// pointer moving more than 4 pixels (across plus down) away from where it was
// when the saver started.
class SaverExitRules {
public:
    void setStartPosition(int x, int y);
    bool closes(const SaverMessage& message);

private:
    bool m_hasStart = false;
    int m_startX = 0;
    int m_startY = 0;
};

} // namespace corvala::saver
