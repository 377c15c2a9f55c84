#pragma once

#include <string>

namespace corvala::app {

// What the project document needs from its windows: to redraw after its look
// changed, to ask the user a yes/no question, and to show an error. The command
// line and tests give their own answers.
class ProjectDocListener {
public:
    virtual ~ProjectDocListener() = default;
    virtual void updateAllViews() = 0;
    virtual bool askYesNo(const std::string& question) = 0;
    virtual void reportError(const std::string& message) = 0;
};

} // namespace corvala::app
