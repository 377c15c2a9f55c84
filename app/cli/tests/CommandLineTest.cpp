// The conventions every command shares, tried as a user would: help in every
// spelling, wrong options, missing inputs, outputs that are inputs or files of
// another kind, and --force; the exit status and the first line said for each.

#include "base/TempFolder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PngWriter.h"
#include "tools/testing/CliRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvala::cli {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file gives an empty string, which the later comparisons
// treat as a mismatch.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Used only in failure messages: each argument is followed by a space, so the text ends in one.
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
    // Runs before each test with a fresh temporary folder: the settings and data variables point
    // inside it so no run touches the user's own, and the audio sink variable is set to fakesink.
    void SetUp() override
    {
        // An empty path means the temporary folder could not be made, and every file below would
        // land in the wrong place.
        ASSERT_FALSE(m_dir.path().empty());
        ::setenv("XDG_CONFIG_HOME", m_dir.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", m_dir.file("data").c_str(), 1);
        ::setenv("CORVALA_AUDIO_SINK", "fakesink", 1);
        // frames/ and pics/ each get a file named frame-000005.png: a real PNG in pics and a text
        // letter in frames, so render's output checks can tell an input from a foreign file.
        fs::create_directories(m_dir.file("frames"));
        fs::create_directories(m_dir.file("pics"));
        png("a.png");
        png("b.png");
        png("pics/frame-000005.png");
        // Text files under picture, project and frame names, so that a file's content, not its
        // extension, has to decide its kind.
        write("letter.jpg", "a letter, not a picture");
        write("letter.cpj", "a letter, not a project");
        write("frames/frame-000005.png", "a letter, not a frame");
    }

    // Writes a 32x24 picture with every RGBA byte set to 120; an ASSERT inside this helper returns
    // only from the helper, so SetUp goes on after a failed write.
    void png(const std::string& name)
    {
        render::PixelBuffer pixels;
        pixels.allocate(32, 24);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{120});
        ASSERT_TRUE(render::writePng(m_dir.file(name), pixels));
    }
    void write(const std::string& name, const std::string& text)
    {
        // The temporary stream is flushed and closed at the end of this statement, before any
        // command runs.
        std::ofstream(m_dir.file(name), std::ios::binary) << text;
    }
    // Each command runs with the temporary folder as its working directory, so relative paths in
    // args resolve inside it.
    CliRun run(const std::vector<std::string>& args) { return runCliIn(m_dir.path(), args); }

    base::TempFolder m_dir;
};

// Which stream a Case reads its first line from.
enum class Said { Out, Err };

struct Case {
    std::vector<std::string> args;
    int status;
    Said where;
    std::string firstLine; // the start of the first line said there
};

// For Out, the check uses the first captured output line, or an empty string if nothing was
// printed; for Err, it uses firstLine of the error text. Only a prefix is compared, so the
// expected text may stop before file names or details.
void check(const Case& c, const CliRun& run)
{
    const std::string said = c.where == Said::Out ? (run.out.empty() ? std::string() : run.out[0]) : firstLine(run.err);
    EXPECT_EQ(run.status, c.status) << joined(c.args) << "\n" << run.err;
    // substr clamps to the line's length, so a line shorter than the expected text fails the
    // comparison instead of throwing.
    EXPECT_EQ(said.substr(0, c.firstLine.size()), c.firstLine) << joined(c.args);
}

