#include "app/cli/ProgressReporter.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace corvala::cli {

namespace {

constexpr int barWidth = 24;
// A bar redrawn more often than this only costs time.
constexpr std::chrono::milliseconds redrawEvery(100);

} // namespace

ProgressReporter::ProgressReporter(std::string what, std::string items, ProgressStyle style, std::FILE* to)
    : m_what(std::move(what)), m_items(std::move(items)), m_style(style), m_to(to), m_start(Clock::now()),
      m_outputOnTerminal(::isatty(STDOUT_FILENO) != 0)
{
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
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    }
    return text;
}

std::string ProgressReporter::describe(int done, int total) const
{
    std::string text = std::to_string(done) + " of " + std::to_string(total) + " " + m_items;
    const double elapsed = std::chrono::duration<double>(Clock::now() - m_start).count();
    if (done > 0 && elapsed > 0.0) {
        const double rate = done / elapsed;
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", rate);
        text += ", " + std::string(figure) + " a second";
        if (done < total) {
            text += ", " + formatDuration((total - done) / rate) + " left";
        } else {
            text += ", " + formatDuration(elapsed) + " in all";
        }
    }
    return text;
}

void ProgressReporter::update(int done, int total)
{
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
    if (m_barShown && m_done < total && now - m_lastDraw < redrawEvery) {
        return;
    }
    m_lastDraw = now;
    const int filled = static_cast<int>(static_cast<long long>(barWidth) * m_done / total);
    std::fprintf(m_to, "\r\033[K%s [%s%s] %3d%% %s", m_what.c_str(), std::string(filled, '#').c_str(),
                 std::string(barWidth - filled, '-').c_str(), percent, describe(m_done, total).c_str());
    std::fflush(m_to);
    m_barShown = true;
}

void ProgressReporter::makeRoomForOutput()
{
    if (m_barShown && m_outputOnTerminal) {
        std::fputs("\r\033[K", m_to);
        std::fflush(m_to);
        m_barShown = false;
    }
}

void ProgressReporter::finish()
{
    if (m_barShown) {
        std::fputc('\n', m_to);
        std::fflush(m_to);
        m_barShown = false;
    }
}

} // namespace corvala::cli
