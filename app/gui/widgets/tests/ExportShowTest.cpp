/*
 * Tests of the Export Show path from the main window: the builder wizard's pages and stored
 * settings, the build run by ExportShowCommand, its report, and what the desktop is asked to do
 * afterwards. The fixture moves HOME and XDG_DATA_HOME into the test folder and unsets session
 * variables, then restores every saved variable on teardown, so installs land inside the test
 * folder. Dialogs given to the prompts reach handle, which walks a wizard with the test's
 * wizardSteps and records each build report. Each test starts a build and then waits with
 * waitForExport before checking files, reports and message boxes.
 */
#include "app/builder/ProgramImageCarrier.h"
#include "app/gui/rules/CommandTable.h"
#include "app/gui/rules/ExportWizardState.h"
#include "app/gui/widgets/BuildReportDialog.h"
#include "app/gui/widgets/BuilderWizard.h"
#include "app/gui/widgets/ExportShowCommand.h"
#include "app/gui/widgets/MainWindow.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "app/project/AppSettings.h"
#include "app/project/RegistryStore.h"
#include "stub/XScreenSaverConfig.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeView>

#include <gst/pbutils/pbutils.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace corvala::gui::testing {
namespace {

namespace fs = std::filesystem;
using app::BuilderTypes;

// Reads the whole file as bytes. A path that cannot be opened gives an empty string, because the
// iterators then read nothing.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the build report showed.
struct Report {
    // The text of the report's status label.
    QString status;
    std::vector<std::pair<QString, QString>> rows; // file name, comment, top row first
};

// The main window over a project of real pictures, HOME and XDG_DATA_HOME in the
// test's folder, and the program carriers of this build.
class ExportShowTest : public GuiFixture {
protected:
    // The carrier folder of this build is set once for the suite and cleared after it.
    static void SetUpTestSuite()
    {
        GuiFixture::SetUpTestSuite();
        app::ProgramImageCarrier::setFolderForTesting(CORVALA_TEST_CARRIER_DIR);
    }
    static void TearDownTestSuite()
    {
        app::ProgramImageCarrier::setFolderForTesting({});
        GuiFixture::TearDownTestSuite();
    }

    // Saves every variable this fixture or a test may change, including PATH and DISPLAY, which
    // later tests alter. It then moves HOME and the data folder under the test folder and unsets
    // the config and session variables.
    void SetUp() override
    {
        GuiFixture::SetUp();
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "PATH", "XDG_CONFIG_HOME", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        m_home = fs::path(m_files.path()) / "home";
        fs::create_directories(m_home);
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
            ::unsetenv(name);
        }
        m_window = std::make_unique<MainWindow>(m_doc, m_prompts, m_desktop);
        m_window->resize(1000, 700);
        m_window->show();
        // From here on, dialogs given to the prompts are answered by handle.
        m_prompts.dialogHandler = [this](QDialog& dialog) { return handle(dialog); };
        processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the test's environment is still in place. Each saved
        // variable is then put back, or unset if it had no value.
        m_window.reset();
        for (const auto& [name, value] : m_saved) {
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
        // Tests may point the carrier folder elsewhere, so it is reset to this build's folder for
        // the next test.
        app::ProgramImageCarrier::setFolderForTesting(CORVALA_TEST_CARRIER_DIR);
        GuiFixture::TearDown();
    }

