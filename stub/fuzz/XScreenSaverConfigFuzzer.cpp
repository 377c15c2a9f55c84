#include "stub/XScreenSaverConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using corvala::stub::XScreenSaverConfig;

// Whatever the file holds, registering leaves an entry with the saver's command,
// selected and current, and registering again changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string command = *XScreenSaverConfig::saverCommand("/home/u/.local/share/Corvala/savers/It's.scr");
    const std::string once = XScreenSaverConfig::makeCurrent(text, "It's \"new\"", command);
    const auto programs = XScreenSaverConfig::programs(once);
    // A file may already hold the entry more than once; the first one is chosen.
    std::size_t index = programs.size();
    for (std::size_t i = programs.size(); i-- > 0;) {
        if (programs[i].command == command) {
            index = i;
        }
    }
    if (index == programs.size() || XScreenSaverConfig::setting(once, "mode") != "one" ||
        XScreenSaverConfig::setting(once, "selected") != std::to_string(index)) {
        std::abort();
    }
    if (XScreenSaverConfig::makeCurrent(once, "It's \"new\"", command) != once) {
        std::abort();
    }
    return 0;
}
