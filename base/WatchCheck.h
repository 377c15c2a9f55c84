#pragma once

namespace corvala::base {

// The player's `--watch --check` asks only whether the session tells programs
// how long it has been idle. It ends with 0 when it does, and with this status
// when a watcher there could never start a show; the installers ask before they
// set one up. Any other ending (a player made before the question existed
// refuses the word) tells nothing.
inline constexpr int noIdleSourceStatus = 3;

} // namespace corvala::base
