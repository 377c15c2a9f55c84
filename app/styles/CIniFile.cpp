/*
 * Reads and writes the sectioned key=value text of CIniFile. readFile and readText both clear the
 * object and push bytes through an IniTextReader, which cuts them into lines, tracks the current
 * section and hands each key and value to setValue. Sections are kept in a vector in first-use
 * order with a name-to-index map beside them, and each section keeps its entries the same way, so
 * lookups are hashed while getText emits insertion order. The static formatReal, parseInt and
 * parseReal convert numbers with charconv and hand-written scanning, so the process locale plays
 * no part.
 */
#include "app/styles/CIniFile.h"

#include "base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvala::app {

// Splits bytes into lines as they arrive, so that a file is read in chunks and an
// overlong line is noticed without holding more than one line in memory.
class IniTextReader {
public:
    // Keeps a reference to the target and writes into it only through setValue, so the reader must
    // not outlive it.
    explicit IniTextReader(CIniFile& ini) : m_ini(ini) {}

    // False once reading has stopped at an overlong line.
    bool feed(std::string_view bytes);
    // Parses a last line that had no trailing LF; call it once, after the last feed.
    void finish();

private:
    void takeLine();
    void parseLine(std::string_view line);

    CIniFile& m_ini;
    // Bytes of the current line seen so far, carried across feed calls when a chunk ends in the
    // middle of a line.
    std::string m_line;
    // Section in effect for key lines; until the first header, keys go into a section with an
    // empty name.
    std::string m_section;
    // Set at the first overlong line; every later byte is ignored, the rest of that line included.
    bool m_stopped = false;
};

// Example: feeding "a=1\nb" and then "=2" parses a=1 during the first call, and b=2 only when
// finish runs.
bool IniTextReader::feed(std::string_view bytes)
{
    while (!m_stopped && !bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        // With no LF left, substr(0, npos) takes the whole rest of the chunk.
        const std::string_view piece = bytes.substr(0, lf);
        // One character more than the limit is held: it may be the CR of a CR LF.
        if (m_line.size() + piece.size() > CIniFile::MaxLineLength + 1) {
            m_stopped = true;
            break;
        }
        m_line.append(piece);
        if (lf == std::string_view::npos) {
            break;
        }
        takeLine();
        // Skips the LF itself, so the next piece starts on the following line.
        bytes.remove_prefix(lf + 1);
    }
    return !m_stopped;
}

void IniTextReader::finish()
{
    if (!m_stopped && !m_line.empty()) {
        takeLine();
    }
}

void IniTextReader::takeLine()
{
    std::string_view line(m_line);
    // One CR is stripped, so CR LF and LF alone both end a line.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // The feed limit allows one extra held character; when that character is not a CR, the line is
    // too long. A line of exactly 2048 characters without CR therefore stops the reading here.
    if (line.size() > CIniFile::MaxLineLength) {
        m_stopped = true;
        return;
    }
    // Empty lines are passed over.
    if (!line.empty()) {
        parseLine(line);
    }
    m_line.clear();
}

void IniTextReader::parseLine(std::string_view line)
{
    // Every '[' and ']' in a header is dropped, so "[a]b]" names the section "ab". A header only
    // changes m_section, so a header without keys leaves no section behind.
    if (line.front() == '[' && line.back() == ']') {
        m_section.clear();
        for (char c : line) {
            if (c != '[' && c != ']') {
                m_section.push_back(c);
            }
        }
        return;
    }
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". A line without '=' is
    // ignored.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return;
    }
    // A key that repeats replaces the earlier value but keeps its first position.
    m_ini.setValue(m_section, line.substr(0, eq), line.substr(eq + 1));
}