    // Writes a real gradient picture so that a build reads it as an image. For example, at a width
    // of 64 the pixel at x = 32 has red 32 × 255 / 64 = 127.
    std::string picture(const std::string& name, int width = 64, int height = 48)
    {
        const std::string path = m_files.file(name);
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 90));
            }
        }
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // A path with no file behind it is still added, which the missing.png cases rely on. Only a
    // refusal by the project fails the test.
    void addPicture(const std::string& path)
    {
        bool added = false;
        m_doc.addImage(path, added);
        ASSERT_TRUE(added) << path;
    }

    // The wizard is walked by wizardSteps; the report is read and closed.
    bool handle(QDialog& dialog)
    {
        // A wizard is handled by wizardSteps when one is set; otherwise handle returns false.
        if (auto* wizard = qobject_cast<BuilderWizard*>(&dialog)) {
            return wizardSteps ? wizardSteps(*wizard) : false;
        }
        // The report's status and every row of its list are copied, in list order, into reports.
        if (auto* report = qobject_cast<BuildReportDialog*>(&dialog)) {
            Report seen;
            seen.status = report->findChild<QLabel*>("id1214")->text();
            const QAbstractItemModel* model = report->list()->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                seen.rows.emplace_back(model->index(row, 0).data().toString(), model->index(row, 1).data().toString());
            }
            reports.push_back(seen);
            return true;
        }
        return false;
    }

    // Waits for the running export to report.
    void waitForExport()
    {
        // Polls up to 6000 times at 10 ms each, about a minute, processing events meanwhile so the
        // build's results can reach the window.
        for (int i = 0; i < 6000 && m_window->exportCommand().isRunning(); ++i) {
            processEvents(10);
        }
        ASSERT_FALSE(m_window->exportCommand().isRunning());
    }

    // Walks the wizard choosing kind and file, and ends it with Finish.
    static bool finishWith(BuilderWizard& wizard, int radioId, const QString& path, bool install)
    {
        // Type page, file page, quality page, finish page: three calls to next get from the first
        // page to the last. It returns whether the wizard ended accepted.
        wizard.show();
        wizard.findChild<QRadioButton*>(QStringLiteral("id%1").arg(radioId))->click();
        wizard.next();
        wizard.findChild<QLineEdit*>("id1246")->setText(path);
        wizard.next();
        wizard.next();
        wizard.findChild<QCheckBox*>("id1105")->setChecked(install);
        wizard.button(QWizard::FinishButton)->click();
        return wizard.result() == QDialog::Accepted;
    }

    ExportShowCommand::Request request(const std::string& path, BuilderTypes::ShowKind kind, bool install)
    {
        // A request with quality 75 and the last flag false, started directly without the wizard.
        return {QString::fromStdString(path), kind, 75, install, false};
    }

    // Set by a test before it triggers an export. References it captures must stay alive until the
    // export ends.
    std::function<bool(BuilderWizard&)> wizardSteps;
    std::vector<Report> reports;
    fs::path m_home;
    // Each variable's value before the test, or nullopt when it was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Walks the wizard by hand and checks each page's defaults. Settings are stored whenever a page is
// left, by Next or by Back.
TEST_F(ExportShowTest, TheWizardWalksItsPagesAndWritesEachKeyAsAPageIsLeft)
{
    ExportWizardState state(app::AppSettings::instance(), {"", "Untitled"}, QString::fromStdString(m_home.string()));
    BuilderWizard wizard(state, m_prompts, m_window.get());
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "Corvala! Show Builder Wizard");
    // A first export makes a screen saver; this one goes on as a show archive.
    EXPECT_TRUE(wizard.findChild<QRadioButton*>("id1222")->isChecked());
    wizard.findChild<QRadioButton*>("id1221")->click();
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isVisible());

    // Type page, then file page: the default file is at home.
    auto* edit = wizard.findChild<QLineEdit*>("id1246");
    wizard.next();
    EXPECT_EQ(wizard.currentId(), BuilderWizard::FilePage);
    EXPECT_EQ(edit->text(), QString::fromStdString((m_home / "Untitled.cvm").string()));
    EXPECT_EQ(wizard.currentPage()->subTitle(), "Select the file name and location for the show.");
    edit->setText(QString::fromStdString(m_files.file("show.cvm")));
    wizard.back(); // leaving by Back stores the path too
    // The stored output path is the folder of the typed file, as m_files.file("") gives it, not
    // the file itself.
    EXPECT_EQ(app::AppSettings::instance().getText(app::Setting::SsOutputPath), m_files.file(""));

    // Another kind: the typed name follows it.
    wizard.findChild<QRadioButton*>("id1222")->click();
    wizard.next();
    // Leaving the type page writes the new kind. The typed name keeps its stem and takes the
    // kind's extension: show.cvm becomes show.scr.
    EXPECT_EQ(app::AppSettings::instance().getDword(app::Setting::SsType), 1u);
    EXPECT_EQ(edit->text(), QString::fromStdString(m_files.file("show.scr")));
    EXPECT_TRUE(wizard.currentPage()->subTitle().contains("screen saver's name"));

    // Browse: the chooser's name gets the kind's extension.
    m_prompts.files = {{QString::fromStdString(m_files.file("picked.jpg"))}};
    wizard.findChild<QPushButton*>("id1123")->click();
    EXPECT_EQ(m_prompts.choosers.back(), "Select File Location");
    EXPECT_EQ(m_prompts.filters.back(), "Screen Saver (*.scr)");
    EXPECT_EQ(edit->text(), QString::fromStdString(m_files.file("picked.scr")));

    // An empty name cannot go on; an existing file is replaced only on Yes.
    edit->clear();
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    const std::string existing = makeFile("there.scr");
    edit->setText(QString::fromStdString(existing));
    // A No keeps the wizard on the file page after exactly one question, and a Yes then moves on.
    m_prompts.answers = {Answer::No};
    wizard.next();
    EXPECT_EQ(wizard.currentId(), BuilderWizard::FilePage);
    ASSERT_EQ(m_prompts.questions.size(), 1u);
    EXPECT_EQ(m_prompts.questions[0].text, "You have selected the name of an existing file. Overwrite?");
    m_prompts.answers = {Answer::Yes};
    wizard.next();
    EXPECT_EQ(wizard.currentId(), BuilderWizard::PerfPage);

    // Quality page.
    auto* slider = wizard.findChild<QSlider*>("id1224");
    // The quality slider runs from 10 to 95 in ticks of 5 and starts at 75.
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(slider->minimum(), 10);
    EXPECT_EQ(slider->maximum(), 95);
    EXPECT_EQ(slider->tickInterval(), 5);
    slider->setValue(40);
    wizard.next();
    EXPECT_EQ(app::AppSettings::instance().getDword(app::Setting::SsSize), 40u);

    // Finish page: the install offer of a screen saver, no extraction box.
    EXPECT_EQ(wizard.currentId(), BuilderWizard::FinishPage);
    auto* install = wizard.findChild<QCheckBox*>("id1105");
    EXPECT_TRUE(install->text().startsWith("Automatically install"));
    EXPECT_TRUE(wizard.findChild<QCheckBox*>("id1127")->isHidden());
    EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isVisible());
    install->setChecked(true);
    wizard.button(QWizard::FinishButton)->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // Finish stores the install choice, and the state holds the path, quality and install flag the
    // build will use.
    EXPECT_TRUE(app::AppSettings::instance().getFlag(app::Setting::SsInstall));
    EXPECT_EQ(state.outputPath().toStdString(), existing);
    EXPECT_EQ(state.quality(), 40);
    EXPECT_TRUE(state.install());
}

