#include "stub/WatchCommand.h"

#include "base/WatcherLock.h"
#include "stub/AutostartEntry.h"
#include "stub/WatchModeText.h"

#include <cerrno>
#include <cstdlib>

namespace corvala::stub {

namespace {

// The player accepts each option with one dash or two.
bool is(const std::string& word, const char* name)
{
    return word == std::string("--") + name || word == std::string("-") + name;
}

// The delay's value as the player reads it; -1 when it is not a number.
int seconds(const std::string& value)
{
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno != 0 || number <= 0 || number > 1000000) {
        return -1;
    }
    return static_cast<int>(number);
}

} // namespace

std::vector<std::string> WatchCommand::arguments() const
{
    std::vector<std::string> words{"--watch", "--idle", std::to_string(idleSeconds)};
    words.insert(words.end(), kept.begin(), kept.end());
    return words;
}

WatchCommand WatchCommand::fromArguments(const std::string& program, const std::vector<std::string>& args,
                                         int fallbackIdleSeconds)
{
    WatchCommand command;
    command.program = program;
    command.idleSeconds = fallbackIdleSeconds;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (is(args[i], "watch")) {
            continue;
        }
        if (is(args[i], "idle")) {
            // A delay the player would refuse is left out with its value.
            if (i + 1 < args.size()) {
                const int value = seconds(args[++i]);
                command.idleSeconds = value > 0 ? value : command.idleSeconds;
            }
            continue;
        }
        command.kept.push_back(args[i]);
        // The output's name is a value whatever it looks like, as the player reads it.
        if (is(args[i], "output") && i + 1 < args.size()) {
            command.kept.push_back(args[++i]);
        }
    }
    return command;
}

std::optional<WatchCommand> WatchCommand::current()
{
    const std::string lock = base::WatcherLock::defaultPath();
    const std::string running = base::WatcherLock::holderProgram(lock);
    if (!running.empty()) {
        return fromArguments(running, base::WatcherLock::holderArguments(lock), WatchModeText::defaultIdleSeconds);
    }
    const std::optional<std::vector<std::string>> words = AutostartEntry::readCommand();
    if (!words || words->empty()) {
        return std::nullopt;
    }
    return fromArguments(words->front(), std::vector<std::string>(words->begin() + 1, words->end()),
                         WatchModeText::defaultIdleSeconds);
}

} // namespace corvala::stub
