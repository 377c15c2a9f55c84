#include "app/project/AppSettings.h"

#include "app/project/RegistryStore.h"
#include "base/PictureFormat.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

#ifndef CORVALA_DATA_DIR
#define CORVALA_DATA_DIR "/usr/local/share/corvala"
#endif

namespace corvala::app {

namespace {

std::unique_ptr<AppSettings> g_instance;

// The image types the program offers: every extension of the picture-format
// table, so that a folder of WebP or HEIF photos is not passed over.
std::vector<std::string> pictureExtensions()
{
    std::vector<std::string> extensions;
    for (const base::PictureFormatEntry& format : base::pictureFormats()) {
        extensions.insert(extensions.end(), format.extensions.begin(), format.extensions.end());
    }
    return extensions;
}

std::vector<std::string> splitAtBars(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::size_t end = bar == std::string::npos ? text.size() : bar;
        if (end == start) {
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return pieces;
}

int readInt(const char* name, int def)
{
    std::uint32_t v = static_cast<std::uint32_t>(def);
    RegistryStore::readDword(name, v);
    return static_cast<int>(v);
}

bool readFlag(const char* name, bool def)
{
    std::uint32_t v = def ? 1 : 0;
    RegistryStore::readDword(name, v);
    return v != 0;
}

std::uint32_t floatBits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    return bits;
}

float bitsFloat(std::uint32_t bits)
{
    float f = 0.0f;
    std::memcpy(&f, &bits, 4);
    return f;
}

void readFloat(const char* name, float& value)
{
    std::uint32_t bits = floatBits(value);
    RegistryStore::readDword(name, bits);
    value = bitsFloat(bits);
}

} // namespace

AppSettings& AppSettings::instance()
{
    if (!g_instance) {
        g_instance.reset(new AppSettings());
    }
    return *g_instance;
}

void AppSettings::destroy()
{
    g_instance.reset();
}

AppSettings::AppSettings() : m_imageExtensions(pictureExtensions())
{
    load();
}

void AppSettings::load()
{
    m_thumbSize = readInt("thmThumbSize", 100);
    m_dispFileName = readFlag("dispFileName", true);
    m_dispRecordNum = readFlag("dispRecordNum", false);
    m_dispPosId = readFlag("dispPosId", false);
    m_rmvInvalid = readFlag("rmvInvalid", true);
    m_defRecursFldrs = readFlag("defRecursFldrs", false);
    m_sortAscending = readFlag("srtAsc", true);
    m_sortType = readInt("srtType", 0);
    const int left = readInt("wnShowLeft", 40);
    const int top = readInt("wnShowTop", 40);
    const int width = readInt("wnShowWidth", 500);
    const int height = readInt("wnShowHeight", 500);
    m_windowRect = script::Rect{left, top, left + width, top + height};
    m_startTip = readFlag("startTip", true);
    m_nextTip = readInt("nextTip", 0);
    m_font = LogFont();
    m_font.height = readInt("fntHeight", 14);
    m_font.weight = readInt("fntWeight", 400);
    m_font.italic = readFlag("fntItalic", false);
    m_font.underline = readFlag("fntUnderline", false);
    m_font.strikeOut = readFlag("fntStrike", false);
    RegistryStore::readString("fntFace", m_font.faceName);
    m_fontColor = 0;
    RegistryStore::readDword("fntColor", m_fontColor);
    m_instPath = defaultInstPath();
    RegistryStore::readString("instPath", m_instPath);
    // The three folders start where the program is installed.
    m_lastImageFolder = m_instPath;
    RegistryStore::readString("lastImageFolder", m_lastImageFolder);
    m_lastAudioFolder = m_instPath;
    RegistryStore::readString("lastAudioFolder", m_lastAudioFolder);
    m_lastProjectFolder = m_instPath;
    RegistryStore::readString("lastProjectFolder", m_lastProjectFolder);
}

void AppSettings::setThumbSize(int size)
{
    m_thumbSize = size;
    RegistryStore::writeDword("thmThumbSize", static_cast<std::uint32_t>(size));
}

void AppSettings::setDispFileName(bool on)
{
    m_dispFileName = on;
    RegistryStore::writeBool("dispFileName", on);
}

void AppSettings::setDispRecordNum(bool on)
{
    m_dispRecordNum = on;
    RegistryStore::writeBool("dispRecordNum", on);
}

void AppSettings::setDispPosId(bool on)
{
    m_dispPosId = on;
    RegistryStore::writeBool("dispPosId", on);
}

void AppSettings::setRmvInvalid(bool on)
{
    m_rmvInvalid = on;
    RegistryStore::writeBool("rmvInvalid", on);
}

void AppSettings::setDefRecursFldrs(bool on)
{
    m_defRecursFldrs = on;
    RegistryStore::writeBool("defRecursFldrs", on);
}

void AppSettings::setSortAscending(bool ascending)
{
    m_sortAscending = ascending;
    RegistryStore::writeBool("srtAsc", ascending);
}

void AppSettings::setSortType(int key)
{
    m_sortType = key;
    RegistryStore::writeDword("srtType", static_cast<std::uint32_t>(key));
}

void AppSettings::setWindowRect(const script::Rect& rect)
{
    m_windowRect = rect;
    RegistryStore::writeDword("wnShowLeft", static_cast<std::uint32_t>(rect.left));
    RegistryStore::writeDword("wnShowTop", static_cast<std::uint32_t>(rect.top));
    RegistryStore::writeDword("wnShowWidth", static_cast<std::uint32_t>(rect.width()));
    RegistryStore::writeDword("wnShowHeight", static_cast<std::uint32_t>(rect.height()));
}

void AppSettings::setStartTip(bool on)
{
    m_startTip = on;
    RegistryStore::writeBool("startTip", on);
}

void AppSettings::setNextTip(int index)
{
    m_nextTip = index;
    RegistryStore::writeDword("nextTip", static_cast<std::uint32_t>(index));
}

void AppSettings::setFont(const LogFont& font)
{
    m_font = font;
    RegistryStore::writeDword("fntHeight", static_cast<std::uint32_t>(font.height));
    RegistryStore::writeDword("fntWeight", static_cast<std::uint32_t>(font.weight));
    RegistryStore::writeBool("fntItalic", font.italic);
    RegistryStore::writeBool("fntUnderline", font.underline);
    RegistryStore::writeBool("fntStrike", font.strikeOut);
    RegistryStore::writeString("fntFace", font.faceName);
}

void AppSettings::setFontColor(std::uint32_t color)
{
    m_fontColor = color;
    RegistryStore::writeDword("fntColor", color);
}

void AppSettings::setInstPath(const std::string& path)
{
    m_instPath = path;
    RegistryStore::writeString("instPath", path);
}

void AppSettings::setLastImageFolder(const std::string& folder)
{
    m_lastImageFolder = folder;
    RegistryStore::writeString("lastImageFolder", folder);
}

void AppSettings::setLastAudioFolder(const std::string& folder)
{
    m_lastAudioFolder = folder;
    RegistryStore::writeString("lastAudioFolder", folder);
}

void AppSettings::setLastProjectFolder(const std::string& folder)
{
    m_lastProjectFolder = folder;
    RegistryStore::writeString("lastProjectFolder", folder);
}

void AppSettings::setLastImageFolderFromPath(const std::string& path)
{
    setLastImageFolder(folderOf(path));
}

void AppSettings::setLastAudioFolderFromPath(const std::string& path)
{
    setLastAudioFolder(folderOf(path));
}

void AppSettings::setLastProjectFolderFromPath(const std::string& path)
{
    setLastProjectFolder(folderOf(path));
}

bool AppSettings::isImageFile(std::string_view path) const
{
    const std::string lower =
        QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())).toLower().toStdString();
    return std::any_of(m_imageExtensions.begin(), m_imageExtensions.end(),
                       [&](const std::string& ext) { return lower.find(ext) != std::string::npos; });
}

