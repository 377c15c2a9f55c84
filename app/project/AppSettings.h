#pragma once

#include "app/project/SettingsTable.h"
#include "engine/compiler/AutoShowParams.h"
#include "engine/script/Rect.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvala::app {

// The authoring program's user settings, one process-wide object over the
// RegistryStore. Every member is read from the store when the object is made
// (creating missing values with their defaults) and every setter writes its value
// through at once; there is no save step. The image extension list is fixed.
class AppSettings {
public:
    // The thumbnail caption font. Only height, weight, the three flags, the face
    // and the colour are stored; the rest are the fixed values of the record.
    struct LogFont {
        int height = 14;
        int width = 0;
        int escapement = 0;
        int orientation = 0;
        int weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        int charSet = 1;
        int outPrecision = 0;
        int clipPrecision = 0;
        int quality = 0;
        int pitchAndFamily = 0;
        std::string faceName = "Arial";
    };

    static AppSettings& instance();
    static void destroy();

    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    // Any setting the program keeps (see SettingsTable.h), by its id; the getter
    // must match the row's kind. Setters bring a number into the row's range, as
    // reading does, and write through.
    std::uint32_t getDword(Setting id) const;
    bool getFlag(Setting id) const;
    const std::string& getText(Setting id) const;
    void setDword(Setting id, std::uint32_t value);
    void setFlag(Setting id, bool on);
    void setText(Setting id, const std::string& text);

    int getSaverIdleSeconds() const { return static_cast<int>(getDword(Setting::SaverIdleSeconds)); }
    void setSaverIdleSeconds(int seconds) { setDword(Setting::SaverIdleSeconds, static_cast<std::uint32_t>(seconds)); }
    int getThumbSize() const { return static_cast<int>(getDword(Setting::ThumbSize)); }
    void setThumbSize(int size) { setDword(Setting::ThumbSize, static_cast<std::uint32_t>(size)); }
    bool getDispFileName() const { return getFlag(Setting::DispFileName); }
    void setDispFileName(bool on) { setFlag(Setting::DispFileName, on); }
    bool getDispRecordNum() const { return getFlag(Setting::DispRecordNum); }
    void setDispRecordNum(bool on) { setFlag(Setting::DispRecordNum, on); }
    bool getDispPosId() const { return getFlag(Setting::DispPosId); }
    void setDispPosId(bool on) { setFlag(Setting::DispPosId, on); }
    bool getRmvInvalid() const { return getFlag(Setting::RmvInvalid); }
    void setRmvInvalid(bool on) { setFlag(Setting::RmvInvalid, on); }
    bool getDefRecursFldrs() const { return getFlag(Setting::DefRecursFldrs); }
    void setDefRecursFldrs(bool on) { setFlag(Setting::DefRecursFldrs, on); }
    bool getSortAscending() const { return getFlag(Setting::SortAscending); }
    void setSortAscending(bool ascending) { setFlag(Setting::SortAscending, ascending); }
    int getSortType() const { return static_cast<int>(getDword(Setting::SortType)); }
    void setSortType(int key) { setDword(Setting::SortType, static_cast<std::uint32_t>(key)); }
    // The Run In Window rectangle; right and bottom are left + width, top + height.
    script::Rect windowRect() const;
    void setWindowRect(const script::Rect& rect);
    bool getStartTip() const { return getFlag(Setting::StartTip); }
    void setStartTip(bool on) { setFlag(Setting::StartTip, on); }
    int getNextTip() const { return static_cast<int>(getDword(Setting::NextTip)); }
    void setNextTip(int index) { setDword(Setting::NextTip, static_cast<std::uint32_t>(index)); }
    LogFont getFont() const;
    void setFont(const LogFont& font);
    std::uint32_t getFontColor() const { return getDword(Setting::FontColor); }
    void setFontColor(std::uint32_t color) { setDword(Setting::FontColor, color); }
    const std::string& getInstPath() const { return getText(Setting::InstPath); }
    void setInstPath(const std::string& path) { setText(Setting::InstPath, path); }
    const std::string& getLastImageFolder() const { return getText(Setting::LastImageFolder); }
    void setLastImageFolder(const std::string& folder) { setText(Setting::LastImageFolder, folder); }
    const std::string& getLastAudioFolder() const { return getText(Setting::LastAudioFolder); }
    void setLastAudioFolder(const std::string& folder) { setText(Setting::LastAudioFolder, folder); }
    const std::string& getLastProjectFolder() const { return getText(Setting::LastProjectFolder); }
    void setLastProjectFolder(const std::string& folder) { setText(Setting::LastProjectFolder, folder); }
    // Store the folder of a chosen file.
    void setLastImageFolderFromPath(const std::string& path);
    void setLastAudioFolderFromPath(const std::string& path);
    void setLastProjectFolderFromPath(const std::string& path);

    const std::vector<std::string>& getImageExtensions() const { return m_imageExtensions; }
    // A path is a picture when its lower-cased text holds one of the extensions
    // anywhere, not only at its end ("holiday.jpg.txt" is one).
    bool isImageFile(std::string_view path) const;

    // The show parameters remembered for the next new project: info's values are
    // the defaults of missing ones, and are replaced by the stored ones.
    void readShowParams(compiler::AutoShowParams::Info& info) const;
    void writeShowParams(const compiler::AutoShowParams::Info& info) const;

    // "5|8|1|" for the positions 5, 8 and 1, and back: pieces up to the first empty
    // one, at most nine, each a position number (others are skipped).
    static std::string formatPosList(const compiler::AutoShowParams::Info& info);
    static void parsePosList(const std::string& text, compiler::AutoShowParams::Info& info);

    // The installation's data folder, the default of instPath.
    static std::string defaultInstPath();
    // The folder part of a path, up to and including its last "/"; "./" without one.
    static std::string folderOf(const std::string& path);

private:
    AppSettings();
    void load();
    void store(Setting id, SettingValue value);

    // Indexed by setting id; the show parameters' places stay empty.
    std::array<SettingValue, SettingCount> m_values;
    // The fields of the font that are not stored keep what the last setFont gave.
    LogFont m_fontRecord;
    std::vector<std::string> m_imageExtensions;
};

} // namespace corvala::app
