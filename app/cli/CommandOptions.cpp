/*
 * Holds a command's options, each a name with either a value handler or a flag action, plus one
 * optional handler for positional words. parse walks the words once: words that start with "-" go
 * to takeOption, the rest go to the positional handler, and after "--" every word is positional.
 * Handlers store into the command's own settings by reference. The static parsers accept a whole
 * word or nothing, and handler failures come back as reasons that parse prefixes with the word.
 */
#include "app/cli/CommandOptions.h"

#include "app/cli/NearestName.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace corvala::cli {

// Options keep their registration order, which help() and names() follow. If a name is registered
// twice, find returns the first.
void CommandOptions::add(const std::string& name, const std::string& valueHint, const std::string& help,
                         Handler handler)
{
    m_options.push_back({name, valueHint, help, std::move(handler), nullptr});
}

void CommandOptions::addFlag(const std::string& name, const std::string& help, std::function<void()> handler)
{
    m_options.push_back({name, "", help, nullptr, std::move(handler)});
}

// A second call replaces the handler. Without one, any positional word is an error.
void CommandOptions::setPositional(const std::string& hint, Handler handler)
{
    m_positionalHint = hint;
    m_positional = std::move(handler);
}

const CommandOptions::Option* CommandOptions::find(const std::string& name) const
{
    for (const Option& option : m_options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

std::string CommandOptions::unknownOption(const std::string& name) const
{
    // --help is not a registered option, but it joins the candidates so a near miss such as
    // "--hlep" is pointed to it.
    std::vector<std::string> names{"--help"};
    for (const Option& option : m_options) {
        names.push_back(option.name);
    }
    const std::string nearest = nearestName(name, names);
    return "unknown option " + name + (nearest.empty() ? std::string() : "; did you mean " + nearest + "?");
}

// One option at args[i]; i ends on the last word it took.
bool CommandOptions::takeOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) const
{
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Only words starting with "--" are split, and only at the first "=". So "--out=a=b.cvm" gives
    // --out the value "a=b.cvm", while "-o=x" is looked up whole.
    if (const auto eq = arg.find('='); eq != std::string::npos && arg.compare(0, 2, "--") == 0) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
    }
    // "--help=x" gets its own message instead of "unknown option".
    if (inlineValue && (name == "--help" || name == "-h")) {
        error = name + " takes no value";
        return false;
    }
    const Option* option = find(name);
    if (option == nullptr) {
        error = unknownOption(name);
        // A file whose name starts with "-" is read as an option; say how to
        // name it when there is one.
        std::error_code ec;
        if (std::filesystem::exists(arg, ec)) {
            error += "; to name the file " + arg + ", write ./" + arg + " or put it after --";
        }
        return false;
    }
    // A flag acts at once, during parsing, so its effect holds even when a later word fails.
    if (option->flag) {
        if (inlineValue) {
            error = name + " takes no value";
            return false;
        }
        option->flag();
        return true;
    }
    // Only "--" words are barred as values. So "--delay -1" passes "-1" to the handler, which may
    // refuse it with its own reason.
    std::string value;
    if (inlineValue) {
        value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0) {
        // A word that is itself a long option is never a value: "--out --force"
        // has forgotten the file, it does not name one "--force".
        value = args[++i];
    } else {
        error = name + " needs a value (" + option->valueHint + ")";
        return false;
    }
    std::string why;
    if (!option->handler(value, why)) {
        // The message reads "NAME VALUE: reason", with the reason taken from the handler.
        error = name + " " + value + ": " + why;
        return false;
    }
    return true;
}

// Parsing stops at the first bad word with error set. Handlers for the earlier words have already
// run.
bool CommandOptions::parse(const std::vector<std::string>& args, std::string& error) const
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" ends the options. A later "--" is an ordinary positional word.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" has size 1, so it goes to the positional handler as a plain word.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (!takeOption(args, i, error)) {
                return false;
            }
        } else if (m_positional) {
            std::string why;
            if (!m_positional(arg, why)) {
                error = arg + ": " + why;
                return false;
            }
        } else {
            error = "unexpected argument " + arg;
            return false;
        }
    }
    return true;
}

std::vector<std::string> CommandOptions::names() const
{
    std::vector<std::string> names;
    for (const Option& option : m_options) {
        names.push_back(option.name);
    }
    return names;
}

// The scan stops at "--", so "cmd -- --help" passes --help on as a positional word. Option values
// are not skipped, so "--out --help" also counts as asking for help.
bool CommandOptions::asksForHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--") {
            return false;
        }
        if (arg == "-h" || arg == "--help") {
            return true;
        }
    }
    return false;
}

