#pragma once

namespace corvala::saver {

// The most memory the process has held at once, in megabytes (its resident set).
double peakMemoryMegabytes();

} // namespace corvala::saver