// Through the command: each kind writes its file and reports its items, the last
// one first; a missing picture is an error line and the show says so.
TEST_F(ExportShowTest, EachKindIsBuiltAndReported)
{
    // Three pictures, the middle one with no file behind it, so every kind reports with errors.
    addPicture(picture("a.png"));
    addPicture(m_files.file("missing.png"));
    addPicture(picture("c.png"));
    m_window->action(cmd::ExportShow)->setEnabled(true); // enabled with pictures elsewhere
    const struct {
        int radio;
        const char* name;
        std::size_t minimumSize;
    } cases[] = {{1221, "show.cvm", 400},
                 {1222, "show.scr", 100000},
                 {1223, "show.run", 100000},
                 {1224, "win.scr", 2000},
                 {1225, "win-setup.exe", 2000}};
    // Stand-ins for the Windows programs beside this build's Linux carriers.
    const fs::path carriers = fs::path(m_files.file("carriers"));
    // The folder mirrors the carrier layout: the two libraries at its top and the Windows programs
    // under windows.
    fs::create_directories(carriers / "windows");
    for (const char* library : {"libSomnapak.so", "libSetura.so"}) {
        fs::copy_file(fs::path(CORVALA_TEST_CARRIER_DIR) / library, carriers / library);
    }
    std::ofstream(carriers / "windows" / "Somnara.exe", std::ios::binary) << "MZ the player";
    std::ofstream(carriers / "windows" / "corvala-setup.exe", std::ios::binary) << "MZ the setup";
    app::ProgramImageCarrier::setFolderForTesting(carriers.string());
    // Each case goes the whole way: the action opens the wizard, finishWith picks the kind by
    // radio id and the file, and the report is read once the build ends. The minimum sizes only
    // check that a file of the kind's scale was written.
    for (const auto& c : cases) {
        const QString path = QString::fromStdString(m_files.file(c.name));
        wizardSteps = [&](BuilderWizard& wizard) { return finishWith(wizard, c.radio, path, false); };
        reports.clear();
        m_window->action(cmd::ExportShow)->trigger();
        waitForExport();
        ASSERT_EQ(reports.size(), 1u) << c.name;
        EXPECT_EQ(reports[0].status, QString(c.name) + " built with errors. See below for details.");
        // Rows come with the last-added picture first: c.png, missing.png, a.png.
        const std::vector<std::pair<QString, QString>> rows = {
            {"c.png", "Success"},
            {"missing.png", "File does not exist or is not an image file"},
            {"a.png", "Success"},
        };
        EXPECT_EQ(reports[0].rows, rows) << c.name;
        EXPECT_GE(fs::file_size(path.toStdString()), c.minimumSize) << c.name;
    }
    EXPECT_TRUE(m_prompts.boxes.empty());
    EXPECT_TRUE(m_window->isEnabled());

    // Cancel builds nothing.
    wizardSteps = [](BuilderWizard& wizard) {
        wizard.reject();
        return false;
    };
    EXPECT_FALSE(m_window->exportCommand().run());
    EXPECT_FALSE(m_window->exportCommand().isRunning());
}

