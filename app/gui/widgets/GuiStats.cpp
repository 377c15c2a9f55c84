#include "app/gui/widgets/GuiStats.h"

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
    const char* stats = std::getenv("CORVALA_GUI_STATS");
    const char* quit = std::getenv("CORVALA_GUI_QUIT_MS");
    const bool report = stats != nullptr && std::string_view(stats) == "1";
    const int quitMs = quit != nullptr ? std::atoi(quit) : 0;
    if (!report && quitMs <= 0) {
        return nullptr;
    }
    return new GuiStats(window, sinceStart, report, quitMs);
}

GuiStats::GuiStats(QWidget* window, const QElapsedTimer& sinceStart, bool report, int quitMs)
    : QObject(window), m_window(window), m_sinceStart(sinceStart), m_report(report), m_quitMs(quitMs)
{
    window->installEventFilter(this);
    if (m_report) {
        m_probe = new QTimer(this);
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
    if (m_openStartMs >= 0 && m_screenfulMs < 0) {
        m_screenfulMs = m_sinceStart.elapsed() - m_openStartMs;
    }
}

bool GuiStats::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Paint) {
        const qint64 now = m_sinceStart.elapsed();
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
        }
        if (m_openStartMs >= 0 && m_openMs < 0) {
            m_openMs = now - m_openStartMs;
        }
    }
    return false;
}

void GuiStats::probe()
{
    const qint64 ns = m_lastProbe.nsecsElapsed();
    m_lastProbe.restart();
    m_lateness.push_back(std::max(0.0, static_cast<double>(ns) / 1e6 - ProbeMs));
}

void GuiStats::print() const
{
    if (!m_report) {
        return;
    }
    std::vector<double> sorted = m_lateness;
    std::sort(sorted.begin(), sorted.end());
    const double worst = sorted.empty() ? 0.0 : sorted.back();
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
    std::fprintf(stderr,
                 "stats: start to first paint %lld ms%s; probe timer late by at most %.1f ms (99th percentile "
                 "%.1f ms, %zu ticks); peak memory %.1f MB\n",
                 static_cast<long long>(m_firstPaintMs), open.c_str(), worst, p99, sorted.size(),
                 static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace corvala::gui
