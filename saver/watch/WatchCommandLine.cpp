/*
 * Recognises and parses the watch-mode words, accepting each option with one dash or two. Parsing
 * stops at the first refused word and records why in error. A repeated option overrides the
 * earlier one.
 */
#include "saver/watch/WatchCommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace corvala::saver {

namespace {

bool is(const std::string& word, const char* name)
{
    // Only exact words match. There is no "--idle=60" form.
    return word == std::string("--") + name || word == std::string("-") + name;
}

} // namespace

bool WatchCommandLine::requested(const std::vector<std::string>& args)
{
    for (const std::string& word : args) {
        if (is(word, "watch")) {
            return true;
        }
    }
    return false;
}

WatchCommandLine WatchCommandLine::parse(const std::vector<std::string>& args)
{
    WatchCommandLine line;
    // The loop ends as soon as error is set, so later words are never read.
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
        const std::string& word = args[i];
        if (is(word, "watch")) {
            continue;
        }
        if (is(word, "once")) {
            line.once = true;
        } else if (is(word, "check")) {
            line.check = true;
        } else if (is(word, "idle")) {
            // The next word is taken as the value whatever it is. For "--idle --once" the value is
            // "--once", which is refused.
            const std::string value = i + 1 < args.size() ? args[++i] : std::string();
            errno = 0;
            char* end = nullptr;
            const long seconds = std::strtol(value.c_str(), &end, 10);
            // "90" gives 90. "90s" stops at 's' and is refused, "0" is below the minimum, and a
            // value too large for long sets ERANGE.
            if (value.empty() || *end != '\0' || errno != 0 || seconds < minIdleSeconds || seconds > maxIdleSeconds) {
                line.error = "--idle needs a number of seconds from " + std::to_string(minIdleSeconds) + " to " +
                             std::to_string(maxIdleSeconds);
            } else {
                line.idleSeconds = static_cast<int>(seconds);
            }
        } else if (is(word, "output")) {
            // The name is taken verbatim, even when it starts with a dash. Only a missing one is
            // refused.
            line.output = i + 1 < args.size() ? args[++i] : std::string();
            if (line.output.empty()) {
                line.error = "--output needs the name of an output";
            }
        } else {
            line.error = "unknown option " + word + " in watch mode";
        }
    }
    return line;
}

} // namespace corvala::saver
