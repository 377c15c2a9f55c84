/*
 * Turns a compiled show's parameters and background values into text lines and matching JSON
 * objects. Small helpers map codes to words: style-file words for effects, positions and scale
 * types, and fixed tables for quality, background and layout. Codes beyond a table fall back to
 * "unknown (N)". printShow and showJson walk the same Info fields, one writing formatted lines and
 * the other setting keys. Texts enter JSON through qtext, and printJson writes each object as one
 * compact line on standard output.
 */
#include "app/cli/ShowDescription.h"

#include "app/cli/ShownText.h"
#include "app/cli/StyleLookup.h"
#include "app/styles/StyleFileWords.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace corvala::cli {

namespace {

using Info = compiler::AutoShowParams::Info;
using Effects = std::array<bool, compiler::AutoShowTypes::NumEffects>;

std::string word(std::string_view text)
{
    // Copies the view so it can be joined with std::string operators.
    return std::string(text);
}

QString qtext(const std::string& text)
{
    return jsonText(text);
}

std::string number(double value)
{
    char text[32];
    // %.9g keeps up to nine significant digits and drops trailing zeros, so 0.5 prints as 0.5 and
    // 2.0 as 2.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string wordOrCode(const char* const* words, std::size_t count, std::uint32_t code)
{
    // A code at or past count is shown as a number, so a background type of 5 reads "unknown (5)".
    return code < count ? words[code] : "unknown (" + std::to_string(code) + ")";
}

std::vector<std::string> effectWords(const Effects& effects)
{
    std::vector<std::string> words;
    // Effects are listed in code order, not in the order they were chosen.
    for (int code = 0; code < compiler::AutoShowTypes::NumEffects; ++code) {
        if (effects[static_cast<std::size_t>(code)]) {
            words.push_back(word(app::StyleFileWords::effectWord(code)));
        }
    }
    return words;
}

std::vector<std::string> positionWords(const Info& info)
{
    std::vector<std::string> words;
    // numPositions is clamped to 0..MaxPositions, so a negative or oversized count never reads
    // past the positions array.
    for (int i = 0; i < std::clamp(info.numPositions, 0, compiler::AutoShowParams::MaxPositions); ++i) {
        const std::string_view name = app::StyleFileWords::positionWord(info.positions[static_cast<std::size_t>(i)]);
        // A position with no style-file word is shown as off screen.
        words.push_back(name.empty() ? "off screen" : word(name));
    }
    return words;
}

std::string joined(const std::vector<std::string>& words, const std::string& none)
{
    if (words.empty()) {
        return none;
    }
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A separator goes before every word but the first, so {a, b, c} gives "a, b, c".
        text += (i == 0 ? "" : ", ") + words[i];
    }
    return text;
}

QJsonArray jsonArray(const std::vector<std::string>& words)
{
    QJsonArray array;
    for (const std::string& w : words) {
        array.append(qtext(w));
    }
    return array;
}

std::string qualityWord(int quality)
{
    static const char* const words[] = {"fair", "good", "best"};
    // A negative quality becomes a large unsigned code and so reads as unknown; -1 gives "unknown
    // (4294967295)".
    return wordOrCode(words, 3, static_cast<std::uint32_t>(quality));
}

// The limits are unsigned numbers.
std::string limit(int value)
{
    // A stored -1 therefore prints as 4294967295.
    return std::to_string(static_cast<std::uint32_t>(value));
}

std::string scaleText(const compiler::AutoShowTypes::StaticScaleOptions& scale)
{
    // Built before the switch, though only the pixel and percent cases and the default case use
    // it.
    const std::string size = limit(scale.maxWidth) + "x" + limit(scale.maxHeight);
    switch (scale.option) {
    case compiler::AutoShowTypes::NoStaticScale:
        return "none (pictures at their own size)";
    case compiler::AutoShowTypes::FitInsideMargins:
        return "screen (fit inside the margins)";
    case compiler::AutoShowTypes::FitPixels:
        return "pixel (fit inside " + size + " pixels)";
    case compiler::AutoShowTypes::FitFraction:
        return "percent (fit inside " + size + " thousandths of the screen)";
    default:
        // For any other option, the text keeps its style word, the raw option number and the size,
        // and describes the pictures as drawn at their own size.
        return word(app::StyleFileWords::scaleTypeWord(scale.option)) + " (option " + std::to_string(scale.option) +
               ", " + size + ": pictures at their own size)";
    }
}

} // namespace