namespace {

// These are the characters the C locale counts as white space, whatever the process locale is.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips leading blanks and one sign; returns the position after them.
std::size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

// For a decimal number too large or too small for a double: whether it is too
// large. The order of magnitude is the position of the first non-zero digit
// relative to the point plus the explicit exponent.
bool overflows(std::string_view number)
{
    // Example: in "12.5e3" the digit after the leading 1 adds 1, and the exponent adds 3, giving 4
    // (too large). In "0.001e-400" the two zeros after the point and the first non-zero digit give
    // -3, and the exponent gives -403 (too small).
    long long magnitude = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    std::size_t i = 0;
    for (; i < number.size() && (isDigit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            seenPoint = true;
        } else if (!seenDigit && number[i] != '0') {
            seenDigit = true;
            if (seenPoint) {
                --magnitude;
            }
        } else if (seenDigit && !seenPoint) {
            ++magnitude;
        } else if (!seenDigit && seenPoint) {
            --magnitude;
        }
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        bool negative = false;
        std::size_t j = i + 1;
        if (j < number.size() && (number[j] == '+' || number[j] == '-')) {
            negative = number[j] == '-';
            ++j;
        }
        long long exponent = 0;
        for (; j < number.size() && isDigit(number[j]); ++j) {
            // Capped so that a very long exponent cannot overflow the long long; the cap is still
            // far beyond the exponent range of a double, so the sign of the magnitude is kept.
            exponent = std::min(exponent * 10 + (number[j] - '0'), 1000000LL);
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

char lineSafe(char c)
{
    return c == '\r' || c == '\n' ? ' ' : c;
}

void appendLineSafe(std::string& out, std::string_view text)
{
    for (char c : text) {
        out.push_back(lineSafe(c));
    }
}

} // namespace

// Returns true even when reading stopped at an overlong line or a read error; the keys parsed
// before that point stay.
bool CIniFile::readFile()
{
    // Opened without blocking so that a pipe cannot stall the reader; only regular
    // files are read.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // fstat on the open descriptor examines the very file that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Cleared only after the open succeeded, so a file that cannot be opened leaves the earlier
    // contents in place.
    clear();
    IniTextReader reader(*this);
    // Lines that span two chunks are joined inside the reader.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried; any other error ends the reading the way end of file
        // does.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0 || !reader.feed(std::string_view(buffer, static_cast<std::size_t>(n)))) {
            break;
        }
    }
    reader.finish();
    ::close(fd);
    return true;
}

void CIniFile::readText(std::string_view text)
{
    clear();
    IniTextReader reader(*this);
    reader.feed(text);
    reader.finish();
}

// Both are cleared together, because the map values are positions in the vector.
void CIniFile::clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
}

const CIniFile::Section* CIniFile::findSection(std::string_view name) const
{
    const auto it = m_sectionIndex.find(name);
    // The pointer points into m_sections and is invalidated when sectionFor appends a section.
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

CIniFile::Section& CIniFile::sectionFor(std::string_view name)
{
    const auto it = m_sectionIndex.find(name);
    if (it != m_sectionIndex.end()) {
        return m_sections[it->second];
    }
    // The index is recorded before emplace_back, so it equals the new element's position.
    m_sectionIndex.emplace(std::string(name), m_sections.size());
    Section& section = m_sections.emplace_back();
    section.name = name;
    return section;
}

const std::string* CIniFile::findValue(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    if (found == nullptr) {
        return nullptr;
    }
    const auto it = found->keyIndex.find(key);
    // The pointer is invalidated when setValue adds a key to this section.
    return it == found->keyIndex.end() ? nullptr : &found->entries[it->second].second;
}

bool CIniFile::getValue(std::string_view section, std::string_view key, std::string& value) const
{
    const std::string* found = findValue(section, key);
    if (found == nullptr) {
        return false;
    }
    value = *found;
    return true;
}

bool CIniFile::getValueI(std::string_view section, std::string_view key, int& value) const
{
    const std::string* found = findValue(section, key);
    if (found == nullptr) {
        return false;
    }
    // A present but non-numeric value yields 0 and true; a missing key returns false and leaves
    // value unchanged.
    value = parseInt(*found);
    return true;
}

bool CIniFile::getValueF(std::string_view section, std::string_view key, double& value) const
{
    const std::string* found = findValue(section, key);
    if (found == nullptr) {
        return false;
    }
    value = parseReal(*found);
    return true;
}

// Creates the section on first use; an existing key keeps its place, and only its value changes.
void CIniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    Section& target = sectionFor(section);
    const auto it = target.keyIndex.find(key);
    if (it != target.keyIndex.end()) {
        target.entries[it->second].second = value;
        return;
    }
    target.keyIndex.emplace(std::string(key), target.entries.size());
    target.entries.emplace_back(std::string(key), std::string(value));
}

