#pragma once

#include "app/styles/BaseShowStyle.h"
#include "base/Result.h"

#include <string>

namespace corvala::app {

class CIniFile;

// A style of the user's own, kept in a small text file (see CIniFile for the
// format). Every change is saved at once; a file that cannot be written is not
// reported, and the style then keeps its values until the program ends.
//
// Loading takes any file, damaged or hand-edited ones included: numbers are parsed
// without undefined behaviour; a group holds at least 1 picture (and as many more
// as the file says: the 1 to 9 of the editing page is that control's range, not
// the file's), times lie from 0 to 60 seconds with NaN read as 0, and the size
// limits are unsigned numbers taken as given. A style thus never hands the show
// compiler a value it cannot use. Effects are taken as they stand, even when a
// direction ends up with none.
class UserDefinedStyle final : public BaseShowStyle {
public:
    static constexpr int MinImagesPerInterval = 1;
    static constexpr float MaxSeconds = 60.0f;

    UserDefinedStyle();
    explicit UserDefinedStyle(const std::string& name);

    // Names and descriptions are single lines: a line end becomes a blank.
    std::string getName() const override { return m_name; }
    std::string getDescription() const override { return m_description; }
    bool isUserDefined() const override { return true; }
    void rename(const std::string& name) override;
    void setDescription(const std::string& description) override;
    void setFromInfo(const Info& info) override;

    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

    // Remembers path (also when loading fails) and loads the style from it. False,
    // with the values left as they were, when the file cannot be read or has no
    // [General] "Name". A key that is absent keeps its value, except the positions
    // and the scale option, which are always set. Positions cycle in the order the
    // file's "Order" key gives, in code order without it.
    bool load(const std::string& path);
    // The same from parsed file contents.
    bool loadFrom(const CIniFile& ini);
    // Writes the style to its path. The error says why nothing was written, as a
    // sentence part ("Permission denied"), with the path beside it.
    base::Result<void> save() const;
    // The last save's outcome, also of the saves a change makes by itself;
    // success before any.
    const base::Result<void>& lastSave() const { return m_lastSave; }
    // The file contents save writes.
    CIniFile toIniFile() const;

private:
    std::string m_name;
    std::string m_description;
    std::string m_path;
    mutable base::Result<void> m_lastSave;
};

} // namespace corvala::app
