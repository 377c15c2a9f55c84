// The Styles pane in the real main window (offscreen): how long choosing a style
// takes, from the click's selection to the window's refresh, the four detail
// pages loaded again included; and how often a dragged boundary of the Timing
// page's on-screen bar is painted again. Prints two lines; no dialog can appear.
// Usage: gui_styles_bench [RECORDS]   (1000 by default)

#include "app/gui/bench/QuietSeams.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/AutoShowPropertySheet.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/SegmentBar.h"
#include "app/gui/widgets/TimingPropertyPage.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "app/project/RegistryStore.h"
#include "app/styles/ShowStylesDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace corvala;

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

double percentile(std::vector<double> v, int p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(p) / 100)];
}

void sendMouse(QWidget* widget, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
    const QPointF at(x, widget->height() / 2);
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000;
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "corvala-styles-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path root = pattern;
    fs::create_directories(root / "pictures");
    app::RegistryStore::setFolder((root / "settings").string());

    QApplication application(argc, argv);
    app::AppSettings::instance().setRmvInvalid(false);
    app::ShowStylesDb::init((root / "styles").string());
    gui::bench::QuietPrompts prompts;
    gui::bench::QuietDesktop desktop;
    app::ProjectDoc doc;
    doc.OnNewDocument();
    for (int i = 0; i < records; ++i) {
        const fs::path picture = root / "pictures" / ("IMG_" + std::to_string(10000 + i) + ".jpg");
        std::ofstream(picture) << "x";
        bool added = false;
        doc.addImage(picture.string(), added);
    }
    gui::MainWindow window(doc, prompts, desktop);
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();

    gui::AutoShowDialog* pane = window.stylesPane();
    gui::AutoShowPropertySheet* sheet = pane->sheet();
    for (int i = 0; i < sheet->count(); ++i) {
        sheet->setCurrentIndex(i); // every page loaded once, the Timing page last, in front
        QApplication::processEvents();
    }

    // Each style twice, as a click selects it; the window's refresh runs before
    // the clock stops.
    gui::AutoShowStyleList* list = pane->styleList();
    std::vector<double> applyMs;
    for (int round = 0; round < 2; ++round) {
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QElapsedTimer clock;
            clock.start();
            list->setCurrentItem(list->topLevelItem(row), 0,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QApplication::processEvents();
            applyMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }

    // A drag of the boundary between the in and stationary segments, back and
    // forth across the bar, one mouse move per event-loop turn.
    gui::SegmentBar* bar = sheet->timingPage()->onScreenBar();
    PaintCounter counter(bar);
    QApplication::processEvents();
    const int start = bar->model().bar().boundary(0) + 1;
    sendMouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
    const int moves = 600;
    const int span = std::max(bar->width() / 3, 10);
    counter.paints = 0;
    QElapsedTimer drag;
    drag.start();
    for (int i = 0; i < moves; ++i) {
        const int step = i % (2 * span);
        sendMouse(bar, QEvent::MouseMove, start + (step < span ? step : 2 * span - step), Qt::LeftButton);
        QApplication::processEvents();
    }
    const double dragSeconds = static_cast<double>(drag.nsecsElapsed()) / 1e9;
    sendMouse(bar, QEvent::MouseButtonRelease, start, Qt::NoButton);
    QApplication::processEvents();

    std::printf("apply a style (%zu selections, %d records, pages loaded): median %.2f ms, 95th percentile %.2f ms, "
                "longest %.2f ms\n",
                applyMs.size(), records, percentile(applyMs, 50), percentile(applyMs, 95), percentile(applyMs, 100));
    std::printf("timing bar drag: %d moves in %.3f s, %d paints of the bar: %.0f repaints per second\n", moves,
                dragSeconds, counter.paints, counter.paints / dragSeconds);
    app::ShowStylesDb::shutdown();
    app::AppSettings::destroy();
    fs::remove_all(root);
    return 0;
}
