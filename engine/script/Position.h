#pragma once

namespace corvala::script {

// A point in stage pixels, measured from the top-left corner of the stage
// viewport with y growing downwards.
class Position {
public:
    Position() = default;
    Position(int x, int y) : m_x(x), m_y(y) {}

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    void setX(int x) { m_x = x; }
    void setY(int y) { m_y = y; }

    bool operator==(const Position&) const = default;

private:
    int m_x = 0;
    int m_y = 0;
};

} // namespace corvala::script