// With no carriers, the screen saver build fails: a box names the missing component, the report
// says it did not build, and the earlier file keeps its bytes.
TEST_F(ExportShowTest, AMissingCarrierIsToldAndTheOldFileStays)
{
    addPicture(picture("a.png"));
    const std::string out = m_files.file("show.scr");
    std::ofstream(out) << "the previous build";
    app::ProgramImageCarrier::setFolderForTesting(m_files.file("no-carriers"));
    ASSERT_TRUE(m_window->exportCommand().start(request(out, BuilderTypes::ScreenSaver, true)));
    waitForExport();
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].text, "Missing component Somnapak.dll. Consider reinstalling Corvala!");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, "show.scr did not build.");
    EXPECT_EQ(readAll(out), "the previous build");
    // Nothing follows a build that failed, install or not.
    EXPECT_TRUE(m_desktop.started.empty());
    EXPECT_FALSE(fs::exists(m_home / ".xscreensaver"));
    EXPECT_FALSE(fs::exists(m_home / "data" / "Corvala"));

    // A file that cannot be opened is told, with no report.
    const std::string nowhere = m_files.file("no/such/folder/show.cvm");
    ASSERT_TRUE(m_window->exportCommand().start(request(nowhere, BuilderTypes::ArchiveMedia, true)));
    waitForExport();
    EXPECT_EQ(m_prompts.boxes.back().text, QString("Unable to open file %1 for writing.").arg(nowhere.c_str()));
    // Still one report: the path that cannot be opened adds a box but no second report, and
    // nothing is opened.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(m_desktop.opened.empty());
}

