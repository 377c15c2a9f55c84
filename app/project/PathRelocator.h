#pragma once

#include <string>

namespace corvala::app {

// Asked by a record, folder, audio item or the background when its path cannot
// be found: true when it has put an existing replacement into path.
class PathRelocator {
public:
    virtual ~PathRelocator() = default;
    virtual bool relocate(std::string& path) = 0;
};

} // namespace corvala::app
