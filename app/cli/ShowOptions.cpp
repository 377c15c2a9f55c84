#include "app/cli/ShowOptions.h"

#include "app/cli/StyleLookup.h"
#include "engine/script/EngineRandom.h"

namespace corvala::cli {

namespace {

constexpr int maxStageSide = 16384;

} // namespace

void ShowOptions::addTo(CommandOptions& options, const std::string& stageHelp)
{
    options.add("--style", "NAME|FILE", "a built-in or user style's name, or a style file",
                [this](const std::string& v, std::string&) {
                    style = v;
                    return true;
                });
    options.add("--fps", "N", "frames per second, 10 to 120", CommandOptions::intInRange(fps, 10, 120));
    options.add("--margin", "N", "margin in pixels, 0 to 100", CommandOptions::intInRange(margin, 0, 100));
    options.add("--stage", "WxH", stageHelp, [this](const std::string& v, std::string& e) {
        const auto size = CommandOptions::parseSize(v, maxStageSide);
        if (!size) {
            e = "expected WxH with sides from 1 to " + std::to_string(maxStageSide);
            return false;
        }
        stage = *size;
        return true;
    });
    options.add("--viewport", "L,T,R,B", "show area in hundredths of a percent",
                [this](const std::string& v, std::string& e) {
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
                    viewport = script::Rect{static_cast<int>((*values)[0]), static_cast<int>((*values)[1]),
                                            static_cast<int>((*values)[2]), static_cast<int>((*values)[3])};
                    return true;
                });
    options.add("--repeat", "0|1", "whether the show starts over", CommandOptions::intInRange(repeat, 0, 1));
    options.add("--seed", "N", "seed of the random choices", [this](const std::string& v, std::string& e) {
        const auto parsed = CommandOptions::parseInteger(v);
        if (!parsed || *parsed < 0 || *parsed > 4294967295LL) {
            e = "expected a whole number from 0 to 4294967295";
            return false;
        }
        seed = static_cast<unsigned>(*parsed);
        return true;
    });
}

bool ShowOptions::makeParams(compiler::AutoShowParams& params, std::string& error) const
{
    if (!style.empty() && !applyStyle(style, params, error)) {
        return false;
    }
    if (fps) {
        params.setFramesPerSec(*fps);
    }
    if (margin) {
        params.setMargin(*margin);
    }
    if (viewport) {
        params.setViewportAsPct(*viewport);
    }
    if (repeat) {
        params.setRepeatShow(*repeat != 0);
    }
    return true;
}

void ShowOptions::applySeed() const
{
    if (seed) {
        script::seedEngineRandom(*seed);
    }
}

} // namespace corvala::cli
