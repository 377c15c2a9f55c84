#include "stub/XScreenSaverConfig.h"

#include "base/AtomicFile.h"
#include "base/InputFile.h"
#include "stub/SaverFileName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::stub {

namespace {

using Lines = std::vector<std::string>;

// One setting: the physical lines first..last it spans and its key.
struct Resource {
    std::string key;
    std::size_t first = 0;
    std::size_t last = 0;
};

Lines splitLines(const std::string& text)
{
    Lines lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string joinLines(const Lines& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return text;
}

bool continues(const std::string& line)
{
    std::size_t backslashes = 0;
    while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\') {
        ++backslashes;
    }
    return backslashes % 2 == 1;
}

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<Resource> parse(const Lines& lines)
{
    std::vector<Resource> resources;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Resource resource;
        resource.first = i;
        while (continues(lines[i]) && i + 1 < lines.size()) {
            ++i;
        }
        resource.last = i;
        const std::string head = trim(lines[resource.first]);
        const std::size_t colon = head.find(':');
        if (head.empty() || head[0] == '#' || head[0] == '!' || colon == std::string::npos) {
            continue;
        }
        resource.key = trim(head.substr(0, colon));
        resources.push_back(resource);
    }
    return resources;
}

std::optional<Resource> lastOf(const Lines& lines, const std::string& key)
{
    std::optional<Resource> found;
    for (const Resource& resource : parse(lines)) {
        if (resource.key == key) {
            found = resource;
        }
    }
    return found;
}

// The value of a setting, continuation lines joined.
std::string valueOf(const Lines& lines, const Resource& resource)
{
    std::string value;
    for (std::size_t i = resource.first; i <= resource.last; ++i) {
        std::string part = lines[i];
        if (i == resource.first) {
            part = part.substr(part.find(':') + 1);
        }
        if (continues(part)) {
            part.pop_back();
        }
        value += part;
    }
    return value;
}

XScreenSaverConfig::Program parseEntry(std::string entry)
{
    XScreenSaverConfig::Program program;
    if (!entry.empty() && entry[0] == '-') {
        program.enabled = false;
        entry = trim(entry.substr(1));
    }
    if (!entry.empty() && entry[0] != '"' && entry[0] != '\'') {
        const std::size_t space = entry.find_first_of(" \t");
        const std::string word = entry.substr(0, space);
        if (word.size() > 1 && word.back() == ':') {
            entry = trim(space == std::string::npos ? std::string() : entry.substr(space));
        }
    }
    if (!entry.empty() && entry[0] == '"') {
        const std::size_t close = entry.find('"', 1);
        if (close != std::string::npos) {
            program.name = entry.substr(1, close - 1);
            entry = trim(entry.substr(close + 1));
        }
    }
    program.command = entry;
    return program;
}

std::vector<XScreenSaverConfig::Program> programsOf(const Lines& lines)
{
    std::vector<XScreenSaverConfig::Program> programs;
    const std::optional<Resource> list = lastOf(lines, "programs");
    if (!list) {
        return programs;
    }
    const std::string value = valueOf(lines, *list);
    std::string entry;
    auto finish = [&] {
        const std::string trimmed = trim(entry);
        if (!trimmed.empty()) {
            programs.push_back(parseEntry(trimmed));
        }
        entry.clear();
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            if (value[i + 1] == 'n') {
                finish();
            } else if (value[i + 1] == '\\') {
                entry += '\\'; // XScreenSaver reads a doubled backslash as one
            } else {
                entry += value.substr(i, 2);
            }
            ++i;
        } else {
            entry += value[i];
        }
    }
    finish();
    return programs;
}

std::optional<std::size_t> indexOf(const Lines& lines, const std::string& command)
{
    const std::vector<XScreenSaverConfig::Program> programs = programsOf(lines);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (programs[i].command == command) {
            return i;
        }
    }
    return std::nullopt;
}

// The display name as the list shows it: no quote or backslash, which would end
// or escape it, and no control character.
std::string displayName(const std::string& name)
{
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && byte >= 0x20 && byte != 0x7F) {
            shown += c;
        }
    }
    return shown;
}