TEST_F(CommandLineTest, TheProgramAnswersHelpAndVersionAndRefusesUnknownWords)
{
    // The statuses expected below are 0 for help and version, 2 for misuse of the command line,
    // and 4 for a file that does not exist.
    const Case cases[] = {
        {{}, 2, Said::Err, "usage: corvala-cli COMMAND"},
        {{"-h"}, 0, Said::Out, "usage: corvala-cli COMMAND"},
        {{"--help"}, 0, Said::Out, "usage: corvala-cli COMMAND"},
        {{"help"}, 0, Said::Out, "usage: corvala-cli COMMAND"},
        {{"help", "export"}, 0, Said::Out, "usage: corvala-cli export PICTURE|FOLDER... --out FILE"},
        {{"help", "exprot"}, 2, Said::Err, "corvala-cli: unknown command 'exprot'; did you mean 'export'?"},
        {{"--version"}, 0, Said::Out, "corvala-cli (Corvala!) 0."},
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
         "corvala-cli export: --kind zip: expected cvm, scr, run or exe"},
        {{"export", "--quiet=1"}, 2, Said::Err, "corvala-cli export: --quiet takes no value"},
        // "--" ends the options: what follows is a file, even "-h".
        {{"play-audio", "--", "-h"}, 4, Said::Err, "corvala-cli play-audio: no such file or folder: -h"},
        // Help wins wherever it stands, and writes nothing.
        {{"project-new", "a.png", "-h"}, 0, Said::Out, "usage: corvala-cli project-new"},
    };
    for (const Case& c : cases) {
        check(c, run(c.args));
    }
    // Neither -h, whether after "--" or after a picture, may have been taken as a file to write.
    EXPECT_FALSE(fs::exists(m_dir.file("-h")));
}

