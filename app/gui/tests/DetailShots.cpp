// Photographs the smaller windows and places a user meets, under the screenshot
// script's X server: the main window on a 1366 x 768 screen with the Styles pane
// of a new project, the Timing page holding values beyond its controls, the
// Delay dialog refusing a length, the build report, the wizard's style page and
// the Options dialog.
// Usage: corvala-detail-shots OUT_FOLDER
#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/AudioDelayDialog.h"
#include "app/gui/widgets/AutoShowDialog.h"
#include "app/gui/widgets/AutoShowPropertySheet.h"
#include "app/gui/widgets/BuildReportDialog.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/OptionsDialog.h"
#include "app/gui/widgets/ProjectWizard.h"
#include "app/gui/widgets/ProjectWizardPages.h"
#include "app/gui/widgets/TimingPropertyPage.h"
#include "app/gui/widgets/tests/RecordingPrompts.h"
#include "app/project/ProjectDoc.h"
#include "app/styles/ShowStylesDb.h"
#include "engine/render/RenderEngine.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <cstdio>

using namespace corvala;
using namespace corvala::gui;

namespace {

QString g_out;

void settle(int milliseconds = 500)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// What the X server shows where the widget is.
bool shoot(QWidget& widget, const char* name)
{
    settle();
    const QRect frame = widget.isWindow() ? widget.frameGeometry() : QRect(widget.mapToGlobal(QPoint()), widget.size());
    const QPixmap pixels =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = g_out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    const bool saved = pixels.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: corvala-detail-shots OUT_FOLDER\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    render::RenderEngine::initialize();
    app::ShowStylesDb::init(app::ShowStylesDb::getDefaultStylesFolder());
    bool ok = true;
    testing::RecordingPrompts prompts;
    testing::RecordingDesktop desktop;
    app::ProjectDoc doc;
    doc.OnNewDocument();
    {
        // A new project on the smallest common laptop screen.
        MainWindow window(doc, prompts, desktop);
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window.show();
        ok = QTest::qWaitForWindowExposed(&window) && ok;
        window.stylesPane()->selectMatchingStyle();
        window.findChild<QLabel*>("pane1")->setText(QStringLiteral("Width=1600 x Height=1200"));
        ok = shoot(window, "detail-main-new-project") && ok;
        AutoShowPropertySheet* sheet = window.stylesPane()->sheet();
        sheet->showPage(sheet->timingPage());
        ok = shoot(window, "detail-main-timing") && ok;

        // A hand-made style's values beyond the page's controls.
        doc.setTransInDuration(30.0f);
        doc.setOnStageDuration(30.0f);
        doc.setTransOutDuration(15.0f);
        doc.setTransInDelay(0.0f);
        doc.setNumImagesPerInterval(20);
        sheet->refreshPages();
        QDockWidget* dock = window.dock(cmd::Styles);
        ok = shoot(*dock, "detail-timing-out-of-range") && ok;

        // The wizard's last page for a project it makes.
        prompts.dialogHandler = [&ok](QDialog& dialog) {
            auto& wizard = dynamic_cast<ProjectWizard&>(dialog);
            wizard.show();
            wizard.introPage()->createButton()->click();
            while (wizard.currentId() != ProjectWizard::Style) {
                wizard.next();
            }
            ok = shoot(wizard, "detail-wizard-style") && ok;
            return false;
        };
        prompts.answers = {Answer::No, Answer::No};
        window.action(cmd::ProjectWizard)->trigger();
    }
    {
        AudioDelayDialog delay(10);
        delay.show();
        auto* box = delay.findChild<QSpinBox*>("delaySeconds");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "700");
        delay.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        ok = shoot(delay, "detail-delay-refused") && ok;
    }
    {
        std::vector<app::BuilderTypes::BuildRecordType> lines;
        for (const char* name : {"beach.jpg", "garden.jpg", "notes.txt"}) {
            app::BuilderTypes::BuildRecordType line{};
            line.fileName = name;
            line.filePath = std::string("/home/user/Pictures/Summer holiday 2024 by the sea/") + name;
            line.kind =
                line.fileName == "notes.txt" ? app::BuilderTypes::ResultNotAnImage : app::BuilderTypes::ResultSuccess;
            lines.push_back(line);
        }
        BuildReportDialog report("Holiday.scr", app::BuilderTypes::BuiltWithErrors, lines);
        report.show();
        ok = shoot(report, "detail-build-report") && ok;
    }
    {
        // The idle delay of the savers that watch the session, and their stop.
        OptionsDialog options(prompts, {});
        options.show();
        ok = shoot(options, "detail-options") && ok;
    }
    return ok ? 0 : 1;
}
