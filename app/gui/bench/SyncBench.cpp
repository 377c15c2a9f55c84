// A folder synchronisation of many pictures in the real main window (offscreen):
// how long until every picture is in, and the longest stall of the event loop
// meanwhile, seen by a 5 ms probe timer. Prints one line; no dialog can appear
// (every question is answered no).
// Usage: gui_sync_bench [PICTURES]   (10000 by default)

#include "app/gui/bench/QuietSeams.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "app/project/RegistryStore.h"
#include "app/styles/ShowStylesDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace corvala;

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // atoi turns a non-numeric argument into 0, giving an empty pictures folder.
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "corvala-gui-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path root = pattern;
    fs::create_directories(root / "pictures");
    for (int i = 0; i < count; ++i) {
        // Each file is one byte of text with a .jpg name, not a decodable picture.
        std::ofstream(root / "pictures" / ("IMG_" + std::to_string(10000 + i) + ".jpg")) << "x";
    }
    // The settings folder sits inside root, so the final remove_all deletes it too.
    app::RegistryStore::setFolder((root / "settings").string());

    QApplication application(argc, argv);
    app::AppSettings::instance().setRmvInvalid(false);
    app::ShowStylesDb::init(std::string());
    // The prompts answer No to everything, so the sync never waits on a dialog.
    gui::bench::QuietPrompts prompts;
    gui::bench::QuietDesktop desktop;
    app::ProjectDoc doc;
    doc.OnNewDocument();
    gui::MainWindow window(doc, prompts, desktop);
    window.resize(1200, 760);
    window.show();
    QApplication::processEvents();

    std::vector<double> lateness;
    QElapsedTimer sinceProbe;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Records how far each tick came past its 5 ms interval, clamped at zero; a 12.3 ms gap
        // records 7.3.
        lateness.push_back(std::max(0.0, static_cast<double>(sinceProbe.nsecsElapsed()) / 1e6 - 5));
        // Restarting here makes each sample cover exactly one interval.
        sinceProbe.restart();
    });

    QElapsedTimer clock;
    clock.start();
    // The clocks and the probe start before addFolder, so stalls while the sync starts are
    // measured too.
    sinceProbe.start();
    probe.start();
    doc.addFolder(app::ProjectFolder{(root / "pictures").string(), false, false, false});
    window.startSync();
    // Each turn processes events for at most 5 ms and then checks whether the sync still runs.
    while (window.sync().isRunning()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Handles events still queued when the sync stops, before the clock is read.
    QApplication::processEvents();
    const qint64 ms = clock.elapsed();
    probe.stop();
    std::sort(lateness.begin(), lateness.end());
    std::printf("sync of %d pictures: %lld ms to the last one (%d records); event loop stalled at most %.1f ms "
                "(99th percentile %.1f ms, %zu probe ticks)\n",
                count, static_cast<long long>(ms), doc.recordCount(), lateness.empty() ? 0.0 : lateness.back(),
                lateness.empty() ? 0.0 : lateness[lateness.size() * 99 / 100], lateness.size());
    app::ShowStylesDb::shutdown();
    app::AppSettings::destroy();
    fs::remove_all(root);
    // Fails unless the document holds one record for each file written.
    return doc.recordCount() == count ? 0 : 1;
}
