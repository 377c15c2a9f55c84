/*
 * Keeps the program's settings in one shared object with a value slot for each row of the settings
 * table. The constructor fills the slots from the store, and every typed setter writes back
 * through store, so memory and the store stay in step. The getters and setters assert that the
 * row's kind matches before they touch the variant. The window rectangle and the font are each
 * spread over several settings, and lists of positions are kept as text, each number followed by a
 * bar.
 */
#include "app/project/AppSettings.h"

#include "app/project/RegistryStore.h"
#include "app/project/RememberedShowParams.h"
#include "base/PictureFormat.h"

#include <QString>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <memory>

namespace corvala::app {

namespace {

// Built on the first call to instance() and released by destroy(). A call to instance() after
// destroy() builds a new object, which loads again from the store.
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

// Cuts the text at each bar and stops at the first empty piece. For example, "3|5|" gives
// {"3","5"}, "3||5" gives only {"3"}, and empty text gives nothing.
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

// Rows whose default is a project value get no slot filled here. A SameAs row copies whatever its
// named setting's slot holds at that moment, so it gets the loaded value only when that row comes
// earlier in the table. readSetting then replaces the default with the stored value where there is
// one.
void AppSettings::load()
{
    m_fontRecord = LogFont();
    for (const SettingRow& row : settingsTable()) {
        SettingValue value;
        switch (row.def.source) {
        case SettingDefault::Source::ProjectValue:
            continue;
        case SettingDefault::Source::SameAs:
            value = m_values[settingIndex(row.def.sameAs)];
            break;
        case SettingDefault::Source::Fixed:
            value = row.fixedDefault();
            break;
        }
        RegistryStore::readSetting(row, value);
        m_values[settingIndex(row.id)] = std::move(value);
    }
}

std::uint32_t AppSettings::getDword(Setting id) const
{
    assert(settingRow(id).kind == SettingKind::Dword);
    return std::get<std::uint32_t>(m_values[settingIndex(id)]);
}

bool AppSettings::getFlag(Setting id) const
{
    assert(settingRow(id).kind == SettingKind::Flag);
    return std::get<std::uint32_t>(m_values[settingIndex(id)]) != 0;
}

const std::string& AppSettings::getText(Setting id) const
{
    assert(settingRow(id).kind == SettingKind::Text);
    return std::get<std::string>(m_values[settingIndex(id)]);
}

void AppSettings::setDword(Setting id, std::uint32_t value)
{
    assert(settingRow(id).kind == SettingKind::Dword);
    store(id, value);
}

void AppSettings::setFlag(Setting id, bool on)
{
    assert(settingRow(id).kind == SettingKind::Flag);
    store(id, std::uint32_t{on ? 1u : 0u});
}

void AppSettings::setText(Setting id, const std::string& text)
{
    assert(settingRow(id).kind == SettingKind::Text);
    store(id, text);
}

void AppSettings::store(Setting id, SettingValue value)
{
    // Clamped as a read would clamp it, so the value kept is the one the next run reads.
    SettingValue& kept = m_values[settingIndex(id)];
    kept = settingRow(id).clamp(std::move(value));
    RegistryStore::writeSetting(settingRow(id), kept);
}

// Width and height are stored, not the right and bottom edges. For example, left 100 and width 800
// give a right edge of 900.
script::Rect AppSettings::windowRect() const
{
    const int left = static_cast<int>(getDword(Setting::WindowLeft));
    const int top = static_cast<int>(getDword(Setting::WindowTop));
    return script::Rect{left, top, left + static_cast<int>(getDword(Setting::WindowWidth)),
                        top + static_cast<int>(getDword(Setting::WindowHeight))};
}

void AppSettings::setWindowRect(const script::Rect& rect)
{
    setDword(Setting::WindowLeft, static_cast<std::uint32_t>(rect.left));
    setDword(Setting::WindowTop, static_cast<std::uint32_t>(rect.top));
    setDword(Setting::WindowWidth, static_cast<std::uint32_t>(rect.width()));
    setDword(Setting::WindowHeight, static_cast<std::uint32_t>(rect.height()));
}

// The font fields that are not settings of their own come from m_fontRecord. load resets it and
// setFont replaces it, so those fields are not read back from the store.
AppSettings::LogFont AppSettings::getFont() const
{
    LogFont font = m_fontRecord;
    font.height = static_cast<int>(getDword(Setting::FontHeight));
    font.weight = static_cast<int>(getDword(Setting::FontWeight));
    font.italic = getFlag(Setting::FontItalic);
    font.underline = getFlag(Setting::FontUnderline);
    font.strikeOut = getFlag(Setting::FontStrike);
    font.faceName = getText(Setting::FontFace);
    return font;
}

void AppSettings::setFont(const LogFont& font)
{
    m_fontRecord = font;
    setDword(Setting::FontHeight, static_cast<std::uint32_t>(font.height));
    setDword(Setting::FontWeight, static_cast<std::uint32_t>(font.weight));
    setFlag(Setting::FontItalic, font.italic);
    setFlag(Setting::FontUnderline, font.underline);
    setFlag(Setting::FontStrike, font.strikeOut);
    setText(Setting::FontFace, font.faceName);
}

// Stores only the folder part of path, as folderOf gives it, with its trailing slash.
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

// The path is lowercased first, and an extension found anywhere in it counts, not only one at its
// end.
bool AppSettings::isImageFile(std::string_view path) const
{
    const std::string lower =
        QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())).toLower().toStdString();
    return std::any_of(m_imageExtensions.begin(), m_imageExtensions.end(),
                       [&](const std::string& ext) { return lower.find(ext) != std::string::npos; });
}

void AppSettings::readShowParams(compiler::AutoShowParams::Info& info) const
{
    readRememberedShowParams(info);
}

void AppSettings::writeShowParams(const compiler::AutoShowParams::Info& info) const
{
    writeRememberedShowParams(info);
}

// The count is clamped to 0..MaxPositions, and every number is followed by a bar. For example,
// positions 2 and 7 give "2|7|", and zero positions give "".
std::string AppSettings::formatPosList(const compiler::AutoShowParams::Info& info)
{
    std::string text;
    const int n = std::clamp(info.numPositions, 0, compiler::AutoShowParams::MaxPositions);
    for (int i = 0; i < n; ++i) {
        text += std::to_string(static_cast<int>(info.positions[static_cast<std::size_t>(i)])) + "|";
    }
    return text;
}

// A piece that is not a whole number from 0 to OffBottomRightDiagonal is skipped without using a
// slot. For example, "2|x|7|" keeps 2 and 7 and sets the count to 2. Reading stops once
// MaxPositions are kept, and slots past the count are left as they were.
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

// Returns the InstPath row's table default, not the value loaded from the store.
std::string AppSettings::defaultInstPath()
{
    return settingRow(Setting::InstPath).def.text;
}

// Keeps the path up to and including its last slash. For example, "/a/b.jpg" gives "/a/", and a
// path with no slash gives "./".
std::string AppSettings::folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace corvala::app
