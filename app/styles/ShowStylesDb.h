#pragma once

#include "base/Result.h"

#include "engine/compiler/AutoShowParams.h"

#include <memory>
#include <string>

namespace corvala::app {

class UserDefinedStyle;

// The process-wide list of show styles: the 44 built-in styles in their fixed
// order, then the user styles found in the styles folder (by file name), then the
// user styles created while the program runs. The list owns every style.
//
// init builds the list once at start-up and shutdown destroys it at exit; both, and
// every other operation, run on the user-interface thread and take no lock. Loading
// lists the styles folder by its path and never changes the process's current
// folder. A styles folder that cannot be created or read leaves the built-in
// styles alone in the list; nothing is reported.
class ShowStylesDb {
public:
    using Info = compiler::AutoShowParams::Info;

    // One style: a named preset of the animation part of the show parameters (the
    // effects, timing, grouping, positions and size limit; never quality, frame
    // rate, margin, viewport, full-screen mode or repetition).
    class StylesIfc {
    public:
        virtual ~StylesIfc() = default;
        StylesIfc(const StylesIfc&) = delete;
        StylesIfc& operator=(const StylesIfc&) = delete;

        virtual std::string getName() const = 0;
        virtual std::string getDescription() const = 0;
        virtual int getIconIndex() const = 0;
        // Writes the style's values into info; a style without ordered positions
        // leaves info's own positions in place.
        virtual void copyTo(Info& info) const = 0;
        // True when info holds exactly the style's values (times compared exactly;
        // positions only when the style does not place at random).
        virtual bool matches(const Info& info) const = 0;
        virtual bool isUserDefined() const = 0;
        // The three changes below apply to user styles only and save them at once;
        // built-in styles ignore them.
        virtual void rename(const std::string& name) = 0;
        virtual void setDescription(const std::string& description) = 0;
        virtual void setFromInfo(const Info& info) = 0;

    protected:
        StylesIfc() = default;
    };

    // Names qst00000.qst to qst(MaxStyleFiles - 1).qst are tried for a new style.
#if defined(CORVALA_SMALL_LIMITS)
    static constexpr int MaxStyleFiles = 5;
#else
    static constexpr int MaxStyleFiles = 50000;
#endif

    // Builds the list from the built-in styles and the style files in stylesFolder,
    // creating the folder when it is missing. An empty folder path loads the
    // built-in styles only. Calling it again rebuilds the list. Always true.
    static bool init(const std::string& stylesFolder);
    // Destroys every style; pointers handed out before become invalid.
    static void shutdown();

    static int getNumStyles();
    // The style at index 0 .. getNumStyles() - 1 in list order; nullptr outside.
    static StylesIfc* getStyle(int index);

    // A new user style with the given name and info's values, saved at once under
    // the first free file name and appended to the list. When the styles folder is
    // missing it has no file and lives until the program ends.
    static UserDefinedStyle* createUserStyle(const std::string& name, const Info& info);
    // Removes the style from the list, deletes its file and the style. A style that
    // is not in the list is left alone. A file that cannot be removed stays.
    static void deleteUserStyle(UserDefinedStyle* style);

    // The first style in list order whose name is exactly name; nullptr when none.
    static StylesIfc* findStyle(const std::string& name);
    // Loads a style file from any path, outside the list. An error naming the file
    // in its path when it cannot be read or has no name.
    static base::Result<std::unique_ptr<UserDefinedStyle>> loadStyleFile(const std::string& path);

    // The folder passed to the last init.
    static const std::string& getStylesFolder();
    // The user's styles folder: $XDG_DATA_HOME/Corvala/styles, or
    // ~/.local/share/Corvala/styles when that variable is unset, empty or relative.
    // Empty when no home folder is known.
    static std::string getDefaultStylesFolder();
    // The path a new style is saved under: the first of qst00000.qst .. that names
    // no existing entry, "unasigned.qst" when every one is taken, and empty when the
    // styles folder does not exist.
    static std::string newStyleFilePath();
};

} // namespace corvala::app
