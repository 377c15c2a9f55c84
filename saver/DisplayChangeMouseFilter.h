#pragma once

namespace corvala::saver {

// Keeps the pointer movements a display change sets off from ending the screen
// saver: after a change, the next sixteen moves are swallowed and the last
// position remembered; from then on a move to exactly that position is swallowed
// too. Only a new start clears it.
class DisplayChangeMouseFilter {
public:
    void reset();
    void displayChanged() { m_displayChanged = true; }
    // True when the move must not reach the exit rules.
    bool swallowMove(int x, int y);

    bool isSettled() const { return m_settled; }
    int getMoveCount() const { return m_moveCount; }

private:
    bool m_displayChanged = false;
    bool m_settled = false;
    int m_moveCount = 0;
    int m_lastMoveX = 0;
    int m_lastMoveY = 0;
};

} // namespace corvala::saver
