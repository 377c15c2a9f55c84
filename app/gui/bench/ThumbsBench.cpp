// The thumbnail grid of the real main window with a large project, on whatever
// display Qt is given (the benchmark script starts a private Xvfb): open to the
// first screenful, End to a filled last page, then a scroll through everything
// at 30 steps a second (three rows a step, a wheel notch), with a 5 ms probe
// timer watching the event loop and the memory after opening and after the
// scroll. Every question is answered no. Prints one line per phase.
// Usage: gui_thumbs_bench PROJECT.cpj

#include "app/gui/bench/QuietSeams.h"
#include "app/gui/thumbs/ThumbnailMaker.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/ThumbnailFeed.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "app/styles/ShowStylesDb.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace corvala;

// VmRSS or VmHWM of this process in MB.
double memoryMb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
        }
    }
    return 0;
}

class Probe {
public:
    Probe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_lateness.push_back(std::max(0.0, static_cast<double>(m_since.nsecsElapsed()) / 1e6 - 5));
            m_since.restart();
        });
    }
    void start()
    {
        m_lateness.clear();
        m_since.start();
        m_timer.start();
    }
    QString report()
    {
        m_timer.stop();
        std::sort(m_lateness.begin(), m_lateness.end());
        const double worst = m_lateness.empty() ? 0 : m_lateness.back();
        const double p99 = m_lateness.empty() ? 0 : m_lateness[m_lateness.size() * 99 / 100];
        return QString::asprintf("probe late by at most %.1f ms, 99th percentile %.1f ms", worst, p99);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    std::vector<double> m_lateness;
};

// Runs the event loop until the grid has every shown thumbnail (or 60 s pass).
qint64 untilSettled(gui::ThumbnailView& view)
{
    QElapsedTimer clock;
    clock.start();
    bool ready = false;
    const auto connection = QObject::connect(&view, &gui::ThumbnailView::screenfulReady, [&ready] { ready = true; });
    // The window refreshes on the next turn of the loop: only then is work handed out.
    QApplication::processEvents();
    ready = ready || view.feed().isSettled();
    while (!ready && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(connection);
    return clock.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_thumbs_bench PROJECT.cpj\n");
        return 2;
    }
    QApplication application(argc, argv);
    render::GdiPlusEnv::init();
    app::AppSettings::instance().setRmvInvalid(false);
    app::AppSettings::instance().setThumbSize(100);
    app::ShowStylesDb::init(std::string());
    gui::bench::QuietPrompts prompts;
    gui::bench::QuietDesktop desktop;
    app::ProjectDoc doc;
    doc.OnNewDocument();
    int status = 0;
    {
        gui::MainWindow window(doc, prompts, desktop);
        window.resize(1920, 1080);
        window.show();
        QApplication::processEvents();
        gui::ThumbnailView& view = *window.thumbnailView();
        Probe probe;

        QElapsedTimer clock;
        clock.start();
        if (!window.documents().openDocument(QString::fromLocal8Bit(argv[1]))) {
            return 1;
        }
        const qint64 openMs = clock.elapsed();
        // The probe watches the grid at work, not the reading of the project file.
        probe.start();
        const qint64 screenful = openMs + untilSettled(view);
        std::printf("open %d records: %lld ms to open, %lld ms to the first screenful (%d cells of %d columns); "
                    "%s; memory %.0f MB\n",
                    doc.recordCount(), static_cast<long long>(openMs), static_cast<long long>(screenful),
                    view.layout().cellRows() * view.layout().columns(), view.layout().columns(),
                    qPrintable(probe.report()), memoryMb("VmRSS:"));

        probe.start();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(&view, &end);
        const qint64 endMs = untilSettled(view);
        std::printf("End: %lld ms to a filled last page; %s\n", static_cast<long long>(endMs),
                    qPrintable(probe.report()));

        // Back to the top, then through everything three rows a step, 30 steps a second.
        view.setFirstRow(0);
        untilSettled(view);
        probe.start();
        int steps = 0;
        QTimer stepper;
        stepper.setTimerType(Qt::PreciseTimer);
        stepper.setInterval(33);
        QObject::connect(&stepper, &QTimer::timeout, [&] {
            view.setFirstRow(view.firstRow() + 3);
            view.viewport()->repaint();
            ++steps;
        });
        clock.restart();
        stepper.start();
        while (view.firstRow() < view.layout().lastFirstRow() && clock.elapsed() < 120000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        stepper.stop();
        const qint64 scrollMs = clock.elapsed();
        untilSettled(view);
        std::printf("scroll through %d rows: %d steps in %lld ms (%.1f steps a second); %s; %d thumbnails made, "
                    "%.0f per second while busy; memory %.0f MB, peak %.0f MB\n",
                    view.layout().totalRows(), steps, static_cast<long long>(scrollMs),
                    steps * 1000.0 / std::max<qint64>(1, scrollMs), qPrintable(probe.report()), view.feed().made(),
                    view.feed().made() / std::max(0.001, view.feed().busySeconds()), memoryMb("VmRSS:"),
                    memoryMb("VmHWM:"));
        status = view.firstRow() == view.layout().lastFirstRow() ? 0 : 1;

        // What one thumbnail costs by itself: the same maker on this thread, at its
        // normal priority, without the disk cache (the workers' nice value makes
        // their share of a busy machine far smaller).
        std::vector<double> costs;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer one;
            one.start();
            gui::makeThumbnail({1, doc.record(i)->getPath(), 100}, gui::DiskCacheUse::Off);
            costs.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6);
        }
        std::sort(costs.begin(), costs.end());
        std::printf("one thumbnail %s: %.0f ms (median of 5, normal priority, no disk cache)\n",
                    doc.record(0)->getTitle().c_str(), costs[2]);
    }
    app::ShowStylesDb::shutdown();
    app::AppSettings::destroy();
    return status;
}
