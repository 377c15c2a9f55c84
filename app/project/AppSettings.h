#pragma once

#include "engine/compiler/AutoShowParams.h"
#include "engine/script/Rect.h"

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

    int getThumbSize() const { return m_thumbSize; }
    void setThumbSize(int size);
    bool getDispFileName() const { return m_dispFileName; }
    void setDispFileName(bool on);
    bool getDispRecordNum() const { return m_dispRecordNum; }
    void setDispRecordNum(bool on);
    bool getDispPosId() const { return m_dispPosId; }
    void setDispPosId(bool on);
    bool getRmvInvalid() const { return m_rmvInvalid; }
    void setRmvInvalid(bool on);
    bool getDefRecursFldrs() const { return m_defRecursFldrs; }
    void setDefRecursFldrs(bool on);
    bool getSortAscending() const { return m_sortAscending; }
    void setSortAscending(bool ascending);
    int getSortType() const { return m_sortType; }
    void setSortType(int key);
    // The Run In Window rectangle; right and bottom are left + width, top + height.
    script::Rect windowRect() const { return m_windowRect; }
    void setWindowRect(const script::Rect& rect);
    bool getStartTip() const { return m_startTip; }
    void setStartTip(bool on);
    int getNextTip() const { return m_nextTip; }
    void setNextTip(int index);
    const LogFont& getFont() const { return m_font; }
    void setFont(const LogFont& font);
    std::uint32_t getFontColor() const { return m_fontColor; }
    void setFontColor(std::uint32_t color);
    const std::string& getInstPath() const { return m_instPath; }
    void setInstPath(const std::string& path);
    const std::string& getLastImageFolder() const { return m_lastImageFolder; }
    void setLastImageFolder(const std::string& folder);
    const std::string& getLastAudioFolder() const { return m_lastAudioFolder; }
    void setLastAudioFolder(const std::string& folder);
    const std::string& getLastProjectFolder() const { return m_lastProjectFolder; }
    void setLastProjectFolder(const std::string& folder);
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

    int m_thumbSize = 100;
    bool m_dispFileName = true;
    bool m_dispRecordNum = false;
    bool m_dispPosId = false;
    bool m_rmvInvalid = true;
    bool m_defRecursFldrs = false;
    bool m_sortAscending = true;
    int m_sortType = 0;
    script::Rect m_windowRect{40, 40, 540, 540};
    bool m_startTip = true;
    int m_nextTip = 0;
    LogFont m_font;
    std::uint32_t m_fontColor = 0;
    std::string m_instPath;
    std::string m_lastImageFolder;
    std::string m_lastAudioFolder;
    std::string m_lastProjectFolder;
    std::vector<std::string> m_imageExtensions;
};

} // namespace corvala::app