// What follows a build that the user asked to install or launch.
TEST_F(ExportShowTest, WhatFollowsEachKind)
{
    addPicture(picture("a.png"));
    // A stand-in for the desktop's screen saver settings, found on the PATH.
    const fs::path bin = m_home / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xscreensaver-settings") << "#!/bin/sh\n";
    fs::permissions(bin / "xscreensaver-settings", fs::perms::owner_all);

    // An X11 session set up for XScreenSaver.
    std::ofstream(m_home / ".xscreensaver") << "";
    const std::string scr = m_files.file("My Show.scr");
    // The install runs twice, first with the settings program missing from PATH and then with it
    // present, when it is started once. Each time the saver is copied under the data folder, with
    // the space in its name turned to an underscore. The config still lists one program, named My
    // Show, in mode one, so the repeated install adds no duplicate.
    for (const bool settingsOnPath : {false, true}) {
        ::setenv("PATH", settingsOnPath ? bin.c_str() : m_files.file("empty").c_str(), 1);
        m_desktop.started.clear();
        ASSERT_TRUE(m_window->exportCommand().start(request(scr, BuilderTypes::ScreenSaver, true)));
        waitForExport();
        const fs::path installed = m_home / "data" / "Corvala" / "savers" / "My_Show.scr";
        EXPECT_EQ(readAll(installed), readAll(scr));
        const std::string config = readAll(m_home / ".xscreensaver");
        const auto programs = stub::XScreenSaverConfig::programs(config);
        ASSERT_EQ(programs.size(), 1u);
        EXPECT_EQ(programs[0].name, "My Show");
        EXPECT_EQ(stub::XScreenSaverConfig::setting(config, "mode"), "one");
        if (settingsOnPath) {
            ASSERT_EQ(m_desktop.started.size(), 1u);
            EXPECT_EQ(m_desktop.started[0],
                      QStringList{QString::fromStdString((bin / "xscreensaver-settings").string())});
        } else {
            EXPECT_TRUE(m_desktop.started.empty());
        }
    }

    // A session where XScreenSaver does not listen would be watched by the saver
    // itself; but with no display here nothing tells the idle time, so the saver
    // is only copied and the box says how to see it. (The watch itself, from the
    // same install step, is in SaverInstallTest.)
    fs::remove(m_home / ".xscreensaver");
    ::unsetenv("DISPLAY");
    m_desktop.started.clear();
    ASSERT_TRUE(m_window->exportCommand().start(request(scr, BuilderTypes::ScreenSaver, true)));
    waitForExport();
    // Neither the config nor an autostart entry is written, nothing is started, and the box says
    // where the saver was copied.
    EXPECT_FALSE(fs::exists(m_home / ".xscreensaver"));
    EXPECT_FALSE(fs::exists(m_home / ".config" / "autostart" / "corvala-saver.desktop"));
    EXPECT_TRUE(m_desktop.started.empty());
    ASSERT_FALSE(m_prompts.boxes.empty());
    EXPECT_TRUE(m_prompts.boxes.back().text.startsWith("My Show was copied to "))
        << m_prompts.boxes.back().text.toStdString();
    EXPECT_TRUE(m_prompts.boxes.back().text.contains("Corvala cannot start it by itself here"))
        << m_prompts.boxes.back().text.toStdString();
    m_prompts.boxes.clear();

    m_desktop.started.clear();
    const std::string exe = m_files.file("My Show.exe");
    // A self-installing build with install asked for starts the built file itself.
    ASSERT_TRUE(m_window->exportCommand().start(request(exe, BuilderTypes::SelfInstalling, true)));
    waitForExport();
    ASSERT_EQ(m_desktop.started.size(), 1u);
    EXPECT_EQ(m_desktop.started[0], QStringList{QString::fromStdString(exe)});

    const std::string cvm = m_files.file("My Show.cvm");
    // An archive build asks the desktop to open the file by its local URL.
    ASSERT_TRUE(m_window->exportCommand().start(request(cvm, BuilderTypes::ArchiveMedia, true)));
    waitForExport();
    ASSERT_EQ(m_desktop.opened.size(), 1u);
    EXPECT_EQ(m_desktop.opened[0], QUrl::fromLocalFile(QString::fromStdString(cvm)));

    // Not asked for: nothing follows.
    ASSERT_TRUE(m_window->exportCommand().start(request(exe, BuilderTypes::SelfInstalling, false)));
    waitForExport();
    // The count stays at the one start from before, and no box is shown.
    EXPECT_EQ(m_desktop.started.size(), 1u);
    EXPECT_TRUE(m_prompts.boxes.empty());
}

// The window is inert while the build runs on its worker, and every step reaches
// the status bar's progress bar; a second export is refused meanwhile.
TEST_F(ExportShowTest, ProgressArrivesWhileTheWindowIsInertAndOneExportRunsAtATime)
{
    // Eight pictures give one progress step each, so the bar's maximum is 8.
    const int count = 8;
    for (int i = 0; i < count; ++i) {
        addPicture(picture("p" + std::to_string(i) + ".png", 1200, 900));
    }
    ASSERT_TRUE(m_window->exportCommand().start(request(m_files.file("show.cvm"), BuilderTypes::ArchiveMedia, false)));
    auto* bar = m_window->findChild<QProgressBar*>("buildProgressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), count);
    EXPECT_EQ(m_window->findChild<QWidget*>("buildProgress")->findChild<QLabel*>()->text(), "Building CVM File:");
    struct Seen {
        int value;
        bool windowEnabled;
        bool waitCursor;
    };
    std::vector<Seen> seen;
    // At each value change, records the value and whether the window was disabled and the wait
    // cursor shown.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        seen.push_back(
            {value, m_window->isEnabled(),
             QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor});
    });
    EXPECT_FALSE(m_window->isEnabled());
    // A second run or start during the build is refused without opening any dialog.
    const std::size_t dialogs = m_prompts.dialogs.size();
    EXPECT_FALSE(m_window->exportCommand().run());
    EXPECT_FALSE(
        m_window->exportCommand().start(request(m_files.file("other.cvm"), BuilderTypes::ArchiveMedia, false)));
    EXPECT_EQ(m_prompts.dialogs.size(), dialogs);
    waitForExport();

    // Values arrive from 1 to 8, all while the window is inert. Afterwards the window, cursor and
    // progress widget are restored, and other.cvm was never written.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].value, i + 1);
        EXPECT_FALSE(seen[static_cast<std::size_t>(i)].windowEnabled) << i;
        EXPECT_TRUE(seen[static_cast<std::size_t>(i)].waitCursor) << i;
    }
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m_window->findChild<QWidget*>("buildProgress"), nullptr);
    EXPECT_FALSE(fs::exists(m_files.file("other.cvm")));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, "show.cvm built successfully!");
}

