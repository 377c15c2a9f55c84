/*
 * Runs each statement whose inclusive span holds the frame, in insertion order.
 */
#include "engine/script/Script.h"

#include "engine/script/SDLStatement.h"

namespace corvala::script {

void Script::updateFrame(int frame)
{
    for (SDLStatement* statement : m_statements) {
        // long long keeps start plus duration from overflowing.
        const long long start = statement->getStartFrame();
        if (start <= frame && frame <= start + statement->getDuration()) {
            statement->execute(frame);
        }
    }
}

} // namespace corvala::script
