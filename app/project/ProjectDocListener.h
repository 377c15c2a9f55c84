#pragma once

#include <string>

namespace corvala::app {

// What a change of the project touched: the record list (added, removed, moved,
// sorted, or a whole new project), or anything else.
enum class DocumentChange { Records, Other };

// What the project document needs from its windows: to redraw after its look
// changed, to ask the user a yes/no question, and to show an error. The command
// line and tests give their own answers.
class ProjectDocListener {
public:
    virtual ~ProjectDocListener() = default;
    virtual void updateAllViews() = 0;
    virtual bool askYesNo(const std::string& question) = 0;
    virtual void reportError(const std::string& message) = 0;
    // Every change of the project, look or not; windows that show the project
    // refresh from here. Listeners that only answer questions ignore it.
    virtual void documentChanged(DocumentChange /*change*/) {}
};

} // namespace corvala::app