void AppSettings::readShowParams(compiler::AutoShowParams::Info& info) const
{
    std::uint32_t v = static_cast<std::uint32_t>(info.imageQuality);
    RegistryStore::readDword("imgQuality", v);
    info.imageQuality = static_cast<compiler::AutoShowTypes::ImageQualityType>(std::min<std::uint32_t>(v, 2));
    // A stored value out of range came from outside the program: keep it in range
    // rather than let a bounded value refuse it.
    v = static_cast<std::uint32_t>(static_cast<int>(info.framesPerSec));
    RegistryStore::readDword("fps", v);
    info.framesPerSec = static_cast<int>(
        std::clamp<std::uint32_t>(v, compiler::AutoShowTypes::MinFps, compiler::AutoShowTypes::MaxFps));
    v = static_cast<std::uint32_t>(static_cast<int>(info.margin));
    RegistryStore::readDword("margin", v);
    info.margin = static_cast<int>(std::min<std::uint32_t>(v, 100));
    readFloat("transInDelay", info.transInDelay);
    readFloat("transInDuration", info.transInDuration);
    v = static_cast<std::uint32_t>(info.staticScaleOptions.option);
    RegistryStore::readDword("stScaleType", v);
    info.staticScaleOptions.option = static_cast<int>(v);
    v = static_cast<std::uint32_t>(info.staticScaleOptions.maxWidth);
    RegistryStore::readDword("stScaleMaxWidth", v);
    info.staticScaleOptions.maxWidth = static_cast<int>(v);
    v = static_cast<std::uint32_t>(info.staticScaleOptions.maxHeight);
    RegistryStore::readDword("stScaleMaxHeight", v);
    info.staticScaleOptions.maxHeight = static_cast<int>(v);
    v = info.randomOrder ? 1 : 0;
    RegistryStore::readDword("randomPlace", v);
    info.randomOrder = v != 0;
    readFloat("onStageTime", info.onStageDuration);
    std::string posList = formatPosList(info);
    RegistryStore::readString("posList", posList);
    parsePosList(posList, info);
    readFloat("transOutDelay", info.transOutDuration);
    compiler::AutoShowParams::clampInfo(info);
}

