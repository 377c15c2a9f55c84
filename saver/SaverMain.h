#pragma once

namespace corvala::saver {

// The player's entry: answers the screen saver modes of its command line.
int saverMain(int argc, char** argv);

} // namespace corvala::saver
