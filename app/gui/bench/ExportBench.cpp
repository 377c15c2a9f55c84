// An export from the authoring program, as Finish in the export wizard starts it:
// the build on its worker thread with the real main window inert and its progress
// bar moving, timed from the start to the moment the report would open. The same
// project exported by corvala-cli is the yardstick (export-benchmark.sh).
// Usage: gui_export_bench PROJECT.cpj OUT   (the kind follows OUT's extension)

#include "app/builder/ShowKindTable.h"
#include "app/gui/bench/QuietSeams.h"
#include "app/gui/widgets/ExportShowCommand.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"
#include "app/project/RegistryStore.h"
#include "app/styles/ShowStylesDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace corvala;
    using app::BuilderTypes;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gui_export_bench PROJECT.cpj OUT\n");
        return 2;
    }
    QApplication application(argc, argv);
    app::ShowStylesDb::init(std::string());
    gui::bench::QuietPrompts prompts;
    gui::bench::QuietDesktop desktop;
    app::ProjectDoc doc;
    if (!doc.OnOpenDocument(argv[1], app::ProjectDoc::OpenWrites::Never)) {
        std::fprintf(stderr, "gui_export_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    gui::MainWindow window(doc, prompts, desktop);
    window.resize(1200, 760);
    window.show();
    QApplication::processEvents();

    const QString out = QString::fromLocal8Bit(argv[2]);
    const std::string suffix = "." + QFileInfo(out).suffix().toStdString();
    const BuilderTypes::ShowKind kind = app::showKindOfExtension(suffix).value_or(BuilderTypes::ArchiveMedia);
    int status = -1;
    QElapsedTimer clock;
    QEventLoop loop;
    // The report opens (and is answered at once) before the command is done, so
    // the time the command is done is the time the report would show.
    QObject::connect(&window.exportCommand(), &gui::ExportShowCommand::exportFinished, &loop,
                     [&](BuilderTypes::BuildStatus s) {
                         status = s;
                         loop.quit();
                     });
    clock.start();
    gui::ExportShowCommand::Request request;
    request.outputPath = out;
    request.kind = kind;
    window.exportCommand().start(request);
    // An idle event loop, as the program's own: the window's thread takes no core
    // from the encoders.
    loop.exec();
    const qint64 ms = clock.elapsed();
    std::printf("app export of %d pictures: %lld ms, status %d%s%s\n", doc.recordCount(), static_cast<long long>(ms),
                status, prompts.lastMessage.isEmpty() ? "" : ": ", prompts.lastMessage.toLocal8Bit().constData());
    app::ShowStylesDb::shutdown();
    app::AppSettings::destroy();
    return status == BuilderTypes::NotBuilt ? 1 : 0;
}