std::string colourText(std::uint32_t colorref)
{
    char text[8];
    // A COLORREF keeps red in the low byte, so 0x00302010 prints as 102030. Masking keeps each
    // field to two digits, which fits the 8-byte buffer with its terminator.
    std::snprintf(text, sizeof text, "%02X%02X%02X", colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
    return text;
}

std::string backgroundTypeWord(std::uint32_t type)
{
    static const char* const words[] = {"none", "wallpaper", "image"};
    return wordOrCode(words, 3, type);
}

std::string layoutWord(std::uint32_t layout)
{
    static const char* const words[] = {"center", "stretch", "tile"};
    return wordOrCode(words, 3, layout);
}

void printShow(std::FILE* to, const Info& info)
{
    const std::string style = matchingStyleName(info);
    // An empty name means no style matches these values.
    std::fprintf(to, "style: %s\n", style.empty() ? "(no style has these values)" : shown(style).c_str());
    std::fprintf(to,
                 "show: %d frames per second, picture quality %s, margin %d, viewport %d,%d,%d,%d, "
                 "screen %ux%u, %s\n",
                 static_cast<int>(info.framesPerSec), qualityWord(info.imageQuality).c_str(),
                 static_cast<int>(info.margin), info.viewport.left, info.viewport.top, info.viewport.right,
                 info.viewport.bottom, info.targetFsMode.Width, info.targetFsMode.Height,
                 info.repeatShow ? "repeats" : "plays once");
    std::fprintf(to, "groups: %d %s per group, one every %s s; in %s s, on stage %s s, out %s s; new ones %s\n",
                 info.numImagesPerInterval, info.numImagesPerInterval == 1 ? "picture" : "pictures",
                 number(info.transInDelay).c_str(), number(info.transInDuration).c_str(),
                 number(info.onStageDuration).c_str(), number(info.transOutDuration).c_str(),
                 info.transInFront ? "in front" : "behind");
    std::fprintf(to, "transition in: %s\n", joined(effectWords(info.transInEffects), "none").c_str());
    std::fprintf(to, "transition out: %s\n", joined(effectWords(info.transOutEffects), "none").c_str());
    std::fprintf(to, "placement: %s\n",
                 info.randomOrder ? "random" : joined(positionWords(info), "(no positions)").c_str());
    std::fprintf(to, "scale: %s\n", scaleText(info.staticScaleOptions).c_str());
}

QJsonObject showJson(const Info& info)
{
    QJsonObject show;
    const std::string style = matchingStyleName(info);
    // A show with no matching style gets null rather than an empty string.
    show["style"] = style.empty() ? QJsonValue() : QJsonValue(qtext(style));
    show["framesPerSecond"] = static_cast<int>(info.framesPerSec);
    show["pictureQuality"] = qtext(qualityWord(info.imageQuality));
    show["margin"] = static_cast<int>(info.margin);
    show["viewport"] = QJsonArray{info.viewport.left, info.viewport.top, info.viewport.right, info.viewport.bottom};
    show["screen"] =
        QJsonArray{static_cast<qint64>(info.targetFsMode.Width), static_cast<qint64>(info.targetFsMode.Height)};
    show["repeat"] = info.repeatShow;
    show["picturesPerGroup"] = info.numImagesPerInterval;
    show["groupEverySeconds"] = static_cast<double>(info.transInDelay);
    show["inSeconds"] = static_cast<double>(info.transInDuration);
    show["onStageSeconds"] = static_cast<double>(info.onStageDuration);
    show["outSeconds"] = static_cast<double>(info.transOutDuration);
    show["newInFront"] = info.transInFront;
    show["transitionIn"] = jsonArray(effectWords(info.transInEffects));
    show["transitionOut"] = jsonArray(effectWords(info.transOutEffects));
    // placement is either the string "random" or an array of position words, so readers must check
    // its type.
    show["placement"] = info.randomOrder ? QJsonValue("random") : QJsonValue(jsonArray(positionWords(info)));
    QJsonObject scale;
    scale["type"] = qtext(word(app::StyleFileWords::scaleTypeWord(info.staticScaleOptions.option)));
    scale["option"] = info.staticScaleOptions.option;
    // The same unsigned reading as limit, widened so that JSON keeps values above int range.
    scale["maxWidth"] = static_cast<qint64>(static_cast<std::uint32_t>(info.staticScaleOptions.maxWidth));
    scale["maxHeight"] = static_cast<qint64>(static_cast<std::uint32_t>(info.staticScaleOptions.maxHeight));
    show["scale"] = scale;
    return show;
}

std::string backgroundText(std::uint32_t colour, std::uint32_t type, std::uint32_t layout)
{
    return "colour " + colourText(colour) + ", image " + backgroundTypeWord(type) + ", layout " + layoutWord(layout);
}

QJsonObject backgroundJson(std::uint32_t colour, std::uint32_t type, std::uint32_t layout)
{
    QJsonObject background;
    background["colour"] = qtext(colourText(colour));
    background["image"] = qtext(backgroundTypeWord(type));
    background["layout"] = qtext(layoutWord(layout));
    return background;
}

void printJson(const QJsonObject& object)
{
    // Compact keeps the whole object on one line.
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace corvala::cli
