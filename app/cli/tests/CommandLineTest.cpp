// The conventions every command shares, tried as a user would: help in every
// spelling, wrong options, missing inputs, outputs that are inputs or files of
// another kind, and --force; the exit status and the first line said for each.

#include "base/TempFolder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvala::cli {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) {
        text += a + " ";
    }
    return text;
}

// A folder of small inputs; every command runs inside it, with its settings and
// styles there too.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.path().empty());
        ::setenv("XDG_CONFIG_HOME", m_dir.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", m_dir.file("data").c_str(), 1);
        ::setenv("CORVALA_AUDIO_SINK", "fakesink", 1);
        fs::create_directories(m_dir.file("frames"));
        fs::create_directories(m_dir.file("pics"));
        png("a.png");
        png("b.png");
        png("pics/frame-000005.png");
        write("letter.jpg", "a letter, not a picture");
        write("letter.cpj", "a letter, not a project");
        write("frames/frame-000005.png", "a letter, not a frame");
    }

    void png(const std::string& name)
    {
        render::PixelBuffer pixels;
        pixels.allocate(32, 24);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{120});
        ASSERT_TRUE(render::writePng(m_dir.file(name), pixels));
    }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_dir.file(name), std::ios::binary) << text;
    }
    CliRun run(const std::vector<std::string>& args) { return runCliIn(m_dir.path(), args); }

    base::TempFolder m_dir;
};

enum class Said { Out, Err };

struct Case {
    std::vector<std::string> args;
    int status;
    Said where;
    std::string firstLine; // the start of the first line said there
};

void check(const Case& c, const CliRun& run)
{
    const std::string said = c.where == Said::Out ? (run.out.empty() ? std::string() : run.out[0]) : firstLine(run.err);
    EXPECT_EQ(run.status, c.status) << joined(c.args) << "\n" << run.err;
    EXPECT_EQ(said.substr(0, c.firstLine.size()), c.firstLine) << joined(c.args);
}

TEST_F(CommandLineTest, TheProgramAnswersHelpAndVersionAndRefusesUnknownWords)
{
    const Case cases[] = {
        {{}, 2, Said::Err, "usage: corvala-cli COMMAND"},
        {{"-h"}, 0, Said::Out, "usage: corvala-cli COMMAND"},
        {{"--help"}, 0, Said::Out, "usage: corvala-cli COMMAND"},
        {{"help"}, 0, Said::Out, "usage: corvala-cli COMMAND"},
        {{"help", "export"}, 0, Said::Out, "usage: corvala-cli export PICTURE|FOLDER... --out FILE"},
        {{"help", "exprot"}, 2, Said::Err, "corvala-cli: unknown command 'exprot'; did you mean 'export'?"},
        {{"--version"}, 0, Said::Out, "corvala-cli 0."},
        {{"--verbose"}, 2, Said::Err, "corvala-cli: unknown option --verbose"},
        {{"styls"}, 2, Said::Err, "corvala-cli: unknown command 'styls'; did you mean 'styles'?"},
        {{"export", "--sytle", "Morpher"},
         2,
         Said::Err,
         "corvala-cli export: unknown option --sytle; did you mean --style?"},
        {{"render", "a.png", "--quality", "2", "--out", "x"},
         2,
         Said::Err,
         "corvala-cli render: unknown option --quality; did you mean --picture-quality?"},
        {{"export", "a.png", "--out", "--force"}, 2, Said::Err, "corvala-cli export: --out needs a value (FILE)"},
        {{"export", "a.png", "--kind=zip", "--out=x.cvm"},
         2,
         Said::Err,
         "corvala-cli export: --kind zip: expected cvm, scr or exe"},
        {{"export", "--quiet=1"}, 2, Said::Err, "corvala-cli export: --quiet takes no value"},
        // "--" ends the options: what follows is a file, even "-h".
        {{"play-audio", "--", "-h"}, 4, Said::Err, "corvala-cli play-audio: no such file or folder: -h"},
        // Help wins wherever it stands, and writes nothing.
        {{"project-new", "a.png", "-h"}, 0, Said::Out, "usage: corvala-cli project-new"},
    };
    for (const Case& c : cases) {
        check(c, run(c.args));
    }
    EXPECT_FALSE(fs::exists(m_dir.file("-h")));
}

