#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvala::cli {

// The options of one subcommand as data: each has a name, what its value looks
// like, and what to do with it. Parsing stops at the first error, with one line
// that says what was wrong.
//
// The conventions every command shares: a value comes as "--name VALUE" or
// "--name=VALUE"; every word that starts with "-" is an option, so a mistyped
// one is refused (with the nearest known name) rather than taken for a file;
// "--" ends the options, and every word after it is an argument. "-h" and
// "--help" belong to the command line itself (see CommandLine) and are listed
// first.
class CommandOptions {
public:
    using Handler = std::function<bool(const std::string& value, std::string& error)>;

    // "--name VALUE"; the handler checks and stores the value.
    void add(const std::string& name, const std::string& valueHint, const std::string& help, Handler handler);
    // "--name" alone.
    void addFlag(const std::string& name, const std::string& help, std::function<void()> handler);
    // Any argument that is not an option.
    void setPositional(const std::string& hint, Handler handler);

    // False with a one-line error on the first bad argument.
    bool parse(const std::vector<std::string>& args, std::string& error) const;
    // The option list of --help, one option a line.
    std::string help() const;
    // The options' names, in the order --help lists them ("--out", ...).
    std::vector<std::string> names() const;
    // What the arguments are ("PICTURE|FOLDER..."); empty when the command takes none.
    const std::string& positionalHint() const { return m_positionalHint; }
    // Whether args ask for help: "-h" or "--help" anywhere before a "--".
    static bool asksForHelp(const std::vector<std::string>& args);

    // Value parsers shared by the commands. Each returns nothing on malformed text.
    static std::optional<long long> parseInteger(const std::string& text);
    static std::optional<double> parseReal(const std::string& text);
    // Seconds from 0 to max, fractions allowed.
    static std::optional<double> parseSeconds(const std::string& text, double max);
    // "WxH" with both sides from 1 to max.
    static std::optional<std::pair<int, int>> parseSize(const std::string& text, int max);
    // Comma-separated integers, exactly count of them.
    static std::optional<std::vector<long long>> parseIntegerList(const std::string& text, std::size_t count);

    // "RRGGBB" as the stage keeps colours: red in the low byte, blue in the third.
    static std::optional<unsigned long> parseColour(const std::string& text);
    static Handler colour(std::optional<unsigned long>& target);

    // A handler for an integer option that must lie in lo..hi.
    static Handler intInRange(int& target, long long lo, long long hi);
    static Handler intInRange(std::optional<int>& target, long long lo, long long hi);
    // A handler for an option whose value is one of words; target gets its index.
    static Handler oneOf(std::optional<int>& target, std::vector<std::string> words);

private:
    struct Option {
        std::string name;
        std::string valueHint;
        std::string help;
        Handler handler;
        std::function<void()> flag;
    };

    const Option* find(const std::string& name) const;
    std::string unknownOption(const std::string& name) const;
    bool takeOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) const;

    std::vector<Option> m_options;
    std::string m_positionalHint;
    Handler m_positional;
};

} // namespace corvala::cli