void CIniFile::setValueI(std::string_view section, std::string_view key, int value)
{
    setValue(section, key, std::to_string(value));
}

void CIniFile::setValueF(std::string_view section, std::string_view key, double value)
{
    setValue(section, key, formatReal(value));
}

// Example: section "A" holding x=1 gives "[A]\r\nx=1\r\n\r\n".
std::string CIniFile::getText() const
{
    std::string text;
    for (const Section& section : m_sections) {
        text += '[';
        appendLineSafe(text, section.name);
        text += "]\r\n";
        for (const auto& [key, value] : section.entries) {
            appendLineSafe(text, key);
            text += '=';
            appendLineSafe(text, value);
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

base::Result<void> CIniFile::writeFile() const
{
    if (m_path.empty()) {
        return base::Error{"the file has no name"};
    }
    // The temporary name (".<name>.XXXXXX") does not end in ".qst", so one left
    // behind by a crash is never taken for a style file.
    const std::string text = getText();
    base::AtomicFile file;
    if (file.open(m_path, base::AtomicFile::creationMode(0666)) && file.write(text.data(), text.size()) &&
        file.commit()) {
        return {};
    }
    // The error is read from the AtomicFile after whichever of the open, write or commit steps
    // failed.
    return base::Error{std::strerror(file.error()), file.error(), m_path};
}

// Example: to_chars gives "2.000000e+00", whose exponent has two digits, so one '0' is inserted
// after the sign to give "2.000000e+000". Infinity and NaN produce text without 'e' and are left
// as they are.
std::string CIniFile::formatReal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    // The exponent has at least three digits: "e+000".
    const std::size_t e = text.find('e');
    // The check keeps the insertion point inside the text.
    if (e != std::string::npos && e + 2 <= text.size()) {
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3) {
            text.insert(e + 2, 3 - digits, '0');
        }
    }
    return text;
}

// Example: "  -42abc" gives -42, and "99999999999" saturates at INT_MAX. Because the cap is
// INT_MAX + 1, "-2147483648" reaches INT_MIN exactly.
int CIniFile::parseInt(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Capping at every step keeps value * 10 well inside long long.
        value = std::min(value * 10 + (text[i] - '0'), limit);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

double CIniFile::parseReal(std::string_view text)
{
    bool negative = false;
    const std::size_t i = skipBlanksAndSign(text, negative);
    const std::string_view number = text.substr(i);
    // from_chars takes a minus sign of its own; a second sign is no number.
    if (number.empty() || number.front() == '+' || number.front() == '-') {
        return 0.0;
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Text with no number, such as "abc", gives 0, as atof does.
    if (result.ec == std::errc::invalid_argument) {
        return 0.0;
    }
    // On out of range, from_chars leaves value unset, so the result is judged from the matched
    // text: "1e999" gives HUGE_VAL and "1e-999" gives 0.0.
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view matched(number.data(), static_cast<std::size_t>(result.ptr - number.data()));
        value = overflows(matched) ? HUGE_VAL : 0.0;
    }
    // The sign is applied last, so "-0" gives -0.0.
    return negative ? -value : value;
}

} // namespace corvala::app
