#include "stub/AutostartEntry.h"

#include "base/AtomicFile.h"
#include "stub/SaverFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace corvala::stub {

namespace {

constexpr const char* execTail = " --watch --idle ";

// Characters the entry's Exec rules reserve: an argument holding one is quoted.
bool reserved(char c)
{
    return std::strchr(" \t\n\"'\\><~|&;$*?#()`", c) != nullptr;
}

// One argument as Exec carries it: quoted where it must be, inside the quotes
// '"', '`', '$' and '\' escaped by a backslash, and a literal "%" doubled (a
// single one would start a field code). The value as a whole is then a string
// value, whose own rule doubles every backslash once more.
std::string execArgument(const std::string& word)
{
    bool quote = word.empty(); // an empty word is kept as ""
    for (const char c : word) {
        quote = quote || reserved(c);
    }
    std::string argument = quote ? "\"" : "";
    for (const char c : word) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            argument += '\\';
        }
        argument += c == '%' ? std::string("%%") : std::string(1, c);
    }
    if (quote) {
        argument += '"';
    }
    // A line break or tab, possible only in an option kept from the watcher
    // before, is written as its escape: the value stays on its line.
    std::string value;
    for (const char c : argument) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

// A string value's escapes undone.
std::string unescapedValue(const std::string& value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case '\\':
            text += '\\';
            break;
        default: // not an escape: both characters stay
            text += '\\';
            text += value[i];
        }
    }
    return text;
}

// The Exec value of the [Desktop Entry] group, escapes undone; nothing when
// the group has none.
std::optional<std::string> execValue(const std::string& entryText)
{
    bool inEntryGroup = false;
    std::size_t at = 0;
    while (at < entryText.size()) {
        std::size_t end = entryText.find('\n', at);
        if (end == std::string::npos) {
            end = entryText.size();
        }
        std::string line = entryText.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntryGroup || line.compare(0, 4, "Exec") != 0) {
            continue;
        }
        std::size_t equals = 4;
        while (equals < line.size() && line[equals] == ' ') {
            ++equals;
        }
        if (equals == line.size() || line[equals] != '=') {
            continue; // another key, or Exec[locale]
        }
        std::size_t value = equals + 1;
        while (value < line.size() && line[value] == ' ') {
            ++value;
        }
        return unescapedValue(line.substr(value));
    }
    return std::nullopt;
}

// A shown string value: one line, no control character.
std::string shownValue(const std::string& text)
{
    std::string value;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            value += c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
    }
    return value;
}

std::string configHome()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return config;
    }
    // HOME as the saver folder finds it.
    const std::string data = SaverFolders::xscreensaverFile();
    return data.substr(0, data.rfind('/')) + "/.config";
}

} // namespace

std::string AutostartEntry::path()
{
    return configHome() + "/autostart/corvala-saver.desktop";
}

std::string AutostartEntry::text(const std::string& saverPath, int idleSeconds, const std::string& showName,
                                 const std::vector<std::string>& kept)
{
    std::string exec = execArgument(saverPath) + execTail + std::to_string(idleSeconds);
    for (const std::string& option : kept) {
        exec += " " + execArgument(option);
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Corvala screen saver\n"
           "Comment=Shows " +
           shownValue(showName) +
           " when the computer is not in use\n"
           "Exec=" +
           exec +
           "\n"
           "NoDisplay=true\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntry::write(const std::string& saverPath, int idleSeconds, const std::string& showName,
                           const std::vector<std::string>& kept)
{
    const std::string entry = path();
    return SaverFolders::makeFolder(entry.substr(0, entry.rfind('/'))) &&
           base::AtomicFile::save(entry, text(saverPath, idleSeconds, showName, kept), 0644);
}

std::optional<std::vector<std::string>> AutostartEntry::readCommand()
{
    // An entry is a few lines; a larger file is not one of ours.
    constexpr std::size_t largestEntry = 64 * 1024;
    std::ifstream in(path(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(largestEntry + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > largestEntry) {
        return std::nullopt;
    }
    return execWords(text);
}

std::optional<std::vector<std::string>> AutostartEntry::execWords(const std::string& entryText)
{
    const std::optional<std::string> exec = execValue(entryText);
    if (!exec) {
        return std::nullopt;
    }
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    const std::string& text = *exec;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size()) {
            // "%%" is a percent sign, in quotes too; any other field code stands
            // for files or names the session would put there, none of which a
            // watcher takes.
            if (text[++i] == '%') {
                word += '%';
                inWord = true;
            }
        } else if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\0' &&
                       std::strchr("\"`$\\", text[i + 1]) != nullptr) {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        return std::nullopt; // a quote left open: the desktop refuses the line too
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

bool AutostartEntry::remove()
{
    return ::unlink(path().c_str()) == 0 || errno == ENOENT;
}

} // namespace corvala::stub