// Each name is indented two spaces and padded to 36 columns. A name that reaches 36 gets two
// spaces before its help instead, so the two never run together.
std::string CommandOptions::help() const
{
    const auto line = [](std::string left, const std::string& help) {
        left = "  " + left;
        if (left.size() < 36) {
            left.resize(36, ' ');
        } else {
            left += "  ";
        }
        return left + help + "\n";
    };
    std::string text = line("-h, --help", "this help");
    for (const Option& option : m_options) {
        text += line(option.name + (option.valueHint.empty() ? "" : " " + option.valueHint), option.help);
    }
    return text;
}

// strtoll accepts leading blanks and a sign, so " 12" and "+5" pass. Trailing text ("12abc"),
// empty input and out-of-range values (errno set) give nullopt.
std::optional<long long> CommandOptions::parseInteger(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> CommandOptions::parseReal(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod would also read "inf" or "nan". Non-finite results are refused.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Both bounds are inclusive: 0 and max pass, and -0.1 fails.
std::optional<double> CommandOptions::parseSeconds(const std::string& text, double max)
{
    const auto seconds = parseReal(text);
    if (!seconds || *seconds < 0.0 || *seconds > max) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<std::pair<int, int>> CommandOptions::parseSize(const std::string& text, int max)
{
    // The text splits at the first x or X, so "800x600" gives (800, 600). "800x" and "x600" fail
    // because an empty side does not parse, and each side must be from 1 to max.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto w = parseInteger(text.substr(0, x));
    const auto h = parseInteger(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > max || *h > max) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

// Each comma-separated field must parse on its own, so "1,2," and ",1" are refused. The count must
// match exactly: "1,2,3" passes only when count is 3.
std::optional<std::vector<long long>> CommandOptions::parseIntegerList(const std::string& text, std::size_t count)
{
    std::vector<long long> values;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const auto value =
            parseInteger(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}

std::optional<unsigned long> CommandOptions::parseColour(const std::string& text)
{
    // Exactly six hexadecimal digits: strtoul alone would also take a sign,
    // blanks and a 0x prefix, so "-00001" would be a colour.
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(),
                                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        return std::nullopt;
    }
    const unsigned long rgb = std::strtoul(text.c_str(), nullptr, 16);
    // The first two digits move to the low byte and the last two to the high byte, while the
    // middle two stay put. "ff8000" reads as 0xFF8000 and is returned as 0x0080FF.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

CommandOptions::Handler CommandOptions::colour(std::optional<unsigned long>& target)
{
    return [&target](const std::string& value, std::string& error) {
        const auto parsed = parseColour(value);
        if (!parsed) {
            // A "#" followed by six hexadecimal digits gets a hint naming the digits to write
            // instead ("#ff8000" suggests ff8000). Anything else gets the general message.
            error = value.size() == 7 && value[0] == '#' && parseColour(value.substr(1))
                        ? "write the colour as RRGGBB, without the '#' (" + value.substr(1) + ")"
                        : "expected RRGGBB, six hexadecimal digits (ff8000 is orange)";
            return false;
        }
        // target is held by reference, so it must outlive parsing. Only a valid value overwrites
        // it.
        target = *parsed;
        return true;
    };
}

CommandOptions::Handler CommandOptions::intInRange(int& target, long long lo, long long hi)
{
    return [&target, lo, hi](const std::string& value, std::string& error) {
        const auto parsed = parseInteger(value);
        // The range is inclusive and is checked on the long long, before narrowing to int.
        if (!parsed || *parsed < lo || *parsed > hi) {
            error = "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            return false;
        }
        target = static_cast<int>(*parsed);
        return true;
    };
}

CommandOptions::Handler CommandOptions::intInRange(std::optional<int>& target, long long lo, long long hi)
{
    return [&target, lo, hi](const std::string& value, std::string& error) {
        int parsed = 0;
        // This reuses the plain-int handler, so the check and the message are the same. On failure
        // target stays as it was.
        if (!intInRange(parsed, lo, hi)(value, error)) {
            return false;
        }
        target = parsed;
        return true;
    };
}

CommandOptions::Handler CommandOptions::oneOf(std::optional<int>& target, std::vector<std::string> words)
{
    return [&target, words = std::move(words)](const std::string& value, std::string& error) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (value == words[i]) {
                // The stored value is the index of the matching word, so the order of words
                // defines the values: with words {"linux", "windows"}, "windows" stores 1.
                // Matching is exact and case-sensitive.
                target = static_cast<int>(i);
                return true;
            }
        }
        // The words are listed as "expected a, b or c". With a single word the message is just
        // "expected a".
        error = "expected ";
        for (std::size_t i = 0; i < words.size(); ++i) {
            error += (i == 0 ? "" : (i + 1 == words.size() ? " or " : ", ")) + words[i];
        }
        return false;
    };
}

} // namespace corvala::cli
