#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvala::cli {

// The options of one subcommand as data: each has a name, what its value looks
// like, and what to do with it. Parsing stops at the first error, with one line
// that says what was wrong.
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
    std::string usage(const std::string& command) const;

    // Value parsers shared by the commands. Each returns nothing on malformed text.
    static std::optional<long long> parseInteger(const std::string& text);
    static std::optional<double> parseReal(const std::string& text);
    // "WxH" with both sides from 1 to max.
    static std::optional<std::pair<int, int>> parseSize(const std::string& text, int max);
    // Comma-separated integers, exactly count of them.
    static std::optional<std::vector<long long>> parseIntegerList(const std::string& text, std::size_t count);

    // "RRGGBB" as the stage keeps colours: red in the low byte, blue in the third.
    static Handler colour(std::optional<unsigned long>& target);

    // A handler for an integer option that must lie in lo..hi.
    static Handler intInRange(int& target, long long lo, long long hi);
    static Handler intInRange(std::optional<int>& target, long long lo, long long hi);

private:
    struct Option {
        std::string name;
        std::string valueHint;
        std::string help;
        Handler handler;
        std::function<void()> flag;
    };
    std::vector<Option> m_options;
    std::string m_positionalHint;
    Handler m_positional;
};

} // namespace corvala::cli
