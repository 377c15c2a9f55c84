/*
 * Measures start-up and preview responsiveness when the environment asks for it, and can press
 * Play, Stop or close the window on a timer. fromEnvironment() builds one only when needed,
 * parented to the window. A filter on the window's paint events anchors every figure to the first
 * paint. After that paint a 5 ms timer records how late each tick is, and print() sorts these
 * delays to report the worst and the 99th percentile.
 */
#include "app/gui/widgets/GuiStats.h"

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvala::gui {

namespace {

constexpr int ProbeMs = 5;

} // namespace

GuiStats* GuiStats::fromEnvironment(QWidget* window, const QElapsedTimer& sinceStart)
{
    // A missing or non-numeric value reads as 0 through atoi, which leaves that feature off.
    const char* stats = std::getenv("CORVALA_GUI_STATS");
    const char* quit = std::getenv("CORVALA_GUI_QUIT_MS");
    const char* play = std::getenv("CORVALA_GUI_PLAY_MS");
    const char* stop = std::getenv("CORVALA_GUI_STOP_MS");
    // Reporting needs exactly "1"; "true" or "yes" leave it off.
    const bool report = stats != nullptr && std::string_view(stats) == "1";
    const int quitMs = quit != nullptr ? std::atoi(quit) : 0;
    const int playMs = play != nullptr ? std::atoi(play) : 0;
    // A stop delay alone builds nothing, because Stop is only scheduled after Play.
    if (!report && quitMs <= 0 && playMs <= 0) {
        return nullptr;
    }
    // The window is the QObject parent and deletes the object.
    auto* guiStats = new GuiStats(window, sinceStart, report, quitMs);
    guiStats->m_playMs = playMs;
    guiStats->m_stopMs = stop != nullptr ? std::atoi(stop) : 0;
    return guiStats;
}

GuiStats::GuiStats(QWidget* window, const QElapsedTimer& sinceStart, bool report, int quitMs)
    : QObject(window), m_window(window), m_sinceStart(sinceStart), m_report(report), m_quitMs(quitMs)
{
    window->installEventFilter(this);
    if (m_report) {
        m_probe = new QTimer(this);
        // A precise timer keeps the measured lateness from being mostly coarse timer rounding.
        m_probe->setTimerType(Qt::PreciseTimer);
        m_probe->setInterval(ProbeMs);
        connect(m_probe, &QTimer::timeout, this, [this] { probe(); });
    }
}

void GuiStats::openStarted()
{
    m_openStartMs = m_sinceStart.elapsed();
}

void GuiStats::screenfulShown()
{
    // Only the first screenful after an open counts; later calls leave the value alone.
    if (m_openStartMs >= 0 && m_screenfulMs < 0) {
        m_screenfulMs = m_sinceStart.elapsed() - m_openStartMs;
    }
}

bool GuiStats::eventFilter(QObject* watched, QEvent* event)
{
    // Watches paints only and returns false, so the window still paints normally.
    if (watched == m_window && event->type() == QEvent::Paint) {
        const qint64 now = m_sinceStart.elapsed();
        // Everything below runs once, on the first paint; the quit and play delays are counted
        // from that paint.
        if (m_firstPaintMs < 0) {
            m_firstPaintMs = now;
            // Stalls are counted from here: before the first paint the loop does not run yet.
            if (m_probe != nullptr) {
                m_lastProbe.start();
                m_probe->start();
            }
            if (m_quitMs > 0) {
                QTimer::singleShot(m_quitMs, m_window, [this] { m_window->close(); });
            }
            if (m_playMs > 0) {
                QTimer::singleShot(m_playMs, this, [this] { pressPlay(); });
            }
        }
        // Keeps the first paint after openStarted(); a second open does not reset it.
        if (m_openStartMs >= 0 && m_openMs < 0) {
            m_openMs = now - m_openStartMs;
        }
    }
    return false;
}

void GuiStats::drivePreview(QAction* play, QAction* stop)
{
    m_play = play;
    m_stop = stop;
}

void GuiStats::pressPlay()
{
    // A missing or disabled Play is reported and nothing else happens, so Stop is never scheduled
    // either.
    if (m_play == nullptr || !m_play->isEnabled()) {
        std::fprintf(stderr, "stats: Play is not available\n");
        return;
    }
    m_play->trigger();
    if (m_stopMs > 0) {
        // The Stop delay is counted from the Play press, not from the first paint.
        QTimer::singleShot(m_stopMs, this, [this] { pressStop(); });
    }
}

void GuiStats::pressStop()
{
    if (m_stop == nullptr || !m_stop->isEnabled()) {
        return; // the show ended by itself
    }
    QElapsedTimer clock;
    clock.start();
    m_stop->trigger();
    // Measures how long the Stop action takes to run when triggered.
    m_stopTookMs = clock.elapsed();
}

void GuiStats::playFirstFrame(qint64 playToFirstFrameMs)
{
    if (m_firstFrameMs < 0) {
        m_firstFrameMs = playToFirstFrameMs;
    }
    // From here until previewStopped() each probe tick also goes into the preview list.
    m_previewing = true;
}

void GuiStats::previewStopped(const PreviewFigures& figures)
{
    m_figures = figures;
    m_previewing = false;
}

void GuiStats::probe()
{
    // Ticks are 5 ms apart, so a 12 ms gap is 7 ms late. An early tick is counted as 0.
    const qint64 ns = m_lastProbe.nsecsElapsed();
    m_lastProbe.restart();
    m_lateness.push_back(std::max(0.0, static_cast<double>(ns) / 1e6 - ProbeMs));
    if (m_previewing) {
        m_previewLateness.push_back(m_lateness.back());
    }
}

void GuiStats::print() const
{
    if (!m_report) {
        return;
    }
    std::vector<double> sorted = m_lateness;
    std::sort(sorted.begin(), sorted.end());
    const double worst = sorted.empty() ? 0.0 : sorted.back();
    // Index size*99/100: 250 ticks gives index 247; under 100 ticks it is the largest one.
    const double p99 = sorted.empty() ? 0.0 : sorted[sorted.size() * 99 / 100];
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::string open = m_openMs < 0 ? std::string() : "; open to first paint " + std::to_string(m_openMs) + " ms";
    if (m_screenfulMs >= 0) {
        open += "; open to first screenful " + std::to_string(m_screenfulMs) + " ms";
    }
    if (m_thumbnails) {
        const auto [made, seconds] = m_thumbnails();
        char figures[96];
        std::snprintf(figures, sizeof figures, "; %d thumbnails, %.0f per second", made,
                      seconds > 0 ? made / seconds : 0.0);
        open += figures;
    }
    std::string preview;
    if (m_firstFrameMs >= 0) {
        preview += "; Play to first frame " + std::to_string(m_firstFrameMs) + " ms";
    }
    if (m_stopTookMs >= 0) {
        preview += "; Stop " + std::to_string(m_stopTookMs) + " ms";
    }
    // playedMs > 0 guards the rate: 300 frames in 10000 ms gives 30.0 a second.
    if (m_figures.playedMs > 0) {
        char figures[160];
        std::snprintf(figures, sizeof figures,
                      "; preview %d show frames in %lld ms (%.1f a second), %lld drawn, %lld unchanged",
                      m_figures.framesRun, static_cast<long long>(m_figures.playedMs),
                      m_figures.framesRun * 1000.0 / static_cast<double>(m_figures.playedMs), m_figures.framesDrawn,
                      m_figures.framesUnchanged);
        preview += figures;
    }
    if (!m_previewLateness.empty()) {
        std::vector<double> playing = m_previewLateness;
        std::sort(playing.begin(), playing.end());
        char late[120];
        std::snprintf(late, sizeof late, "; while previewing late by at most %.1f ms (99th percentile %.1f ms)",
                      playing.back(), playing[playing.size() * 99 / 100]);
        preview += late;
    }
    std::fprintf(stderr,
                 "stats: start to first paint %lld ms%s%s; probe timer late by at most %.1f ms (99th percentile "
                 "%.1f ms, %zu ticks); peak memory %.1f MB\n",
                 static_cast<long long>(m_firstPaintMs), open.c_str(), preview.c_str(), worst, p99, sorted.size(),
                 static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace corvala::gui