// A command as the programs list carries it: a backslash is doubled, so that
// none can join the next character into an escape ("\n" ends an entry) and
// XScreenSaver hands the shell the command as it was.
std::string listed(const std::string& command)
{
    std::string text;
    for (const char c : command) {
        text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return text;
}

// Puts the entry first in the programs list, or starts a list at the end of the
// file when there is none.
void addEntry(Lines& lines, const std::string& entry)
{
    const std::optional<Resource> list = lastOf(lines, "programs");
    if (!list) {
        if (!lines.back().empty()) {
            lines.push_back({}); // the file did not end with a newline
        }
        if (lines.size() >= 2 && continues(lines[lines.size() - 2])) {
            lines.insert(lines.end() - 1, std::string()); // ends a dangling continuation
        }
        lines.insert(lines.end() - 1, {"programs:\t\\", entry + " \\n"});
        return;
    }
    const std::size_t first = list->first;
    const std::string head = lines[first];
    const std::size_t colon = head.find(':');
    std::string rest = head.substr(colon + 1);
    const bool more = continues(rest);
    if (more) {
        rest.pop_back();
    }
    if (trim(rest).empty()) {
        // "programs:" alone on its line: the entries follow.
        if (!more) {
            lines[first] = head + "\\";
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first) + 1, entry + (more ? " \\n\\" : " \\n"));
        return;
    }
    // The first entry shares the key's line: it moves to a line of its own.
    lines[first] = head.substr(0, colon + 1) + "\t\\";
    const std::string moved = "\t\t" + trim(head.substr(colon + 1));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first) + 1, {entry + " \\n\\", moved});
}

// Every definition of key becomes the single line "key: value"; with none, the
// line is added at the end.
void setSetting(Lines& lines, const std::string& key, const std::string& value)
{
    const std::string line = key + ":\t\t" + value;
    const std::vector<Resource> resources = parse(lines);
    bool found = false;
    for (auto it = resources.rbegin(); it != resources.rend(); ++it) {
        if (it->key == key) {
            found = true;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(it->first) + 1,
                        lines.begin() + static_cast<std::ptrdiff_t>(it->last) + 1);
            lines[it->first] = line;
        }
    }
    if (!found) {
        if (!lines.back().empty()) {
            lines.push_back({});
        }
        if (lines.size() >= 2 && continues(lines[lines.size() - 2])) {
            lines.insert(lines.end() - 1, std::string());
        }
        lines.insert(lines.end() - 1, line);
    }
}

} // namespace

std::vector<XScreenSaverConfig::Program> XScreenSaverConfig::programs(const std::string& text)
{
    return programsOf(splitLines(text));
}

std::optional<std::string> XScreenSaverConfig::setting(const std::string& text, const std::string& key)
{
    const Lines lines = splitLines(text);
    const std::optional<Resource> resource = lastOf(lines, key);
    if (!resource) {
        return std::nullopt;
    }
    return trim(valueOf(lines, *resource));
}

std::optional<std::string> XScreenSaverConfig::saverCommand(const std::string& path)
{
    // A path the shell reads as it is goes in bare, so that XScreenSaver's settings
    // window, which takes the first word for the program, finds it installed.
    if (SaverFileName::isPlainShellWord(path)) {
        return path + " -root";
    }
    // Otherwise (a home folder with a space) single quotes keep everything literal
    // for the shell; a quote inside is closed, given in double quotes and reopened,
    // which needs no backslash. The saver still runs; only that window misreads it.
    std::string quoted = "'";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return std::nullopt;
        }
        quoted += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
    }
    return quoted + "' -root";
}

std::string XScreenSaverConfig::makeCurrent(const std::string& text, const std::string& name,
                                            const std::string& command)
{
    Lines lines = splitLines(text);
    std::optional<std::size_t> index = indexOf(lines, command);
    if (!index) {
        addEntry(lines, "  \"" + displayName(name) + "\"  " + listed(command));
        index = indexOf(lines, command);
    }
    setSetting(lines, "mode", "one");
    setSetting(lines, "selected", std::to_string(index.value_or(0)));
    return joinLines(lines);
}

bool XScreenSaverConfig::makeCurrentInFile(const std::string& path, const std::string& name,
                                           const std::string& saverPath)
{
    const std::optional<std::string> command = saverCommand(saverPath);
    if (!command) {
        return false;
    }
    std::string target = path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) {
        target = resolved;
    }
    std::string text;
    mode_t mode = 0644;
    // A settings file that is a pipe, a folder or a device is refused, never
    // opened so that it could block; only a missing one is made new.
    constexpr std::uint64_t maxSettingsBytes = std::uint64_t{16} << 20;
    struct stat info {};
    const bool existed = ::stat(target.c_str(), &info) == 0;
    if (!existed && errno != ENOENT) {
        return false;
    }
    if (existed) {
        base::Result<std::vector<std::uint8_t>> read = base::readWholeFile(target, maxSettingsBytes);
        if (!read) {
            return false;
        }
        text.assign(read.value().begin(), read.value().end());
        mode = info.st_mode & 07777;
    } else {
        text = "# XScreenSaver settings, started by the Corvala! screen saver installer.\n";
    }
    const std::string changed = makeCurrent(text, name, *command);
    if (existed && changed == text) {
        return true;
    }
    if (existed && !base::AtomicFile::save(target + ".bak", text, mode)) {
        return false;
    }
    return base::AtomicFile::save(target, changed, mode);
}

} // namespace corvala::stub