// Every command: -h and --help, a wrong option, a missing input; then the
// outputs: one that is an input, one of another kind, --force, one of the same
// kind.
TEST_F(CommandLineTest, EveryCommandFollowsTheSameConventions)
{
    // One call per command that names an input which is not there; styles takes no such input, so
    // it gets only the help and option checks.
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
        // Both spellings of help print the command's own usage to standard output and succeed.
        check({{command, "-h"}, 0, Said::Out, "usage: corvala-cli " + command}, run({command, "-h"}));
        check({{command, "--help"}, 0, Said::Out, "usage: corvala-cli " + command}, run({command, "--help"}));
        check({{command, "--bogus"}, 2, Said::Err, "corvala-cli " + command + ": unknown option --bogus"},
              run({command, "--bogus"}));
        if (!args.empty()) {
            std::vector<std::string> full{command};
            // The command comes first, then its arguments. Where a command takes several inputs,
            // the missing one follows a real picture, so one good input cannot hide a missing one.
            full.insert(full.end(), args.begin(), args.end());
            const CliRun missing = run(full);
            EXPECT_EQ(missing.status, 4) << joined(full);
            // rfind at position 0 is a prefix test: the message must start with the program and
            // command name.
            EXPECT_EQ(firstLine(missing.err).rfind("corvala-cli " + command + ": ", 0), 0u) << missing.err;
            EXPECT_NE(firstLine(missing.err).find("no such file"), std::string::npos) << missing.err;
            // The whole error text must name the missing file, one of the gone.* names.
            EXPECT_NE(missing.err.find("gone."), std::string::npos) << missing.err;
        }
    }
    // The runs with a missing input must fail before writing their outputs.
    EXPECT_FALSE(fs::exists(m_dir.file("x.cvm")));
    EXPECT_FALSE(fs::exists(m_dir.file("x.cpj")));

    write("letter.scr", "a letter, not a show");
    // Named pipes under show and project names: opening one to write would block with no reader,
    // so these cases also check that the commands do not open it.
    ASSERT_EQ(::mkfifo(m_dir.file("pipe.cpj").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(m_dir.file("pipe.cvm").c_str(), 0600), 0);
    // Inputs under names of the outputs' kinds.
    fs::create_symlink("b.png", m_dir.file("b.cvm"));
    // Symbolic links under output extensions that lead to pictures given as inputs, so the check
    // must follow the link rather than compare names.
    fs::create_symlink("a.png", m_dir.file("a.scr"));
    fs::create_symlink("a.png", m_dir.file("a.cpj"));
    // A 32x24 stage matches the test pictures; with 10 fps for 1 s and --every 5, render writes
    // two frames, which the replaced cases below expect.
    const std::string frame = "--stage=32x24";
    // Each of these cases is refused with status 4, and the foreign files keep their contents, as
    // checked after the loop.
    const Case outputs[] = {
        // An output that is an input, by whatever name: refused, --force or not.
        {{"export", "a.png", "b.png", "--out", "./b.cvm"},
         4,
         Said::Err,
         "corvala-cli export: ./b.cvm: also an input (b.png)"},
        {{"export", "a.png", "--out", "pics/../a.scr", "--force"},
         4,
         Said::Err,
         "corvala-cli export: pics/../a.scr: also an input"},
        {{"project-new", "a.png", "--out", "a.cpj", "--force"},
         4,
         Said::Err,
         "corvala-cli project-new: a.cpj: also an input (a.png)"},
        {{"render", "pics", "--out", "pics", frame, "--fps", "10", "--seconds", "1", "--every", "5", "--force"},
         4,
         Said::Err,
         "corvala-cli render: pics/frame-000005.png: also an input"},
        // An output that is no file at all: refused, --force or not, without blocking.
        {{"project-new", "a.png", "--out", "pipe.cpj", "--force"},
         4,
         Said::Err,
         "corvala-cli project-new: pipe.cpj: a pipe, socket or device, not a file"},
        {{"export", "a.png", "--out", "pipe.cvm"},
         4,
         Said::Err,
         "corvala-cli export: pipe.cvm: a pipe, socket or device, not a file"},
        // An output of another kind: refused without --force.
        {{"export", "a.png", "--out", "letter.scr"},
         4,
         Said::Err,
         "corvala-cli export: letter.scr: exists and is not a show file"},
        {{"project-new", "a.png", "--out", "letter.cpj"},
         4,
         Said::Err,
         "corvala-cli project-new: letter.cpj: exists and is not a project file"},
        {{"render", "a.png", "--out", "frames", frame, "--fps", "10", "--seconds", "1", "--every", "5"},
         4,
         Said::Err,
         "corvala-cli render: frames/frame-000005.png: exists and is not a PNG picture"},
    };
    for (const Case& c : outputs) {
        check(c, run(c.args));
    }
    // The refused runs left each foreign file byte for byte as it was.
    EXPECT_EQ(readAll(m_dir.file("letter.scr")), "a letter, not a show");
    EXPECT_EQ(readAll(m_dir.file("letter.cpj")), "a letter, not a project");
    EXPECT_EQ(readAll(m_dir.file("frames/frame-000005.png")), "a letter, not a frame");

    // --force replaces them; a file of the same kind is replaced without it.
    const Case replaced[] = {
        {{"export", "a.png", "--out", "letter.scr", "--force", "--quiet"}, 0, Said::Out, "Success\ta.png"},
        {{"export", "a.png", "--out", "letter.scr", "--quiet"}, 0, Said::Out, "Success\ta.png"},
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
    // In each pair, the first run replaces a foreign file with --force; the second then finds a
    // file of its own kind and replaces it without --force.
    for (const Case& c : replaced) {
        check(c, run(c.args));
    }
    // After the replacements, the two files read as a show archive and a project.
    EXPECT_EQ(run({"archive-info", "letter.scr"}).status, 0);
    EXPECT_EQ(run({"project-info", "letter.cpj"}).status, 0);
}

// Honest outcomes: nothing to show is refused unless asked for, options that
// cannot apply to a project are refused and those that can apply are applied,
// and a file that is no Corvala file says so.
TEST_F(CommandLineTest, OutcomesSayWhatHappened)
{
    // An existing but empty folder, for the cases that find no pictures, as against giving none.
    fs::create_directories(m_dir.file("empty"));
    // A real project, p.cpj, for the cases that pair a project with options or inputs it cannot
    // take.
    ASSERT_EQ(run({"project-new", "a.png", "--out", "p.cpj"}).status, 0);
    // Statuses here: 2 for a command-line mistake, 3 for a file not in the expected format, 4 for
    // nothing found or nothing playable, and 1 when an input was left out while another was given.
    const Case cases[] = {
        {{"export", "--out", "none.cvm"}, 2, Said::Err, "corvala-cli export: no pictures given (--allow-empty"},
        {{"export", "empty", "--out", "none.cvm"}, 4, Said::Err, "corvala-cli export: no pictures found"},
        {{"project-new", "empty", "--out", "none.cpj"},
         4,
         Said::Err,
         "corvala-cli project-new: none of the inputs holds a picture"},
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
         "corvala-cli export: p.cpj: a project is shown on its own"},
        {{"export", "letter.cpj", "--out", "p.cvm"},
         3,
         Said::Err,
         "corvala-cli export: letter.cpj: not a Corvala project file"},
        {{"project-info", "letter.cpj"}, 3, Said::Err, "corvala-cli project-info: letter.cpj: not a Corvala project"},
        {{"archive-info", "a.png"}, 3, Said::Err, "corvala-cli archive-info: a.png: not a show archive"},
        {{"export", "a.png", "--style", "Pulsr", "--out", "p.cvm"},
         2,
         Said::Err,
         "corvala-cli export: no style named 'Pulsr'; did you mean 'Pulsar'?"},
        {{"export", "a.png", "--style", "letter.jpg", "--out", "p.cvm"},
         3,
         Said::Err,
         "corvala-cli export: letter.jpg: not a style file Corvala can use"},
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
    // None of the refused export cases created p.cvm.
    EXPECT_FALSE(fs::exists(m_dir.file("p.cvm")));

    // Style and frame rate given with a project override the project's.
    const CliRun exported = run({"export", "p.cpj", "--style", "Pulsar", "--fps", "25", "--out", "p.cvm", "--quiet"});
    // archive-info's lines are searched: "style: Pulsar" as an exact line, and the frame rate as
    // the start of a line.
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
    // The picture's bytes before the run, to show afterwards that the second a.png was not written
    // over.
    const std::string picture = readAll(m_dir.file("a.png"));
    // With a picture first, the older form does not apply: the run asks for --out with status 2,
    // and a.png is left as it was.
    const CliRun photo = run({"project-new", "a.png", "a.png"});
    EXPECT_EQ(photo.status, 2);
    EXPECT_EQ(firstLine(photo.err), "corvala-cli project-new: --out FILE.cpj is needed");
    EXPECT_EQ(readAll(m_dir.file("a.png")), picture);

    // The older form: the first argument becomes the project and the rest its pictures, and a hint
    // on standard error gives the newer spelling.
    const CliRun old = run({"project-new", "old.cpj", "a.png", "b.png"});
    EXPECT_EQ(old.status, 0) << old.err;
    EXPECT_NE(old.err.find("say --out old.cpj from now on"), std::string::npos) << old.err;
    // project-info's first line counts the pictures, here both a.png and b.png.
    EXPECT_EQ(run({"project-info", "old.cpj"}).out.at(0), "pictures 2");
}

TEST_F(CommandLineTest, ProgressGoesToStandardErrorUnlessQuiet)
{
    // Output is captured, not shown on a terminal, so progress is written as plain lines.
    const CliRun exported = run({"export", "a.png", "b.png", "--out", "show.cvm"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Not a terminal: a line whenever another tenth is done, the last at 100 %.
    EXPECT_NE(exported.err.find("export: 50% (1 of 2 items"), std::string::npos) << exported.err;
    EXPECT_NE(exported.err.find("export: 100% (2 of 2 items"), std::string::npos) << exported.err;
    // No carriage return: the redrawn bar is not used when writing to a pipe.
    EXPECT_EQ(exported.err.find('\r'), std::string::npos);
    // Standard output still carries the result line, kept apart from the progress on standard
    // error.
    EXPECT_EQ(exported.out.front(), "Success\ta.png\ta.png");

    // 10 fps for 1 s gives 10 frames, so each frame is a tenth and gets its own line, from 10% to
    // 100%.
    const CliRun rendered =
        run({"render", "a.png", "--stage", "32x24", "--fps", "10", "--seconds", "1", "--out", "frames-new"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_NE(rendered.err.find("render: 10% (1 of 10 frames"), std::string::npos) << rendered.err;
    EXPECT_NE(rendered.err.find("render: 100% (10 of 10 frames"), std::string::npos) << rendered.err;

    const CliRun quiet = run({"export", "a.png", "b.png", "--out", "show.cvm", "--quiet"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    // --quiet leaves standard error empty on success.
    EXPECT_EQ(quiet.err, "");
}

// One status for each fault, whichever command meets it: nothing given is a
// usage error, inputs that hold nothing readable and outputs that cannot be
// written are failures, an output named as another kind of file is a usage
// error; nothing is written in any of these.
TEST_F(CommandLineTest, ExitStatusesByFault)
{
    // A folder with no pictures in it.
    fs::create_directories(m_dir.file("empty"));
    // An empty picture list for simulate: given, but holding no sizes.
    write("sizes.txt", "");
    const std::string frame = "--stage=32x24";
    // Status 2 when nothing is given or an output is named as another kind of file, and 4 when
    // inputs hold nothing readable or an output cannot be written; no run in this list may create
    // a file.
    const Case cases[] = {
        // Nothing given.
        {{"export", "--out", "x.cvm"}, 2, Said::Err, "corvala-cli export: no pictures given"},
        {{"render", "--out", "x"}, 2, Said::Err, "corvala-cli render: no pictures given"},
        {{"project-new", "--out", "x.cpj"}, 2, Said::Err, "corvala-cli project-new: no pictures given"},
        {{"simulate", "--frames", "1"}, 2, Said::Err, "corvala-cli simulate: no pictures given"},
        // Inputs given, none of them readable.
        {{"export", "letter.jpg", "--out", "x.cvm", "--quiet"},
         4,
         Said::Err,
         "corvala-cli export: left out letter.jpg: not a picture"},
        {{"export", "empty", "--out", "x.cvm"}, 4, Said::Err, "corvala-cli export: no pictures found"},
        {{"render", "letter.jpg", "--out", "x", frame}, 4, Said::Err, "corvala-cli render: left out letter.jpg"},
        {{"project-new", "letter.jpg", "--out", "x.cpj"}, 4, Said::Err, "corvala-cli project-new: left out letter.jpg"},
        {{"project-new", "empty", "--out", "x.cpj"}, 4, Said::Err, "corvala-cli project-new: none of the inputs"},
        {{"simulate", "--pictures", "sizes.txt", "--frames", "1"},
         4,
         Said::Err,
         "corvala-cli simulate: the picture lists given hold no picture size"},
        // An output named as another kind of file.
        {{"render", "a.png", "--out", "x.mov"}, 2, Said::Err, "corvala-cli render: x.mov: a kind of video"},
        {{"render", "a.png", "--out", "x.cvm"}, 2, Said::Err, "corvala-cli render: x.cvm: a show file's extension"},
        {{"export", "a.png", "--out", "x.mp4"},
         2,
         Said::Err,
         "corvala-cli export: x.mp4: a video's extension: 'corvala-cli render ... --out FILE.mp4' writes one"},
        {{"export", "a.png", "--kind", "scr", "--out", "x.jpg"},
         2,
         Said::Err,
         "corvala-cli export: x.jpg: a picture's extension"},
        {{"export", "a.png", "--kind", "scr", "--out", "x.cvm"},
         2,
         Said::Err,
         "corvala-cli export: x.cvm: .cvm is the extension of --kind cvm, not of --kind scr"},
        {{"project-new", "a.png", "--out", "x.cvm"},
         2,
         Said::Err,
         "corvala-cli project-new: x.cvm: a show file's extension: 'corvala-cli export --kind cvm' writes one"},
        // An output that cannot be written: one message, with the system's reason.
        {{"export", "a.png", "--out", "nowhere/x.cvm"},
         4,
         Said::Err,
         "corvala-cli export: nowhere/x.cvm: cannot be written: No such file or directory"},
        {{"project-new", "a.png", "--out", "nowhere/x.cpj"},
         4,
         Said::Err,
         "corvala-cli project-new: nowhere/x.cpj: cannot be written: No such file or directory"},
        {{"render", "a.png", "--out", "nowhere/x.webm", frame, "--seconds", "1"},
         4,
         Said::Err,
         "corvala-cli render: nowhere/x.webm: cannot be written: No such file or directory"},
        {{"render", "a.png", "--out", "letter.jpg/x", frame, "--seconds", "1"},
         4,
         Said::Err,
         "corvala-cli render: letter.jpg/x: cannot be written: Not a directory"},
    };
    for (const Case& c : cases) {
        check(c, run(c.args));
    }
    // Every output name used above, including the folder that never existed, must still be absent.
    for (const char* name : {"x.cvm", "x.cpj", "x", "x.mov", "x.mp4", "x.jpg", "x.scr", "nowhere"}) {
        EXPECT_FALSE(fs::exists(m_dir.file(name))) << name;
    }

    // What a command prints is its result: a full disk under standard output is
    // a failure, not a success that printed nothing.
    for (const char* args : {"styles", "--version", "help export"}) {
        // Runs through the shell so that standard output can be /dev/full, where every write fails
        // for lack of space; standard error goes to a file to be read back.
        const std::string command = "cd " + quote(m_dir.path()) + " && " + quote(CORVALA_CLI_PATH) + " " + args +
                                    " >/dev/full 2>" + quote(m_dir.file("full.txt"));
        const int status = std::system(command.c_str());
        // WIFEXITED is false when the shell or the program was ended by a signal.
        ASSERT_TRUE(WIFEXITED(status)) << args;
        // The status is 4 even though these commands only print: the failed write to standard
        // output decides.
        EXPECT_EQ(WEXITSTATUS(status), 4) << args;
        EXPECT_EQ(firstLine(readAll(m_dir.file("full.txt"))),
                  "corvala-cli: standard output: cannot be written: No space left on device")
            << args;
    }
}

// Commands that only read leave the user's settings and folders as they were:
// no settings file written, no styles folder made.
TEST_F(CommandLineTest, ReadingCommandsLeaveTheUsersSettingsAlone)
{
    // The project and archive are made while the settings and data folders exist; both folders are
    // then removed, so a reading command that creates either one again is caught.
    ASSERT_EQ(run({"project-new", "a.png", "--out", "p.cpj"}).status, 0);
    ASSERT_EQ(run({"export", "a.png", "--out", "p.cvm", "--quiet"}).status, 0);
    fs::remove_all(m_dir.file("config"));
    fs::remove_all(m_dir.file("data"));
    const std::vector<std::vector<std::string>> reading = {
        {"project-info", "p.cpj"},
        {"project-info", "p.cpj", "--json"},
        {"export", "p.cpj", "--out", "q.cvm", "--quiet"},
        {"render", "p.cpj", "--out", "q", "--stage", "32x24", "--seconds", "0.2", "--quiet"},
        {"archive-info", "p.cvm"},
        {"styles"},
        {"styles", "--json"},
    };
    // Each command is checked on its own, so the message names the command that made a folder.
    for (const auto& args : reading) {
        const CliRun read = run(args);
        EXPECT_EQ(read.status, 0) << joined(args) << read.err;
        EXPECT_FALSE(fs::exists(m_dir.file("config"))) << joined(args);
        EXPECT_FALSE(fs::exists(m_dir.file("data"))) << joined(args);
    }
}

// The same conventions in every command: --quiet, help that ends with an
// example, values read the same way, and words that say what to do instead.
TEST_F(CommandLineTest, EveryCommandTakesTheSameRules)
{
    // The help of every command needs at least three lines, an "example:" line, an example command
    // as its very last line, and a --quiet option line.
    for (const char* command :
         {"export", "project-new", "project-info", "archive-info", "styles", "render", "simulate", "play-audio"}) {
        const CliRun help = run({command, "--help"});
        ASSERT_GE(help.out.size(), 3u) << command;
        EXPECT_NE(std::find(help.out.begin(), help.out.end(), "example:"), help.out.end()) << command;
        // The last line must start with two spaces and the program name, which is the example
        // itself.
        EXPECT_EQ(help.out.back().rfind("  corvala-cli ", 0), 0u) << command << ": " << help.out.back();
        EXPECT_TRUE(std::any_of(help.out.begin(), help.out.end(), [](const std::string& l) {
            return l.rfind("  --quiet", 0) == 0;
        })) << command;
    }
    // A copy of a.png whose name starts with a dash, to see it refused as an option with a hint
    // for naming it.
    write("-x.png", readAll(m_dir.file("a.png")));
    // Values must be written exactly: a colour with '#' is refused with its corrected spelling,
    // and other malformed colours and out-of-range numbers are refused with status 2.
    const Case cases[] = {
        {{"styles", "--quiet"}, 0, Said::Out, "Slide Show\tbuilt-in\t"},
        {{"export", "--help=yes"}, 2, Said::Err, "corvala-cli export: --help takes no value"},
        {{"export", "-x.png", "--out", "x.cvm"},
         2,
         Said::Err,
         "corvala-cli export: unknown option -x.png; to name the file -x.png, write ./-x.png or put it after --"},
        {{"export", "a.png", "--background-color", "#ff8000", "--out", "x.cvm"},
         2,
         Said::Err,
         "corvala-cli export: --background-color #ff8000: write the colour as RRGGBB, without the '#' (ff8000)"},
        {{"export", "a.png", "--background-color", "-00001", "--out", "x.cvm"},
         2,
         Said::Err,
         "corvala-cli export: --background-color -00001: expected RRGGBB"},
        {{"play-audio", "a.png", "--repeat", "2"}, 2, Said::Err, "corvala-cli play-audio: --repeat 2: expected"},
        {{"play-audio", "a.png", "--seconds", "0"}, 2, Said::Err, "corvala-cli play-audio: --seconds 0: expected"},
        {{"--version"}, 0, Said::Out, "corvala-cli (Corvala!) "},
    };
    for (const Case& c : cases) {
        check(c, run(c.args));
    }
    const CliRun version = run({"--version"});
    // --version prints exactly three lines, the third starting with the licence.
    ASSERT_EQ(version.out.size(), 3u);
    EXPECT_EQ(version.out[2].rfind("Licence: ", 0), 0u);

    // An unknown style's message lists the styles as a sentence.
    const CliRun style = run({"export", "a.png", "--style", "NoSuch", "--out", "x.cvm"});
    EXPECT_EQ(style.status, 2);
    // Only the sentence's shape is checked: styles quoted and separated by commas, the last two
    // joined by " and ", and a full stop at the end.
    const std::string said = firstLine(style.err);
    EXPECT_NE(said.find("no style named 'NoSuch'. The styles are"), std::string::npos) << said;
    EXPECT_NE(said.find(": 'Slide Show', 'Pulsar', "), std::string::npos) << said;
    EXPECT_NE(said.find(" and '"), std::string::npos) << said;
    EXPECT_EQ(said.back(), '.') << said;
    // No archive is written for an unknown style.
    EXPECT_FALSE(fs::exists(m_dir.file("x.cvm")));
}

// A folder given to project-new brings the files that are pictures by their
// content, in the order people count; anything else is named and left out.
TEST_F(CommandLineTest, ProjectNewTakesAFoldersPicturesInNaturalOrder)
{
    fs::create_directories(m_dir.file("order"));
    // Sorting these names by bytes would give p1, p10, p2; in natural order they are p1, p2, p10.
    for (const char* name : {"p10.png", "p2.png", "p1.png"}) {
        png(std::string("order/") + name);
    }
    // A .png name that holds text: it is judged by its content, left out, and the run ends with
    // status 1 while the rest are kept.
    write("order/notes.png", "a letter named like a picture");
    const CliRun made = run({"project-new", "order", "--out", "o.cpj"});
    EXPECT_EQ(made.status, 1) << made.err;
    EXPECT_NE(made.err.find("left out order/notes.png: not a picture"), std::string::npos) << made.err;
    const CliRun info = run({"project-info", "o.cpj"});
    ASSERT_GE(info.out.size(), 4u) << info.err;
    EXPECT_EQ(info.out[0], "pictures 3");
    // Each listed path is the folder's normalised path plus the file name, indented by two spaces.
    const std::string folder = fs::path(m_dir.file("order")).lexically_normal().string();
    EXPECT_EQ(info.out[1], "  " + folder + "/p1.png");
    EXPECT_EQ(info.out[2], "  " + folder + "/p2.png");
    EXPECT_EQ(info.out[3], "  " + folder + "/p10.png");
}

} // namespace
} // namespace corvala::cli
