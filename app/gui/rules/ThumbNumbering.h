#pragma once

#include <QString>

#include <vector>

namespace corvala::gui {

// The ordered-position slot each record is shown with: walking the records in
// show order, every record whose file exists takes the next of 1..positions,
// starting again at 1 after the last; a missing file takes none (0). A project
// may hold no ordered positions at all: then no record gets a number.
std::vector<int> positionNumbers(const std::vector<bool>& exists, int positions);

// The text at the top right of a cell: " n " for a number, "X" for a missing
// file (drawn in red), nothing without a number.
QString positionText(bool exists, int number);

// The record number at the top left: one-based.
inline QString recordNumberText(int index)
{
    return QString::number(index + 1);
}

} // namespace corvala::gui
