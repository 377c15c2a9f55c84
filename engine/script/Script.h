#pragma once

#include <vector>

namespace corvala::script {

class SDLStatement;

// An actor's list of animation statements, run in the order added. Copying a
// script copies the pointers; a script never destroys its statements.
class Script {
public:
    void addStatement(SDLStatement& statement) { m_statements.push_back(&statement); }
    // Runs every statement whose span holds the frame.
    void updateFrame(int frame);
    int getNumStatements() const { return static_cast<int>(m_statements.size()); }

private:
    std::vector<SDLStatement*> m_statements;
};

} // namespace corvala::script
