#include "saver/SaverCommandLine.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace corvala::saver {

namespace {

// A window id in decimal or, as X tools print them, in hexadecimal with 0x.
bool parseWindowId(const std::string& text, unsigned long& id)
{
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value == 0) {
        return false;
    }
    id = value;
    return true;
}

// "/p", "-P", "p:123" -> letter 'p' and what follows it ("" or ":123").
bool classicSwitch(const std::string& word, char& letter, std::string& rest)
{
    std::size_t at = 0;
    if (!word.empty() && (word[0] == '/' || word[0] == '-')) {
        at = 1;
    }
    if (at >= word.size() || !std::isalpha(static_cast<unsigned char>(word[at]))) {
        return false;
    }
    rest = word.substr(at + 1);
    if (!rest.empty() && rest[0] != ':') {
        return false; // a longer word, not a switch
    }
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[at])));
    return true;
}

// "-name" or "--name".
bool isOption(const std::string& word, const char* name)
{
    const std::string dashed = std::string("-") + name;
    return word == dashed || word == "-" + dashed;
}

// XScreenSaver's hack options that mean nothing to this player; the number of
// words each takes after it.
bool isIgnoredOption(const std::string& word, int& values)
{
    values = 0;
    if (isOption(word, "window") || isOption(word, "fps") || isOption(word, "install")) {
        return true;
    }
    if (isOption(word, "visual")) {
        values = 1;
        return true;
    }
    return false;
}

// A show archive's file name: ".cvm" in any case, after at least one character.
// No switch has this form ("/s.cvm" is no switch either).
bool namesArchive(const std::string& word)
{
    constexpr std::string_view suffix = ".cvm";
    if (word.size() <= suffix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(word[word.size() - suffix.size() + i])) != suffix[i]) {
            return false;
        }
    }
    return true;
}

SaverCommandLine invalid(const std::string& why)
{
    SaverCommandLine line;
    line.mode = SaverCommandLine::Invalid;
    line.error = why;
    return line;
}

} // namespace

SaverCommandLine SaverCommandLine::parse(const std::vector<std::string>& allArgs, const char* xscreensaverWindow)
{
    SaverCommandLine line;
    // The output goes with full screen, which the classic switch ends the parse
    // at, so it is taken out first wherever it stands.
    std::vector<std::string> args;
    for (std::size_t i = 0; i < allArgs.size(); ++i) {
        if (allArgs[i] == "--output" || allArgs[i] == "-output") {
            if (i + 1 >= allArgs.size() || allArgs[i + 1].empty()) {
                return invalid("--output needs the name of an output");
            }
            line.output = allArgs[++i];
        } else {
            args.push_back(allArgs[i]);
        }
    }
    bool preview = false;
    bool root = false;
    bool windowGiven = false;
    // Whether anything but ignored options was given: a command line of those alone
    // is as good as an empty one.
    bool meaningful = false;
    // A request for help wins wherever it stands.
    for (const std::string& word : args) {
        if (isOption(word, "h") || isOption(word, "help")) {
            line.mode = Help;
            return line;
        }
        if (word == "--version") {
            line.mode = Version;
            return line;
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        int values = 0;
        if (isIgnoredOption(word, values)) {
            if (i + values >= args.size()) {
                return invalid(word + " needs a value");
            }
            i += static_cast<std::size_t>(values);
            continue;
        }
        meaningful = true;
        if (word == "-root" || word == "--root") {
            root = true;
        } else if (word == "-window-id" || word == "--window-id") {
            if (i + 1 >= args.size() || !parseWindowId(args[i + 1], line.window)) {
                return invalid("-window-id needs a window id");
            }
            windowGiven = true;
            ++i;
        } else if (word == "--preview" || word == "-preview") {
            preview = true;
        } else if (namesArchive(word)) {
            line.mode = Archive;
            line.archive = word;
            return line;
        } else {
            char letter = 0;
            std::string rest;
            if (!classicSwitch(word, letter, rest)) {
                return invalid("unknown option " + word);
            }
            // The window id follows a colon or comes as the next word.
            std::string id = rest.empty() ? std::string() : rest.substr(1);
            if (id.empty() && i + 1 < args.size() && std::isdigit(static_cast<unsigned char>(args[i + 1][0]))) {
                id = args[++i];
            }
            switch (letter) {
            case 's':
                line.mode = FullScreen;
                return line;
            case 'p':
            case 'l':
                if (!parseWindowId(id, line.window)) {
                    return invalid("preview needs the parent window's id");
                }
                line.mode = Preview;
                return line;
            case 'c':
                line.mode = Configure;
                return line;
            case 'a':
                line.mode = Password;
                return line;
            default:
                return invalid("unknown option " + word);
            }
        }
    }
    unsigned long fromVariable = 0;
    const bool hasVariable = xscreensaverWindow != nullptr && parseWindowId(xscreensaverWindow, fromVariable);
    if (!windowGiven && hasVariable && (root || !meaningful || preview)) {
        line.window = fromVariable;
        windowGiven = true;
    }
    if (windowGiven) {
        line.mode = preview ? Preview : Hosted;
    } else if (root) {
        line.mode = Hosted; // the root window itself
        line.window = 0;
    } else if (preview) {
        return invalid("--preview needs -window-id or XSCREENSAVER_WINDOW");
    } else {
        line.mode = Configure; // an empty command line opens the about box
    }
    return line;
}

} // namespace corvala::saver
