// simulate: picture sizes and a style in, one JSON line per stage frame out.
//
// The stage is laid out as a player lays it out, every picture becomes an actor of
// the given size, the compiler runs to completion, and then the stage is stepped
// frame by frame. The first line describes the stage and the actors; every later
// line lists the actors on stage in drawing order, head first.

#include "app/cli/SimulateCommand.h"

#include "app/cli/CommandOptions.h"
#include "app/cli/StyleLookup.h"
#include "engine/compiler/ListShowCompiler.h"
#include "engine/compiler/StageSetup.h"
#include "engine/script/EngineRandom.h"
#include "engine/script/ImageActor.h"
#include "engine/script/Stage.h"
#include "engine/script/ThreadRuntimeEnv.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <unordered_map>

namespace corvala::cli {

namespace {

constexpr int maxPictureSide = 65535;
constexpr int maxStageSide = 16384;
constexpr int maxFrames = 100000000;

struct SimulateSettings {
    std::vector<compiler::ListShowCompiler::Picture> pictures;
    std::string style;
    std::optional<int> fps;
    std::optional<int> margin;
    std::pair<int, int> stage{1024, 768};
    std::optional<script::Rect> viewport;
    std::optional<int> repeat;
    std::optional<unsigned> seed;
    int frames = 0;
    bool help = false;
};

bool readPictureList(const std::string& path, SimulateSettings& settings, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const auto size = CommandOptions::parseSize(line, maxPictureSide);
        if (!size) {
            error = "line " + std::to_string(lineNumber) + " is not WxH";
            return false;
        }
        settings.pictures.push_back({size->first, size->second, ""});
    }
    return true;
}

CommandOptions makeOptions(SimulateSettings& s)
{
    CommandOptions options;
    options.add("--picture", "WxH", "a picture of this size (repeatable)", [&s](const std::string& v, std::string& e) {
        const auto size = CommandOptions::parseSize(v, maxPictureSide);
        if (!size) {
            e = "expected WxH with sides from 1 to " + std::to_string(maxPictureSide);
            return false;
        }
        s.pictures.push_back({size->first, size->second, ""});
        return true;
    });
    options.add("--pictures", "FILE", "pictures from a file, one WxH a line",
                [&s](const std::string& v, std::string& e) { return readPictureList(v, s, e); });
    options.add("--style", "NAME|FILE", "a built-in or user style's name, or a style file",
                [&s](const std::string& v, std::string&) {
                    s.style = v;
                    return true;
                });
    options.add("--fps", "N", "frames per second, 10 to 120", CommandOptions::intInRange(s.fps, 10, 120));
    options.add("--margin", "N", "margin in pixels, 0 to 100", CommandOptions::intInRange(s.margin, 0, 100));
    options.add("--stage", "WxH", "stage size (default 1024x768)", [&s](const std::string& v, std::string& e) {
        const auto size = CommandOptions::parseSize(v, maxStageSide);
        if (!size) {
            e = "expected WxH with sides from 1 to " + std::to_string(maxStageSide);
            return false;
        }
        s.stage = *size;
        return true;
    });
    options.add("--viewport", "L,T,R,B", "show area in hundredths of a percent",
                [&s](const std::string& v, std::string& e) {
                    const auto values = CommandOptions::parseIntegerList(v, 4);
                    if (!values) {
                        e = "expected four whole numbers L,T,R,B";
                        return false;
                    }
                    for (long long value : *values) {
                        if (value < 0 || value > 10000) {
                            e = "each edge lies from 0 to 10000";
                            return false;
                        }
                    }
                    s.viewport = script::Rect{static_cast<int>((*values)[0]), static_cast<int>((*values)[1]),
                                              static_cast<int>((*values)[2]), static_cast<int>((*values)[3])};
                    return true;
                });
    options.add("--repeat", "0|1", "whether the show starts over", CommandOptions::intInRange(s.repeat, 0, 1));
    options.add("--seed", "N", "seed of the random choices", [&s](const std::string& v, std::string& e) {
        const auto seed = CommandOptions::parseInteger(v);
        if (!seed || *seed < 0 || *seed > 4294967295LL) {
            e = "expected a whole number from 0 to 4294967295";
            return false;
        }
        s.seed = static_cast<unsigned>(*seed);
        return true;
    });
    options.add("--frames", "N", "stage frames to run", CommandOptions::intInRange(s.frames, 0, maxFrames));
    options.addFlag("--help", "this list", [&s] { s.help = true; });
    return options;
}

// JSON lines are built in one buffer and written in large pieces.
class JsonLines {
public:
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
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        m_buffer += text;
        return *this;
    }
    void endLine()
    {
        m_buffer += '\n';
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
        out.raw(i == 0 ? "[" : ",[").integer(i).raw(",").integer(aw).raw(",").integer(ah).raw(",");
        out.real(actor->getScaleToFitScale()).raw("]");
    }
    out.raw("]}");
    out.endLine();
}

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
        out.integer(static_cast<int>(actor->getOpacity())).raw("]");
        first = false;
    }
    out.raw("]}");
    out.endLine();
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "corvala-cli simulate: %s\n", message.c_str());
    return 2;
}

} // namespace

int simulateCommand(const std::vector<std::string>& args)
{
    SimulateSettings settings;
    const CommandOptions options = makeOptions(settings);
    std::string error;
    if (!options.parse(args, error)) {
        return fail(error);
    }
    if (settings.help) {
        std::fputs(options.usage("simulate").c_str(), stdout);
        return 0;
    }

    compiler::AutoShowParams params;
    if (!settings.style.empty() && !applyStyle(settings.style, params, error)) {
        return fail(error);
    }
    if (settings.fps) {
        params.setFramesPerSec(*settings.fps);
    }
    if (settings.margin) {
        params.setMargin(*settings.margin);
    }
    if (settings.viewport) {
        params.setViewportAsPct(*settings.viewport);
    }
    if (settings.repeat) {
        params.setRepeatShow(*settings.repeat != 0);
    }

    script::ThreadRuntimeEnv env;
    script::Stage stage;
    compiler::setUpStage(stage, params, settings.stage.first, settings.stage.second);
    if (settings.seed) {
        script::seedEngineRandom(*settings.seed);
    }
    compiler::ListShowCompiler compiler(stage, params, params.getRepeatShow(), env, settings.pictures);
    compiler.compileAll();

    std::unordered_map<const script::Actor*, int> indexOf;
    for (int i = 0; i < compiler.getNumActors(); ++i) {
        indexOf.emplace(compiler.getActor(i), i);
    }
    JsonLines out;
    printHeader(out, stage, compiler);
    for (int frame = 1; frame <= settings.frames; ++frame) {
        const bool done = stage.updateFrame(0);
        printFrame(out, frame, done, stage, indexOf);
    }
    return 0;
}

} // namespace corvala::cli
