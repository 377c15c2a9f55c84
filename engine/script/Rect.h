#pragma once

namespace corvala::script {

// A rectangle by its four edges; right and bottom are exclusive where it
// describes pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

} // namespace corvala::script
