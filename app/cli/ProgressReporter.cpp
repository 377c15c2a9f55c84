/*
 * Shows the progress of a counted job on a stream in one of three styles picked by
 * styleForStandardError: silent, a line per tenth of the work, or a bar redrawn in place. update
 * keeps the last done and total. A bar is redrawn at most every 100 ms, apart from its first
 * drawing and the finished state. makeRoomForOutput clears the bar before other output uses the
 * terminal, and finish ends it with a newline; the destructor calls finish.
 */
#include "app/cli/ProgressReporter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace corvala::cli {

namespace {

constexpr std::size_t maxBarWidth = 24;
// A narrower bar tells too little to be worth its room.
constexpr int minBarWidth = 5;
constexpr int defaultColumns = 80;
constexpr double rateAfterSeconds = 1.0;
// A bar redrawn more often than this only costs time.
constexpr std::chrono::milliseconds redrawEvery(100);

} // namespace

ProgressReporter::ProgressReporter(std::string what, std::string items, ProgressStyle style, std::FILE* to,
                                   Columns columns)
    : m_what(std::move(what)), m_items(std::move(items)), m_style(style), m_to(to), m_columns(std::move(columns)),
      m_start(Clock::now()), m_outputOnTerminal(::isatty(STDOUT_FILENO) != 0)
{
    if (!m_columns) {
        // The width is asked again on each redraw, so resizing the terminal takes effect.
        m_columns = [to] { return terminalColumns(::fileno(to)); };
    }
}

int ProgressReporter::terminalColumns(int fd)
{
    winsize size{};
    // Fails when the stream is no terminal. COLUMNS is tried next, and a value atoi cannot read
    // gives 0 and falls through to 80.
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    if (const char* columns = std::getenv("COLUMNS")) {
        const int value = std::atoi(columns);
        if (value > 0) {
            return value;
        }
    }
    return defaultColumns;
}

ProgressReporter::~ProgressReporter()
{
    finish();
}

ProgressStyle ProgressReporter::styleForStandardError(bool quiet)
{
    if (quiet) {
        return ProgressStyle::Quiet;
    }
    return ::isatty(STDERR_FILENO) != 0 ? ProgressStyle::Bar : ProgressStyle::Lines;
}

std::string ProgressReporter::formatDuration(double seconds)
{
    // Rounds to whole seconds and treats negatives as zero: 125 gives "2:05" and 3725.4 gives
    // "1:02:05".
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    }
    return text;
}

std::string ProgressReporter::describe(const std::string& items, int done, int total, double elapsedSeconds)
{
    std::string text = std::to_string(done) + " of " + std::to_string(total) + " " + items;
    // No rate until something is done and a second has passed, which avoids dividing by zero and
    // wild early figures. For 30 of 120 frames after 10 s: "30 of 120 frames, 3.0 a second, 0:30
    // left".
    if (done > 0 && elapsedSeconds >= rateAfterSeconds) {
        const double rate = done / elapsedSeconds;
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", rate);
        text += ", " + std::string(figure) + " a second";
        if (done < total) {
            text += ", " + formatDuration((total - done) / rate) + " left";
        } else {
            text += ", " + formatDuration(elapsedSeconds) + " in all";
        }
    }
    return text;
}

std::string ProgressReporter::describe(int done, int total) const
{
    return describe(m_items, done, total, std::chrono::duration<double>(Clock::now() - m_start).count());
}

std::string ProgressReporter::barLine(const std::string& what, int done, int total, const std::string& text,
                                      int columns)
{
    // One column is kept free, so the line never fills the terminal's last column.
    const std::size_t room = static_cast<std::size_t>(std::max(columns - 1, 1));
    const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 0;
    char figure[16];
    std::snprintf(figure, sizeof figure, "%3d%%", percent);
    // what [####------] 42% text
    const std::size_t fixed = what.size() + 2 + 2 + std::strlen(figure) + 1 + text.size();
    const int width = fixed < room ? static_cast<int>(std::min<std::size_t>(room - fixed, maxBarWidth)) : 0;
    std::string line;
    if (width >= minBarWidth) {
        // Widened so that width times done cannot overflow int.
        const int filled = total > 0 ? static_cast<int>(static_cast<long long>(width) * done / total) : 0;
        line = what + " [" + std::string(filled, '#') + std::string(width - filled, '-') + "] " + figure + " " + text;
    } else {
        line = what + " " + figure + " " + text;
    }
    // Whatever still does not fit is cut at room, even the text.
    if (line.size() > room) {
        line.resize(room);
    }
    return line;
}

void ProgressReporter::update(int done, int total)
{
    // Nothing is drawn or stored without a positive total.
    if (m_style == ProgressStyle::Quiet || total <= 0) {
        return;
    }
    m_done = std::clamp(done, 0, total);
    m_total = total;
    const int percent = static_cast<int>(100LL * m_done / total);
    if (m_style == ProgressStyle::Lines) {
        // One line each time the work passes another tenth, and one at the end.
        const int tenth = percent / 10;
        if (tenth > m_lastTenth) {
            m_lastTenth = tenth;
            std::fprintf(m_to, "%s: %d%% (%s)\n", m_what.c_str(), percent, describe(m_done, total).c_str());
            std::fflush(m_to);
        }
        return;
    }
    const Clock::time_point now = Clock::now();
    // Skips a redraw only for a bar already shown and not yet complete, so the first and the last
    // state always appear.
    if (m_barShown && m_done < total && now - m_lastDraw < redrawEvery) {
        return;
    }
    m_lastDraw = now;
    // \r returns to the line's start and ESC[K erases the rest, so a shorter line leaves nothing
    // of the previous one.
    std::fprintf(m_to, "\r\033[K%s", barLine(m_what, m_done, total, describe(m_done, total), m_columns()).c_str());
    std::fflush(m_to);
    m_barShown = true;
}

void ProgressReporter::makeRoomForOutput()
{
    // Only when standard output shares the terminal; with standard output redirected, the bar
    // stays where it is.
    if (m_barShown && m_outputOnTerminal) {
        std::fputs("\r\033[K", m_to);
        std::fflush(m_to);
        m_barShown = false;
    }
}

void ProgressReporter::finish()
{
    if (m_barShown) {
        // The newline leaves the last bar on screen and moves later output below it.
        std::fputc('\n', m_to);
        std::fflush(m_to);
        m_barShown = false;
    }
}

} // namespace corvala::cli
