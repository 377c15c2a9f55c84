#pragma once

#include <string>

namespace corvala::stub {

// The current user's running programs, read from /proc.
class UserProcesses {
public:
    // Whether a process of this user runs the program called name (its command
    // name as the kernel keeps it, at most 15 bytes).
    static bool running(const std::string& name);
};

} // namespace corvala::stub
