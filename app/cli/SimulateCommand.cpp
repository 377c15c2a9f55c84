// simulate: picture sizes and a style in, one JSON line per stage frame out.
//
// The stage is laid out as a player lays it out, every picture becomes an actor of
// the given size, the compiler runs to completion, and then the stage is stepped
// frame by frame. The first line describes the stage and the actors; every later
// line lists the actors on stage in drawing order, head first.

#include "app/cli/SimulateCommand.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/cli/ShowOptions.h"
#include "app/cli/ShownText.h"
#include "base/InputFile.h"
#include "engine/compiler/ListShowCompiler.h"
#include "engine/compiler/StageSetup.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace corvala::cli {

namespace {

// Both --picture and list lines are checked against this limit through parseSize; the --picture
// error message gives the accepted range as 1 to this value.
constexpr int maxPictureSide = 65535;
// Upper bound for --frames; the frame loop in run counts an int up to this value, so the counter
// cannot overflow.
constexpr int maxFrames = 100000000;
// A list of a million pictures is far more than a show holds; anything larger is
// no list.
constexpr std::uint64_t maxPictureListBytes = 16u << 20;

// A --picture, or a --pictures file read when the command runs; kept in the order
// given.
struct PictureSource {
    // Only meaningful when list is empty.
    compiler::ListShowCompiler::Picture picture;
    // Path of a --pictures file; run treats an empty path as meaning that picture holds the size.
    std::string list;
};

// Option parsing fills sources; run expands them into pictures, keeping the given order, before
// anything is compiled.
struct SimulateSettings {
    std::vector<PictureSource> sources;
    std::vector<compiler::ListShowCompiler::Picture> pictures;
    ShowOptions show;
    // With the default of 0, only the header line is printed.
    int frames = 0;
};

// Pictures from a file, one WxH a line; the error names the file.
base::Result<void> readPictureList(const std::string& path, SimulateSettings& settings)
{
    // Checked before reading, so a folder, pipe or device gets its own named error instead of a
    // read failure.
    if (auto readable = requireReadableFile(path); !readable) {
        return readable;
    }
    const auto read = base::readWholeFile(path, maxPictureListBytes);
    if (!read) {
        return failure(ExitStatus::Failed, read.error().describe());
    }
    std::istringstream in(std::string(read.value().begin(), read.value().end()));
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A CRLF list still parses: "640x480\r" becomes "640x480". Blank lines, including a lone
        // "\r", are skipped but still counted, so reported line numbers match the file.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const auto size = CommandOptions::parseSize(line, maxPictureSide);
        if (!size) {
            return failureAt(ExitStatus::Usage, path, "line " + std::to_string(lineNumber) + " is not WxH");
        }
        // Appended straight into settings.pictures, so a list's entries land between the --picture
        // sizes given before and after it.
        settings.pictures.push_back({size->first, size->second, ""});
    }
    return {};
}

// The lambdas keep a reference to s, so the settings must outlive option parsing; SimulateCommand
// holds them as a member.
void addSimulateOptions(CommandOptions& options, SimulateSettings& s)
{
    options.add("--picture", "WxH", "a picture of this size (repeatable)", [&s](const std::string& v, std::string& e) {
        const auto size = CommandOptions::parseSize(v, maxPictureSide);
        if (!size) {
            e = "expected WxH with sides from 1 to " + std::to_string(maxPictureSide);
            return false;
        }
        s.sources.push_back({{size->first, size->second, ""}, {}});
        return true;
    });
    options.add("--pictures", "FILE", "pictures from a file, one WxH a line", [&s](const std::string& v, std::string&) {
        // Only the path is recorded; the file is read in run, where its pictures take this
        // option's place in the order.
        s.sources.push_back({{}, v});
        return true;
    });
    s.show.addTo(options, "stage size (default: this display's, else 1920x1080)");
    s.show.addSeedTo(options);
    options.add("--frames", "N", "stage frames to run", CommandOptions::intInRange(s.frames, 0, maxFrames));
}

// JSON lines are built in one buffer and written in large pieces.
class JsonLines {
public:
    // The destructor writes out whatever is still buffered, so the last lines reach stdout when
    // run's JsonLines goes out of scope.
    ~JsonLines() { flush(); }
    JsonLines& raw(const char* text)
    {
        m_buffer += text;
        return *this;
    }
    JsonLines& integer(long long value)
    {
        m_buffer += std::to_string(value);
        return *this;
    }
    JsonLines& real(float value)
    {
        char text[32];
        // Nine significant digits are enough for a float to round-trip; for example, 0.1f prints
        // as 0.100000001.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        m_buffer += text;
        return *this;
    }
    void endLine()
    {
        m_buffer += '\n';
        // Flushing only at line ends, after 65,536 bytes, means each write holds whole lines.
        if (m_buffer.size() > (1u << 16)) {
            flush();
        }
    }
    void flush()
    {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout);
        m_buffer.clear();
    }

