#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace corvala::cli {

// How a long command shows how far it has come, on standard error: a bar that
// redraws itself on a terminal, a line at every tenth of the work elsewhere (a
// log or a pipe must not fill with redraws), nothing with --quiet.
enum class ProgressStyle { Quiet, Bar, Lines };

// Counts work done against the whole and says so with the items done, the rate
// and the time left. Standard output stays free for the command's own lines; a
// command that prints there while a bar is shown calls clear first so the two do
// not run into each other on one terminal.
class ProgressReporter {
public:
    using Clock = std::chrono::steady_clock;

    // The terminal's width in columns, asked at every redraw so that a resized
    // window is followed.
    using Columns = std::function<int()>;

    // what: the command's name; items: what is counted ("items", "frames");
    // columns: the width of the terminal `to` shows on (by default asked of it).
    ProgressReporter(std::string what, std::string items, ProgressStyle style, std::FILE* to = stderr,
                     Columns columns = {});
    ~ProgressReporter();
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;

    // The style for where standard error goes: Quiet when asked, else a bar on a
    // terminal and lines anywhere else.
    static ProgressStyle styleForStandardError(bool quiet);

    void update(int done, int total);
    // Takes the bar off the terminal's last line when standard output goes to the
    // same terminal, before a line is printed there; the next update draws it again.
    void makeRoomForOutput();
    // Ends the bar's line. Called by the destructor too.
    void finish();

    // "1:05", "1:02:03".
    static std::string formatDuration(double seconds);
    // "12 of 500 frames, 3.1 a second, 2:36 left": the rate and the time left
    // only once a second has passed, since a rate taken over the first
    // milliseconds says nothing (and is absurdly high).
    static std::string describe(const std::string& items, int done, int total, double elapsedSeconds);
    // The bar's line without its escapes, at most columns - 1 wide (a line that
    // fills the last column wraps on some terminals): the bar narrows first,
    // then goes, then the text is cut.
    static std::string barLine(const std::string& what, int done, int total, const std::string& text, int columns);
    // The width of the terminal on fd: its window size, else $COLUMNS, else 80.
    static int terminalColumns(int fd);

private:
    std::string describe(int done, int total) const;

    std::string m_what;
    std::string m_items;
    ProgressStyle m_style;
    std::FILE* m_to;
    Columns m_columns;
    Clock::time_point m_start;
    Clock::time_point m_lastDraw;
    int m_lastTenth = 0;
    bool m_barShown = false;
    bool m_outputOnTerminal = false;
    int m_done = 0;
    int m_total = 0;
};

} // namespace corvala::cli
