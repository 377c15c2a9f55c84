#pragma once

#include "stub/SetupMessage.h"

#include <string>
#include <vector>

namespace corvala::render {
class X11CoreFont;
}

namespace corvala::stub {

// One control of a window the installer draws itself.
struct FormControl {
    enum class Kind { Picture, Label, Check, Button };
    enum class Picture { Program, Warning, Information };

    Kind kind = Kind::Label;
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::string> lines;
    Picture picture = Picture::Program;
    // The button Return presses wherever the focus is.
    bool isDefault = false;

    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct FormLayout {
    int width = 0;
    int height = 0;
    std::vector<FormControl> controls;

    const FormControl* find(int id) const;
};

// Where the installer's controls sit, from the font's measures and the texts:
// the question dialog (icon, question, tick, where it copies to, Yes and No) and a
// message box (icon, text, OK). Window-free, so the window and the tests that
// click on it place the controls alike.
class SetupLayout {
public:
    // The controls' ids: the question dialog's as the installer always had them,
    // Yes and OK as 1 and No as 2.
    enum Id { Question = 1000, MakeCurrent = 1001, Where = 1002, Yes = 1, No = 2, Ok = 1, Icon = 135 };
    // The side of the tick's box.
    static constexpr int CheckBoxSize = 13;

    static FormLayout dialog(const render::X11CoreFont& font, const std::string& question,
                             const std::string& makeCurrent, const std::string& where);
    static FormLayout message(const render::X11CoreFont& font, MessageIcon icon, const std::string& text);
};

} // namespace corvala::stub
