/*
 * Picks the show's output in one pass over the list: an exact name match returns at once,
 * otherwise the strictly largest area wins, so the first of equals stays. The note, listing every
 * name, is made only when a wanted name matched nothing and some output exists.
 */
#include "saver/wayland/OutputChoice.h"

namespace corvala::saver {

OutputChoice OutputChoice::choose(const std::vector<OutputSummary>& outputs, const std::string& wanted)
{
    OutputChoice choice;
    long long largest = -1;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (!wanted.empty() && outputs[i].name == wanted) {
            choice.index = static_cast<int>(i);
            return choice;
        }
        // Multiplied in long long so that two large int sizes cannot overflow.
        const long long area = static_cast<long long>(outputs[i].width) * outputs[i].height;
        if (area > largest) {
            largest = area;
            choice.index = static_cast<int>(i);
        }
    }
    if (!wanted.empty() && choice.index >= 0) {
        std::string names;
        for (const OutputSummary& output : outputs) {
            names += (names.empty() ? "" : ", ") + (output.name.empty() ? std::string("(unnamed)") : output.name);
        }
        choice.note =
            "no output is named " + wanted + " (the outputs are " + names + "); the show plays on the largest";
    }
    return choice;
}

} // namespace corvala::saver
