// How long a build report of many lines takes to open: from making the dialog to
// the end of its first paint. Lines alternate between pictures built and
// pictures that failed, with long paths, as a big build's report has them.
// Usage: gui_report_bench [LINES]   (10000 by default)

#include "app/gui/widgets/BuildReportDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>

namespace {

// Notes the end of the first paint of the list's rows.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            static_cast<QWidget*>(watched)->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this, [this] { painted = true; }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    using corvala::app::BuilderTypes;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    QApplication application(argc, argv);
    std::vector<BuilderTypes::BuildRecordType> lines;
    for (int i = 0; i < count; ++i) {
        const std::string name = "IMG_" + std::to_string(10000 + i) + ".jpg";
        lines.push_back({name, "/home/someone/Pictures/Holidays/2004 Summer/Camera roll/" + name,
                         i % 50 == 7 ? BuilderTypes::ResultNotAnImage : BuilderTypes::ResultSuccess,
                         BuilderTypes::PictureItem});
    }

    QElapsedTimer clock;
    clock.start();
    corvala::gui::BuildReportDialog dialog(QStringLiteral("Holiday.scr"), BuilderTypes::BuiltWithErrors, lines);
    FirstPaint watch;
    dialog.list()->viewport()->installEventFilter(&watch);
    dialog.show();
    while (!watch.painted) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const qint64 ms = clock.elapsed();
    std::printf("build report of %d lines: %lld ms to its first paint (%s)\n", count, static_cast<long long>(ms),
                qPrintable(QApplication::platformName()));
    return 0;
}
