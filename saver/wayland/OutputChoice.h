#pragma once

#include <string>
#include <vector>

namespace corvala::saver {

// An output as the compositor described it: its name (empty where the
// compositor names none) and its current mode's size in pixels.
struct OutputSummary {
    std::string name;
    int width = 0;
    int height = 0;
};

// Which output the show plays on: the one the user named, else the largest (the
// first of equals, as the compositor listed them). note says why the named one
// was not taken; index is -1 when there is no output at all.
struct OutputChoice {
    int index = -1;
    std::string note;

    static OutputChoice choose(const std::vector<OutputSummary>& outputs, const std::string& wanted);
};

} // namespace corvala::saver
