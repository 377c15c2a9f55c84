/*
 * Seeds the C library's rand() from the current time in seconds or a given value.
 */
#include "engine/script/EngineRandom.h"

#include <cstdlib>
#include <ctime>

namespace corvala::script {

void seedEngineRandomFromClock()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void seedEngineRandom(unsigned seed)
{
    std::srand(seed);
}

} // namespace corvala::script
