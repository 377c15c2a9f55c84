#pragma once

#include "base/Result.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvala::app {

// A text file of sections and "key=value" lines, the format of the user style
// files. The written text is fixed to the byte, because style files are shared
// between installations and compared by users:
//
//   [Section]\r\n          sections in the order they first received a key
//   key=value\r\n          keys in the order they were first set
//   \r\n                   an empty line closes every section
//
// Whole numbers are written as "%d"; reals as "%e" with a signed exponent of at
// least three digits (2.0 is "2.000000e+000"). Formatting and parsing never depend
// on the process's locale.
//
// Reading is lenient where files may have been edited by hand (LF alone, two- or
// three-digit exponents, lines without "=", junk after a number) and strict about
// size: the first line longer than MaxLineLength characters ends the reading, and
// whatever follows it counts as absent. Nothing is trimmed; lookup is exact-case.
class CIniFile {
public:
    static constexpr std::size_t MaxLineLength = 2047;

    CIniFile() = default;
    explicit CIniFile(std::string path) : m_path(std::move(path)) {}

    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

    // Replaces the contents with those of the file; false when it cannot be opened
    // or is not a regular file (a pipe or device could block the reader forever).
    bool readFile();
    // The same rules applied to text in memory.
    void readText(std::string_view text);

    // Exact-case lookup; nullptr when the section or key is absent.
    const std::string* findValue(std::string_view section, std::string_view key) const;
    bool getValue(std::string_view section, std::string_view key, std::string& value) const;
    // Whole number as the classic atoi reads it (leading blanks, a sign, digits up to
    // the first other character, 0 without digits), saturated at the int range.
    bool getValueI(std::string_view section, std::string_view key, int& value) const;
    // Real as the classic atof reads it, in the "C" locale; out-of-range exponents
    // give infinity or zero, never undefined values.
    bool getValueF(std::string_view section, std::string_view key, double& value) const;

    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void setValueI(std::string_view section, std::string_view key, int value);
    void setValueF(std::string_view section, std::string_view key, double value);

    // The exact text writeFile stores. A line end inside a section name, key or value
    // would split its line and make the rest read as other keys, so each such
    // character is written as a blank.
    std::string getText() const;
    // Replaces the file at the path atomically: the text goes to a temporary file in
    // the same folder, which is then renamed over it. When nothing was written, an
    // earlier file is left as it was and the error holds the system's reason, its
    // errno and the path (code 0 and no path when the file has no name).
    base::Result<void> writeFile() const;

    static std::string formatReal(double value);
    static int parseInt(std::string_view text);
    static double parseReal(std::string_view text);

private:
    // Lets the maps be searched with a string_view, without building a string.
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using IndexMap = std::unordered_map<std::string, std::size_t, TransparentHash, std::equal_to<>>;

    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        IndexMap keyIndex;
    };

    const Section* findSection(std::string_view name) const;
    Section& sectionFor(std::string_view name);
    void clear();

    std::string m_path;
    std::vector<Section> m_sections;
    IndexMap m_sectionIndex;
};

} // namespace corvala::app