private:
    std::string m_buffer;
};

// Writes one line:
// {"stage":[w,h],"viewport":[l,t,r,b],"margins":[l,t,r,b],"actors":[[i,w,h,scale],...]}, where i
// is the compiler's actor index, the same index each frame line uses.
void printHeader(JsonLines& out, const script::Stage& stage, const compiler::ListShowCompiler& compiler)
{
    int w = 0, h = 0;
    stage.getStageDimension(w, h);
    script::Rect vp;
    stage.getViewportAsPixels(vp);
    int l = 0, t = 0, r = 0, b = 0;
    stage.getMargins(l, t, r, b);
    out.raw("{\"stage\":[").integer(w).raw(",").integer(h).raw("],\"viewport\":[");
    out.integer(vp.left).raw(",").integer(vp.top).raw(",").integer(vp.right).raw(",").integer(vp.bottom);
    out.raw("],\"margins\":[").integer(l).raw(",").integer(t).raw(",").integer(r).raw(",").integer(b);
    out.raw("],\"actors\":[");
    for (int i = 0; i < compiler.getNumActors(); ++i) {
        const script::ImageActor* actor = compiler.getActor(i);
        int aw = 0, ah = 0;
        actor->getDimension(aw, ah);
        // Every element except the first is preceded by a comma.
        out.raw(i == 0 ? "[" : ",[").integer(i).raw(",").integer(aw).raw(",").integer(ah).raw(",");
        out.real(actor->getScaleToFitScale()).raw("]");
    }
    out.raw("]}");
    out.endLine();
}

// Each on-stage entry is [index, x, y, sx, sy, opacity] in getOnStage order; indexOf.at throws
// std::out_of_range for an actor the compiler did not list, and main reports that as an error.
void printFrame(JsonLines& out, int frame, bool done, const script::Stage& stage,
                const std::unordered_map<const script::Actor*, int>& indexOf)
{
    out.raw("{\"frame\":").integer(frame).raw(",\"done\":").raw(done ? "true" : "false").raw(",\"onstage\":[");
    bool first = true;
    for (const script::Actor* actor : stage.getOnStage()) {
        float sx = 0, sy = 0;
        actor->getScale(sx, sy);
        const script::Position p = actor->getPosition();
        out.raw(first ? "[" : ",[").integer(indexOf.at(actor)).raw(",").integer(p.getX()).raw(",");
        out.integer(p.getY()).raw(",").real(sx).raw(",").real(sy).raw(",");
        // Opacity is truncated toward zero by the int cast.
        out.integer(static_cast<int>(actor->getOpacity())).raw("]");
        first = false;
    }
    out.raw("]}");
    out.endLine();
}

class SimulateCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override { addSimulateOptions(options, m_settings); }
    CommandResult run() override;

private:
    SimulateSettings m_settings;
};

CommandResult SimulateCommand::run()
{
    // Checks sources rather than pictures, because pictures is only filled in below.
    if (m_settings.sources.empty()) {
        return failure(ExitStatus::Usage, "no pictures given (--picture WxH or --pictures FILE)");
    }
    for (const PictureSource& source : m_settings.sources) {
        if (source.list.empty()) {
            m_settings.pictures.push_back(source.picture);
        } else if (auto read = readPictureList(source.list, m_settings); !read) {
            return read.error();
        }
    }
    // Reached when every list given was empty or held only blank lines.
    if (m_settings.pictures.empty()) {
        return nothingReadable("the picture lists given hold no picture size");
    }
    compiler::AutoShowParams params;
    // The show options must be applied to params before the stage and the compiler are built from
    // them.
    if (auto applied = m_settings.show.applyTo(params); !applied) {
        return applied.error();
    }

    const auto [width, height] = m_settings.show.stageSize();
    script::ThreadRuntimeEnv env;
    script::Stage stage;
    compiler::setUpStage(stage, params, width, height);
    m_settings.show.applySeed();
    compiler::ListShowCompiler compiler(stage, params, params.getRepeatShow(), env, m_settings.pictures);
    // Compilation finishes before any frame is stepped, so every actor exists when the index map
    // is built.
    compiler.compileAll();

    // Maps an actor pointer to its compiler index once, so each frame looks actors up by pointer.
    std::unordered_map<const script::Actor*, int> indexOf;
    for (int i = 0; i < compiler.getNumActors(); ++i) {
        indexOf.emplace(compiler.getActor(i), i);
    }
    JsonLines out;
    printHeader(out, stage, compiler);
    for (int frame = 1; frame <= m_settings.frames; ++frame) {
        // The loop does not stop at done; every requested frame is printed, with its done flag.
        const bool done = stage.updateFrame(0);
        printFrame(out, frame, done, stage, indexOf);
    }
    return ExitStatus::Success;
}

} // namespace

std::unique_ptr<Command> makeSimulateCommand()
{
    return std::make_unique<SimulateCommand>();
}

} // namespace corvala::cli