// A video from the wizard: the quality page is passed over, the file is a real
// video of the show's length with the project's sound, the report says what was
// written, and the desktop's player is asked to open it.
TEST_F(ExportShowTest, AVideoIsMadeFromTheWizardAndOpened)
{
    addPicture(picture("a.png"));
    addPicture(m_files.file("missing.png"));
    addPicture(picture("c.png"));
    // A small, short show: two pictures, one a second, at 10 frames a second.
    m_doc.setTargetFsMode({160, 120, 60, 22});
    m_doc.setFramesPerSec(10);
    m_doc.setTransInDelay(1.0f);
    m_doc.setTransInDuration(0.2f);
    m_doc.setOnStageDuration(0.4f);
    m_doc.setTransOutDuration(0.2f);
    const std::string path = m_files.file("show.webm");
    // The video kind has no quality page, so the second call to next already reaches the finish
    // page.
    wizardSteps = [&](BuilderWizard& wizard) {
        wizard.show();
        wizard.findChild<QRadioButton*>("id1227")->click();
        wizard.next();
        wizard.findChild<QLineEdit*>("id1246")->setText(QString::fromStdString(path));
        wizard.next();
        EXPECT_EQ(wizard.currentId(), BuilderWizard::FinishPage);
        auto* play = wizard.findChild<QCheckBox*>("id1105");
        EXPECT_EQ(play->text(), "Automatically play the video when it is made.");
        play->setChecked(true);
        wizard.button(QWizard::FinishButton)->click();
        return wizard.result() == QDialog::Accepted;
    };
    std::vector<QString> facts;
    // Wraps handle so the report's written-facts label is read as well.
    m_prompts.dialogHandler = [&](QDialog& dialog) {
        if (auto* report = qobject_cast<BuildReportDialog*>(&dialog)) {
            auto* written = report->findChild<QLabel*>("writtenFacts");
            EXPECT_NE(written, nullptr);
            if (written != nullptr) {
                facts.push_back(written->text());
            }
        }
        return handle(dialog);
    };
    ASSERT_TRUE(m_window->exportCommand().run());
    waitForExport();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, "show.webm built with errors. See below for details.");
    ASSERT_EQ(reports[0].rows.size(), 3u);
    EXPECT_EQ(reports[0].rows[1],
              (std::pair<QString, QString>{"missing.png", "File does not exist or is not an image file"}));
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_TRUE(facts[0].startsWith("Length: 0:02 (2.0 seconds, 20 frames)\nPicture: 160 x 120, 10 frames per second\n"
                                    "Sound: none\nFile: WebM video, "))
        << facts[0].toStdString();
    ASSERT_EQ(m_desktop.opened.size(), 1u);
    EXPECT_EQ(m_desktop.opened[0], QUrl::fromLocalFile(QString::fromStdString(path)));

    // The file as a player reads it: one video stream of that size and length.
    gst_init(nullptr, nullptr);
    // Reads the file back with the GStreamer discoverer, with a 30 s timeout. Each object it
    // returns is freed or unreferenced at the end.
    GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, nullptr);
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri, nullptr);
    g_free(uri);
    ASSERT_NE(info, nullptr);
    EXPECT_NEAR(static_cast<double>(gst_discoverer_info_get_duration(info)) / GST_SECOND, 2.0, 0.05);
    GList* videos = gst_discoverer_info_get_video_streams(info);
    GList* audios = gst_discoverer_info_get_audio_streams(info);
    // One video stream and no audio stream, matching "Sound: none" in the report.
    EXPECT_EQ(g_list_length(videos), 1u);
    EXPECT_EQ(g_list_length(audios), 0u);
    if (videos != nullptr) {
        EXPECT_EQ(gst_discoverer_video_info_get_width(GST_DISCOVERER_VIDEO_INFO(videos->data)), 160u);
        EXPECT_EQ(gst_discoverer_video_info_get_height(GST_DISCOVERER_VIDEO_INFO(videos->data)), 120u);
    }
    gst_discoverer_stream_info_list_free(videos);
    gst_discoverer_stream_info_list_free(audios);
    gst_discoverer_info_unref(info);
    g_object_unref(discoverer);
}

} // namespace
} // namespace corvala::gui::testing