void AppSettings::writeShowParams(const compiler::AutoShowParams::Info& info) const
{
    RegistryStore::writeDword("imgQuality", static_cast<std::uint32_t>(info.imageQuality));
    RegistryStore::writeDword("fps", static_cast<std::uint32_t>(static_cast<int>(info.framesPerSec)));
    RegistryStore::writeDword("margin", static_cast<std::uint32_t>(static_cast<int>(info.margin)));
    RegistryStore::writeDword("transInDelay", floatBits(info.transInDelay));
    RegistryStore::writeDword("transInDuration", floatBits(info.transInDuration));
    RegistryStore::writeDword("stScaleType", static_cast<std::uint32_t>(info.staticScaleOptions.option));
    RegistryStore::writeDword("stScaleMaxWidth", static_cast<std::uint32_t>(info.staticScaleOptions.maxWidth));
    RegistryStore::writeDword("stScaleMaxHeight", static_cast<std::uint32_t>(info.staticScaleOptions.maxHeight));
    RegistryStore::writeBool("randomPlace", info.randomOrder);
    RegistryStore::writeDword("onStageTime", floatBits(info.onStageDuration));
    RegistryStore::writeString("posList", formatPosList(info));
    RegistryStore::writeDword("transOutDelay", floatBits(info.transOutDuration));
}

std::string AppSettings::formatPosList(const compiler::AutoShowParams::Info& info)
{
    std::string text;
    const int n = std::clamp(info.numPositions, 0, compiler::AutoShowParams::MaxPositions);
    for (int i = 0; i < n; ++i) {
        text += std::to_string(static_cast<int>(info.positions[static_cast<std::size_t>(i)])) + "|";
    }
    return text;
}

void AppSettings::parsePosList(const std::string& text, compiler::AutoShowParams::Info& info)
{
    int n = 0;
    for (const std::string& piece : splitAtBars(text)) {
        if (n == compiler::AutoShowParams::MaxPositions) {
            break;
        }
        int value = -1;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (ec != std::errc() || end != piece.data() + piece.size() || value < 0 ||
            value > static_cast<int>(script::OffBottomRightDiagonal)) {
            continue;
        }
        info.positions[static_cast<std::size_t>(n++)] = static_cast<script::CentroidPositionType>(value);
    }
    info.numPositions = n;
}

std::string AppSettings::defaultInstPath()
{
    return CORVALA_DATA_DIR;
}

std::string AppSettings::folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace corvala::app
