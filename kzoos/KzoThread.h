#pragma once

namespace corvala::kzoos {

// Scheduling priority of a thread, on the scale of the classic desktop thread
// priorities (0 is normal, negative is below normal). On Linux each level maps
// onto a nice value of the calling thread; on Windows the levels are the
// system's own thread priorities.
class KzoThread {
public:
    enum PriorityType {
        Idle = -15,
        Lowest = -2,
        BelowNormal = -1,
        Normal = 0,
        AboveNormal = 1,
        Highest = 2,
        TimeCritical = 15,
    };

    // Applies the priority to the calling thread only. Lowering always works;
    // raising above the process's nice value needs a privilege and otherwise fails,
    // leaving the thread as it was. Returns whether the priority was applied.
    static bool setCurrentThreadPriority(PriorityType priority);
    // The nice value a priority maps to on Linux (19 is the lowest, -20 the highest).
    static int niceValueFor(PriorityType priority);
};

} // namespace corvala::kzoos
