/*
 * Keeps the style list in one function-local static Database, which holds the owning style
 * pointers and the folder of the last init; every static member of ShowStylesDb reads or changes
 * it. init empties it, appends the built-in styles, then the user style files of the folder in
 * sorted name order. Styles created later are appended at the end. Paths join the folder and a
 * file name with '/', and a new style's file name is found by probing qst00000.qst upward for an
 * absent entry.
 */
#include "app/styles/ShowStylesDb.h"

#include "app/styles/BuiltInStyles.h"
#include "app/styles/CIniFile.h"
#include "app/styles/UserDefinedStyle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace corvala::app {

namespace fs = std::filesystem;

namespace {

struct Database {
    std::vector<std::unique_ptr<ShowStylesDb::StylesIfc>> styles;
    std::string folder;
};

Database& database()
{
    // Constructed on first use and shared by every call.
    static Database db;
    return db;
}

bool isFolder(const std::string& path)
{
    std::error_code ec;
    // An empty path is refused without touching the file system, and a status error counts as no
    // folder.
    return !path.empty() && fs::is_directory(path, ec);
}

// A style file is any entry whose name, in lower case, holds ".qst"; only
// regular files (or links to them) are read, since opening a pipe would block.
bool isStyleFileName(std::string name)
{
    // Only ASCII letters are lowered, and the test is containment, so "Style.QST.bak" counts as a
    // style file.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return name.find(".qst") != std::string::npos;
}

// The style files of the folder, sorted by name so that the list has the same
// order on every file system.
std::vector<std::string> listStyleFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A listing error ends the loop, keeping the names gathered so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        // is_regular_file follows links; an error while examining an entry counts as not regular.
        if (isStyleFileName(name) && it->is_regular_file(typeError)) {
            names.push_back(name);
        }
    }
    // Byte-wise string order, so "B.qst" sorts before "a.qst".
    std::sort(names.begin(), names.end());
    return names;
}

void loadUserStyles(Database& db)
{
    if (db.folder.empty()) {
        return;
    }
    if (!isFolder(db.folder)) {
        return;
    }
    for (const std::string& name : listStyleFiles(db.folder)) {
        auto style = std::make_unique<UserDefinedStyle>();
        // Files that cannot be read or have no [General] Name are skipped without a report.
        if (style->load(db.folder + "/" + name)) {
            db.styles.push_back(std::move(style));
        }
    }
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    // HOME is used only when it is absolute; otherwise the password database supplies the home
    // folder.
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    struct passwd entry {};
    struct passwd* found = nullptr;
    // If getpwuid_r fails, including when this buffer is too small, the result is empty.
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

} // namespace

bool ShowStylesDb::init(const std::string& stylesFolder)
{
    // Emptied first, so calling init again rebuilds the list instead of appending a second copy.
    shutdown();
    Database& db = database();
    db.folder = stylesFolder;
    // The built-in styles take the first indices, ahead of every user style.
    appendBuiltInStyles(db.styles);
    loadUserStyles(db);
    return true;
}

void ShowStylesDb::shutdown()
{
    Database& db = database();
    db.styles.clear();
    db.folder.clear();
}

int ShowStylesDb::getNumStyles()
{
    return static_cast<int>(database().styles.size());
}

ShowStylesDb::StylesIfc* ShowStylesDb::getStyle(int index)
{
    const auto& styles = database().styles;
    return index >= 0 && index < getNumStyles() ? styles[static_cast<std::size_t>(index)].get() : nullptr;
}

UserDefinedStyle* ShowStylesDb::createUserStyle(const std::string& name, const Info& info)
{
    auto style = std::make_unique<UserDefinedStyle>(name);
    // The values are taken first and saved once, under the new name.
    const std::string path = newStyleFilePath();
    style->setPath(path);
    style->setFromInfo(info);
    UserDefinedStyle* created = style.get();
    database().styles.push_back(std::move(style));
    return created;
}

void ShowStylesDb::deleteUserStyle(UserDefinedStyle* style)
{
    auto& styles = database().styles;
    const auto it =
        std::find_if(styles.begin(), styles.end(), [style](const auto& entry) { return entry.get() == style; });
    // A null or unknown pointer leaves the list untouched.
    if (style == nullptr || it == styles.end()) {
        return;
    }
    if (!style->getPath().empty()) {
        std::error_code ec;
        // A removal error is ignored, and the style is still dropped from the list.
        fs::remove(style->getPath(), ec);
    }
    // Erasing destroys the style, so the caller's pointer dangles from here on.
    styles.erase(it);
}

ShowStylesDb::StylesIfc* ShowStylesDb::findStyle(const std::string& name)
{
    for (const auto& style : database().styles) {
        // Linear search in list order, so of two styles with the same name the earlier wins.
        if (style->getName() == name) {
            return style.get();
        }
    }
    return nullptr;
}

base::Result<std::unique_ptr<UserDefinedStyle>> ShowStylesDb::loadStyleFile(const std::string& path)
{
    CIniFile ini(path);
    if (!ini.readFile()) {
        return base::Error{.message = "cannot be read", .path = path};
    }
    auto style = std::make_unique<UserDefinedStyle>();
    style->setPath(path);
    // The loaded style is returned to the caller and is not added to the list.
    if (!style->loadFrom(ini)) {
        return base::Error{.message = "has no [General] Name", .path = path};
    }
    return style;
}

const std::string& ShowStylesDb::getStylesFolder()
{
    return database().folder;
}

std::string ShowStylesDb::getDefaultStylesFolder()
{
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/Corvala/styles";
    }
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.local/share/Corvala/styles";
}

std::string ShowStylesDb::newStyleFilePath()
{
    const std::string& folder = database().folder;
    // Made for the first style saved, not when the styles are only listed.
    std::error_code made;
    if (!folder.empty()) {
        // A creation error is ignored here; isFolder decides below.
        fs::create_directories(folder, made);
    }
    if (!isFolder(folder)) {
        return {};
    }
    for (int i = 0; i < MaxStyleFiles; ++i) {
        char name[32];
        // Example: i = 7 gives "qst00007.qst".
        std::snprintf(name, sizeof name, "qst%05i%s", i, ".qst");
        std::string path = folder + "/" + name;
        // A dangling link or an entry that cannot be examined counts as taken.
        std::error_code ec;
        if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
            return path;
        }
    }
    // Returned without checking whether such an entry exists.
    return folder + "/unasigned" + ".qst";
}

} // namespace corvala::app
