// corvala-page-shots OUT_DIR SAMPLES_DIR
//
// Shows the project's pages on a real X server (the screenshot script starts a
// private Xvfb) and saves what the server shows of each window: the Audio and
// Background pages of the Project Contents pane, the three pages of the project
// settings sheet, and the seven pages of the project wizard, which it walks as a
// user would (two folders, a file, a colour, two channels, "Morpher"). It also
// prints two figures a user feels: the settings sheet's time to open, and the
// time of one edit of an audio list (the channel rebuilt and the window
// refreshed).
//
// SAMPLES_DIR holds sample-1.jpg .. sample-6.jpg, a folder "more" of pictures and
// tone-1.wav .. tone-3.wav.
#include "app/gui/rules/CommandTable.h"
#include "app/gui/widgets/AudioChannelPanel.h"
#include "app/gui/widgets/AudioPropertyPage.h"
#include "app/gui/widgets/AutoShowStyleList.h"
#include "app/gui/widgets/ColourButton.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/ProjectContentsSheet.h"
#include "app/gui/widgets/ProjectSettingsSheet.h"
#include "app/gui/widgets/ProjectWizard.h"
#include "app/gui/widgets/ProjectWizardPages.h"
#include "app/gui/widgets/tests/RecordingPrompts.h"
#include "app/gui/widgets/tests/WindowShots.h"
#include "app/project/AppSettings.h"
#include "app/styles/ShowStylesDb.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

using namespace corvala;
using namespace corvala::gui;