// Every command: -h and --help, a wrong option, a missing input; then the
// outputs: one that is an input, one of another kind, --force, one of the same
// kind.
TEST_F(CommandLineTest, EveryCommandFollowsTheSameConventions)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> missingInput = {
        {"export", {"a.png", "gone.jpg", "--out", "x.cvm"}},
        {"project-new", {"a.png", "gone.jpg", "--out", "x.cpj"}},
        {"project-info", {"gone.cpj"}},
        {"archive-info", {"gone.cvm"}},
        {"styles", {}},
        {"render", {"gone.jpg", "--out", "x"}},
        {"simulate", {"--pictures", "gone.txt"}},
        {"play-audio", {"gone.ogg"}},
    };
    for (const auto& [command, args] : missingInput) {
        SCOPED_TRACE(command);
        check({{command, "-h"}, 0, Said::Out, "usage: corvala-cli " + command}, run({command, "-h"}));
        check({{command, "--help"}, 0, Said::Out, "usage: corvala-cli " + command}, run({command, "--help"}));
        check({{command, "--bogus"}, 2, Said::Err, "corvala-cli " + command + ": unknown option --bogus"},
              run({command, "--bogus"}));
        if (!args.empty()) {
            std::vector<std::string> full{command};
            full.insert(full.end(), args.begin(), args.end());
            const CliRun missing = run(full);
            EXPECT_EQ(missing.status, 4) << joined(full);
            EXPECT_EQ(firstLine(missing.err).rfind("corvala-cli " + command + ": no such file", 0), 0u) << missing.err;
            EXPECT_NE(missing.err.find("gone."), std::string::npos) << missing.err;
        }
    }
    EXPECT_FALSE(fs::exists(m_dir.file("x.cvm")));
    EXPECT_FALSE(fs::exists(m_dir.file("x.cpj")));

    const std::string letter = readAll(m_dir.file("letter.jpg"));
    ASSERT_EQ(::mkfifo(m_dir.file("pipe.cpj").c_str(), 0600), 0);
    const std::string frame = "--stage=32x24";
    const Case outputs[] = {
        // An output that is an input, by whatever name: refused, --force or not.
        {{"export", "a.png", "b.png", "--out", "./b.png"},
         4,
         Said::Err,
         "corvala-cli export: ./b.png is also an input (b.png)"},
        {{"export", "a.png", "--out", "pics/../a.png", "--force"},
         4,
         Said::Err,
         "corvala-cli export: pics/../a.png is also an input"},
        {{"project-new", "a.png", "--out", "a.png", "--force"},
         4,
         Said::Err,
         "corvala-cli project-new: a.png is also an input (a.png)"},
        {{"render", "pics", "--out", "pics", frame, "--fps", "10", "--seconds", "1", "--every", "5", "--force"},
         4,
         Said::Err,
         "corvala-cli render: pics/frame-000005.png is also an input"},
        // An output that is no file at all: refused, --force or not, without blocking.
        {{"project-new", "a.png", "--out", "pipe.cpj", "--force"},
         4,
         Said::Err,
         "corvala-cli project-new: pipe.cpj is a pipe, socket or device, not a file"},
        {{"export", "a.png", "--out", "pipe.cpj"},
         4,
         Said::Err,
         "corvala-cli export: pipe.cpj is a pipe, socket or device, not a file"},
        // An output of another kind: refused without --force.
        {{"export", "a.png", "--out", "letter.jpg"},
         4,
         Said::Err,
         "corvala-cli export: letter.jpg exists and is not a show file"},
        {{"project-new", "a.png", "--out", "letter.cpj"},
         4,
         Said::Err,
         "corvala-cli project-new: letter.cpj exists and is not a project file"},
        {{"render", "a.png", "--out", "frames", frame, "--fps", "10", "--seconds", "1", "--every", "5"},
         4,
         Said::Err,
         "corvala-cli render: frames/frame-000005.png exists and is not a PNG picture"},
    };
    for (const Case& c : outputs) {
        check(c, run(c.args));
    }
    EXPECT_EQ(readAll(m_dir.file("letter.jpg")), letter);
    EXPECT_EQ(readAll(m_dir.file("letter.cpj")), "a letter, not a project");
    EXPECT_EQ(readAll(m_dir.file("frames/frame-000005.png")), "a letter, not a frame");

    // --force replaces them; a file of the same kind is replaced without it.
    const Case replaced[] = {
        {{"export", "a.png", "--out", "letter.jpg", "--force", "--quiet"}, 0, Said::Out, "Success\ta.png"},
        {{"export", "a.png", "--out", "letter.jpg", "--quiet"}, 0, Said::Out, "Success\ta.png"},
        {{"project-new", "a.png", "--out", "letter.cpj", "--force"}, 0, Said::Out, "wrote letter.cpj: 1 picture"},
        {{"project-new", "b.png", "--out", "letter.cpj"}, 0, Said::Out, "wrote letter.cpj: 1 picture"},
        {{"render", "a.png", "--out", "frames", frame, "--fps", "10", "--seconds", "1", "--every", "5", "--force",
          "--quiet"},
         0,
         Said::Out,
         "wrote 2 frames"},
        {{"render", "a.png", "--out", "frames", frame, "--fps", "10", "--seconds", "1", "--every", "5", "--quiet"},
         0,
         Said::Out,
         "wrote 2 frames"},
    };
    for (const Case& c : replaced) {
        check(c, run(c.args));
    }
    EXPECT_EQ(run({"archive-info", "letter.jpg"}).status, 0);
    EXPECT_EQ(run({"project-info", "letter.cpj"}).status, 0);
}

