/*
 * Registers the show-parameter options, whose parsers fill optional fields, then lays those fields
 * over AutoShowParams. applyTo applies the named style first and each given option after it, so an
 * option beats the style; a style that fails to apply stops the rest. stageSize and applySeed read
 * the same fields. Without a value they fall back to the default stage or leave the random state
 * as it is.
 */
#include "app/cli/ShowOptions.h"

#include "app/cli/DefaultStage.h"
#include "app/cli/StyleLookup.h"
#include "engine/script/EngineRandom.h"

namespace corvala::cli {

namespace {

// The largest stage side that --stage accepts.
constexpr int maxStageSide = 16384;

} // namespace

void ShowOptions::addTo(CommandOptions& options, const std::string& stageHelp)
{
    options.add("--style", "NAME|FILE", "a built-in or user style's name, or a style file ('corvala-cli styles')",
                [this](const std::string& v, std::string&) {
                    style = v;
                    return true;
                });
    options.add("--fps", "N", "frames per second, 10 to 120 (default 50)", CommandOptions::intInRange(fps, 10, 120));
    options.add("--margin", "N", "margin in pixels, 0 to 100 (default 0)", CommandOptions::intInRange(margin, 0, 100));
    options.add("--stage", "WxH", stageHelp, [this](const std::string& v, std::string& e) {
        const auto size = CommandOptions::parseSize(v, maxStageSide);
        if (!size) {
            e = "expected WxH with sides from 1 to " + std::to_string(maxStageSide);
            return false;
        }
        stage = *size;
        return true;
    });
    options.add("--viewport", "L,T,R,B", "show area in hundredths of a percent (default 0,0,10000,10000)",
                [this](const std::string& v, std::string& e) {
                    const auto values = CommandOptions::parseIntegerList(v, 4);
                    if (!values) {
                        e = "expected four whole numbers L,T,R,B";
                        return false;
                    }
                    // Every edge is checked before any is stored, so a rejected value leaves
                    // viewport unchanged.
                    for (long long value : *values) {
                        if (value < 0 || value > 10000) {
                            e = "each edge lies from 0 to 10000";
                            return false;
                        }
                    }
                    // All four values lie in 0..10000 here, so the int casts keep them exactly.
                    viewport = script::Rect{static_cast<int>((*values)[0]), static_cast<int>((*values)[1]),
                                            static_cast<int>((*values)[2]), static_cast<int>((*values)[3])};
                    return true;
                });
    options.add("--repeat", "0|1", "whether the show starts over (default 1)",
                CommandOptions::intInRange(repeat, 0, 1));
}

void ShowOptions::addPictureQualityTo(CommandOptions& options)
{
    options.add("--picture-quality", "fair|good|best", "how smoothly pictures are drawn (default good)",
                CommandOptions::oneOf(pictureQuality, {"fair", "good", "best"}));
}

void ShowOptions::addSeedTo(CommandOptions& options)
{
    options.add("--seed", "N", "seed of the random choices", [this](const std::string& v, std::string& e) {
        const auto parsed = CommandOptions::parseInteger(v);
        // 4294967295 is the largest 32-bit unsigned value. Negative numbers are refused rather
        // than wrapped.
        if (!parsed || *parsed < 0 || *parsed > 4294967295LL) {
            e = "expected a whole number from 0 to 4294967295";
            return false;
        }
        seed = static_cast<unsigned>(*parsed);
        return true;
    });
}

base::Result<void> ShowOptions::applyTo(compiler::AutoShowParams& params) const
{
    if (!style.empty()) {
        // The style goes first so that the options below override its values; its failure result
        // is returned as it is.
        if (auto applied = applyStyle(style, params); !applied) {
            return applied;
        }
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
    if (pictureQuality) {
        // pictureQuality holds oneOf's index, so fair 0, good 1 and best 2, the same order that
        // qualityWord reads back.
        params.setImageQuality(static_cast<compiler::AutoShowTypes::ImageQualityType>(*pictureQuality));
    }
    return {};
}

std::pair<int, int> ShowOptions::stageSize() const
{
    return stage ? *stage : defaultStageSize();
}

void ShowOptions::applySeed() const
{
    // Without --seed the engine's random state is left untouched.
    if (seed) {
        script::seedEngineRandom(*seed);
    }
}

} // namespace corvala::cli
