#pragma once

namespace corvala::script {

// The engine draws its random numbers from the C library's rand(), seeded once
// from the clock when the engine is loaded, so that every show plays differently.
// Tests and the command line seed it themselves for repeatable runs.
void seedEngineRandomFromClock();
void seedEngineRandom(unsigned seed);

} // namespace corvala::script
