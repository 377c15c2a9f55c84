/*
 * Computes the slot number drawn on each thumbnail from which records have existing files, and
 * turns a number or a missing file into the cell's corner text.
 */
#include "app/gui/rules/ThumbNumbering.h"

namespace corvala::gui {

std::vector<int> positionNumbers(const std::vector<bool>& exists, int positions)
{
    std::vector<int> numbers(exists.size(), 0);
    if (positions <= 0) {
        return numbers;
    }
    int next = 0;
    for (std::size_t i = 0; i < exists.size(); ++i) {
        if (exists[i]) {
            numbers[i] = next + 1;
            // With 2 positions, exists {true, true, false, true} gives 1, 2, 0, 1.
            next = (next + 1) % positions;
        }
    }
    return numbers;
}

QString positionText(bool exists, int number)
{
    if (!exists) {
        return QStringLiteral("X");
    }
    return number > 0 ? QStringLiteral(" %1 ").arg(number) : QString();
}

} // namespace corvala::gui
