#include "stub/AutostartEntry.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using corvala::stub::AutostartEntry;

// Whatever the autostart entry holds (the user may edit it), its command is read
// without a crash; and whatever words a watcher was started with, the entry
// written for them reads back as the same words.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)AutostartEntry::execWords(text);

    // The bytes as a program path and kept options, split at zero bytes as the
    // kernel keeps a command line.
    std::vector<std::string> words;
    std::size_t at = 0;
    for (std::size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', at)) {
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    words.push_back(text.substr(at));
    const std::vector<std::string> kept(words.begin() + 1, words.end());
    std::vector<std::string> expected{words[0], "--watch", "--idle", "300"};
    expected.insert(expected.end(), kept.begin(), kept.end());
    if (AutostartEntry::execWords(AutostartEntry::text(words[0], 300, "Show", kept)) != expected) {
        std::abort();
    }
    return 0;
}