namespace {

QString g_out;

void settle(int milliseconds = 400)
{
    testing::settle(milliseconds);
}

bool shoot(QWidget& window, const char* name)
{
    return testing::shootWidget(window, g_out, name, 400);
}

void fillProject(app::ProjectDoc& doc, const QString& samples)
{
    doc.addFolder(app::ProjectFolder{samples.toStdString(), false, false, false});
    doc.synchronize();
    for (const char* tone : {"tone-1.wav", "tone-2.wav"}) {
        doc.addAudioFile(1, (samples + QLatin1Char('/') + QLatin1String(tone)).toStdString());
    }
    doc.addDelay(1, 5);
    doc.addAudioFile(2, (samples + QStringLiteral("/tone-3.wav")).toStdString());
    doc.setVolume(2, -2100);
    doc.setBackgroundColor(0x503010);
    doc.setBackgroundImagePath((samples + QStringLiteral("/sample-3.jpg")).toStdString());
    doc.setBackgroundLayout(1);
    doc.setBackgroundType(2);
    doc.setModifiedFlag(false);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: corvala-page-shots OUT_DIR SAMPLES_DIR\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    const QString samples = QString::fromLocal8Bit(argv[2]);
    render::RenderEngine::initialize();
    render::GdiPlusEnv::init(); // the picture loader, as the program starts it
    app::ShowStylesDb::init(app::ShowStylesDb::getDefaultStylesFolder());
    bool ok = true;
    {
        testing::RecordingPrompts prompts;
        testing::RecordingDesktop desktop;
        app::ProjectDoc doc;
        doc.OnNewDocument();
        MainWindow window(doc, prompts, desktop);
        window.setGeometry(0, 0, 1280, 800);
        fillProject(doc, samples);
        window.show();
        ok = QTest::qWaitForWindowExposed(&window) && ok;

        auto* contents = window.findChild<ProjectContentsSheet*>();
        contents->setCurrentIndex(1);
        contents->audioPage()->channel(1)->list()->setCurrentRow(2);
        ok = shoot(window, "pages-audio") && ok;
        contents->setCurrentIndex(2);
        ok = shoot(window, "pages-background") && ok;

        // One edit of a list of twenty: the channel rebuilt, the window refreshed.
        AudioChannelPanel* channel = contents->audioPage()->channel(1);
        prompts.dialogHandler = [](QDialog&) { return true; };
        for (int i = 0; i < 17; ++i) {
            channel->addDelay();
        }
        settle(100);
        channel->list()->setCurrentRow(0);
        QElapsedTimer edit;
        edit.start();
        channel->moveDown();
        QCoreApplication::processEvents();
        const qint64 editMs = edit.elapsed();
        for (int i = 0; i < 17; ++i) {
            channel->list()->setCurrentRow(channel->list()->count() - 1);
            channel->deleteSelected();
        }
        channel->list()->setCurrentRow(0);
        channel->moveDown();
        settle(100);

        QElapsedTimer opening;
        opening.start();
        ProjectSettingsSheet sheet(doc, prompts, VideoModes::fromRenderEngine(), ProjectSettingsSheet::Page::General,
                                   &window);
        sheet.show();
        ok = QTest::qWaitForWindowExposed(&sheet) && ok;
        QCoreApplication::processEvents();
        const qint64 openMs = opening.elapsed();
        ok = shoot(sheet, "settings-general") && ok;
        sheet.tabs()->setCurrentIndex(1);
        ok = shoot(sheet, "settings-folders") && ok;
        sheet.tabs()->setCurrentIndex(2);
        ok = shoot(sheet, "settings-performance") && ok;
        sheet.reject();

        // The wizard on the current project: two folders, a file, a colour, two
        // channels and "Morpher".
        prompts.files = {{samples},
                         {samples + QStringLiteral("/more")},
                         {samples + QStringLiteral("/sample-2.jpg")},
                         {samples + QStringLiteral("/tone-1.wav")},
                         {samples + QStringLiteral("/tone-3.wav")}};
        prompts.colours = {QColor(0x20, 0x40, 0x70)};
        doc.setFolders({});
        doc.clearAudio(1);
        doc.clearAudio(2);
        settle(100);
        // Through the Wizard command, so the steps after Finish are the window's own.
        prompts.dialogHandler = [&ok](QDialog& dialog) {
            auto& wizard = dynamic_cast<ProjectWizard&>(dialog);
            wizard.show();
            ok = QTest::qWaitForWindowExposed(&wizard) && ok;
            ok = shoot(wizard, "wizard-1-intro") && ok;
            wizard.introPage()->modifyButton()->click();
            wizard.next();
            wizard.foldersPage()->panel()->addFolder();
            wizard.foldersPage()->panel()->addFolder();
            ok = shoot(wizard, "wizard-2-folders") && ok;
            wizard.next();
            wizard.imagePage()->addFiles();
            ok = shoot(wizard, "wizard-3-images") && ok;
            wizard.next();
            wizard.backgroundPage()->findChild<ColourButton*>()->chooseMore();
            wizard.backgroundPage()->findChild<QRadioButton*>("typeNone")->click();
            ok = shoot(wizard, "wizard-4-background") && ok;
            wizard.next();
            wizard.audioPage(1)->channel()->addAudioFile();
            ok = shoot(wizard, "wizard-5-audio1") && ok;
            wizard.next();
            wizard.audioPage(2)->channel()->addAudioFile();
            ok = shoot(wizard, "wizard-6-audio2") && ok;
            wizard.next();
            wizard.stylePage()->styles()->selectStyle("Morpher");
            ok = shoot(wizard, "wizard-7-style") && ok;
            wizard.button(QWizard::FinishButton)->click();
            return wizard.QDialog::result() == QDialog::Accepted;
        };
        window.action(cmd::ProjectWizard)->trigger();
        contents->setCurrentIndex(1);
        settle(600);
        ok = shoot(window, "wizard-done") && ok;

        std::printf("settings sheet opened in %lld ms; one audio list edit applied in %lld ms\n",
                    static_cast<long long>(openMs), static_cast<long long>(editMs));
        doc.setModifiedFlag(false);
    }
    app::ShowStylesDb::shutdown();
    render::RenderEngine::uninitialize();
    render::GdiPlusEnv::uninit();
    app::AppSettings::destroy();
    return ok ? 0 : 1;
}
