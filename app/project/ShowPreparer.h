#pragma once

#include <functional>

namespace corvala::app {

class ProjectDoc;

// Readies a project's show to play, before every Play and every run. A project
// changed since its last compilation is compiled again step by step, so a window
// can show each step on a progress bar; an unchanged one is only rewound. Either
// way the audio starts again from the first item of each channel. Runs on the
// thread that owns the project.
class ShowPreparer {
public:
    enum class Outcome { Compiled, Rewound };

    // Told how many steps a compilation takes, then of each step before it is made.
    struct Progress {
        std::function<void(int steps)> begin;
        std::function<void()> step;
    };

    static Outcome prepare(ProjectDoc& doc, const Progress& progress = {});
};

} // namespace corvala::app