// Honest outcomes: nothing to show is refused unless asked for, options that
// cannot apply to a project are refused and those that can apply are applied,
// and a file that is no Corvala file says so.
TEST_F(CommandLineTest, OutcomesSayWhatHappened)
{
    fs::create_directories(m_dir.file("empty"));
    ASSERT_EQ(run({"project-new", "a.png", "--out", "p.cpj"}).status, 0);
    const Case cases[] = {
        {{"export", "--out", "none.cvm"}, 2, Said::Err, "corvala-cli export: no pictures to show (--allow-empty"},
        {{"export", "empty", "--out", "none.cvm"}, 2, Said::Err, "corvala-cli export: no pictures to show"},
        {{"project-new", "empty", "--out", "none.cpj"}, 2, Said::Err, "corvala-cli project-new: no pictures to show"},
        {{"export", "p.cpj", "--recursive", "--out", "p.cvm"},
         2,
         Said::Err,
         "corvala-cli export: --recursive applies to folders, not to a project"},
        {{"export", "p.cpj", "--audio1", "a.png", "--out", "p.cvm"},
         2,
         Said::Err,
         "corvala-cli export: --audio1 and --audio2 do not apply to a project"},
        {{"export", "p.cpj", "b.png", "--out", "p.cvm"},
         2,
         Said::Err,
         "corvala-cli export: p.cpj: a project is exported on its own"},
        {{"export", "letter.cpj", "--out", "p.cvm"},
         3,
         Said::Err,
         "corvala-cli export: letter.cpj is not a Corvala project file"},
        {{"project-info", "letter.cpj"}, 3, Said::Err, "corvala-cli project-info: letter.cpj is not a Corvala project"},
        {{"archive-info", "a.png"}, 3, Said::Err, "corvala-cli archive-info: a.png is not a show archive"},
        {{"export", "a.png", "--style", "Pulsr", "--out", "p.cvm"},
         2,
         Said::Err,
         "corvala-cli export: no style named 'Pulsr'; did you mean 'Pulsar'?"},
        {{"export", "a.png", "--style", "letter.jpg", "--out", "p.cvm"},
         3,
         Said::Err,
         "corvala-cli export: cannot use the style file letter.jpg"},
        {{"play-audio", "a.png"}, 4, Said::Err, "corvala audio: cannot play"},
        {{"project-new", "a.png", "letter.jpg", "--out", "q.cpj"},
         1,
         Said::Err,
         "corvala-cli project-new: left out letter.jpg"},
        {{"export", "--allow-empty", "--out", "none.cvm", "--quiet"}, 0, Said::Out, "none.cvm built successfully!"},
    };
    for (const Case& c : cases) {
        check(c, run(c.args));
    }
    EXPECT_FALSE(fs::exists(m_dir.file("p.cvm")));

    // Style and frame rate given with a project override the project's.
    const CliRun exported = run({"export", "p.cpj", "--style", "Pulsar", "--fps", "25", "--out", "p.cvm", "--quiet"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const CliRun info = run({"archive-info", "p.cvm"});
    EXPECT_NE(std::find(info.out.begin(), info.out.end(), "style: Pulsar"), info.out.end());
    EXPECT_TRUE(std::any_of(info.out.begin(), info.out.end(),
                            [](const std::string& l) { return l.rfind("show: 25 frames per second,", 0) == 0; }));
}

// The older form of project-new, the project file first, still works and says
// how to write it from now on; without a project file first, nothing is written.
TEST_F(CommandLineTest, ProjectNewKeepsItsOlderFormAndNeverTakesAPictureForTheOutput)
{
    const std::string picture = readAll(m_dir.file("a.png"));
    const CliRun photo = run({"project-new", "a.png", "a.png"});
    EXPECT_EQ(photo.status, 2);
    EXPECT_EQ(firstLine(photo.err), "corvala-cli project-new: --out FILE.cpj is needed");
    EXPECT_EQ(readAll(m_dir.file("a.png")), picture);

    const CliRun old = run({"project-new", "old.cpj", "a.png", "b.png"});
    EXPECT_EQ(old.status, 0) << old.err;
    EXPECT_NE(old.err.find("say --out old.cpj from now on"), std::string::npos) << old.err;
    EXPECT_EQ(run({"project-info", "old.cpj"}).out.at(0), "pictures 2");
}

TEST_F(CommandLineTest, ProgressGoesToStandardErrorUnlessQuiet)
{
    const CliRun exported = run({"export", "a.png", "b.png", "--out", "show.cvm"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Not a terminal: a line whenever another tenth is done, the last at 100 %.
    EXPECT_NE(exported.err.find("export: 50% (1 of 2 items"), std::string::npos) << exported.err;
    EXPECT_NE(exported.err.find("export: 100% (2 of 2 items"), std::string::npos) << exported.err;
    EXPECT_EQ(exported.err.find('\r'), std::string::npos);
    EXPECT_EQ(exported.out.front(), "Success\ta.png\ta.png");

    const CliRun rendered =
        run({"render", "a.png", "--stage", "32x24", "--fps", "10", "--seconds", "1", "--out", "frames-new"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_NE(rendered.err.find("render: 10% (1 of 10 frames"), std::string::npos) << rendered.err;
    EXPECT_NE(rendered.err.find("render: 100% (10 of 10 frames"), std::string::npos) << rendered.err;

    const CliRun quiet = run({"export", "a.png", "b.png", "--out", "show.cvm", "--quiet"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
}

} // namespace
} // namespace corvala::cli
