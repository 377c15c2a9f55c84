/*
 * Places the controls of both installer windows from the font's line height, text widths and word
 * wrap, working from top to bottom: each block's y is the previous block's bottom plus a gap, and
 * the window height comes from the row of buttons. Both layouts put a 32-pixel picture at the top
 * left and a text column beside it at x = 11+32+12 = 55. No window is involved; only the font is
 * queried.
 */
#include "stub/SetupLayout.h"

#include "engine/render/X11CoreFont.h"

#include <algorithm>

namespace corvala::stub {

namespace {

constexpr int Margin = 11;
constexpr int IconSize = 32;
constexpr int IconGap = 12;
constexpr int Gap = 10;
constexpr int ButtonWidth = 75;
constexpr int ButtonGap = 6;
// A line of text is at most this wide before it wraps; the window no narrower
// than the question needs.
constexpr int MinTextWidth = 340;
constexpr int MaxTextWidth = 460;

int buttonHeight(const render::X11CoreFont& font)
{
    // At least 23 pixels, or the font height plus 10 when that is taller.
    return std::max(23, font.height() + 10);
}

// The picture and isDefault fields keep their defaults; callers set them afterwards.
FormControl control(FormControl::Kind kind, int id, int x, int y, int width, int height,
                    std::vector<std::string> lines = {})
{
    FormControl c;
    c.kind = kind;
    c.id = id;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.lines = std::move(lines);
    return c;
}

} // namespace

// Returns a pointer into controls, the first non-picture control with that id, or null; the
// pointer stays valid only while the vector is unchanged.
const FormControl* FormLayout::find(int id) const
{
    for (const FormControl& c : controls) {
        if (c.id == id && c.kind != FormControl::Kind::Picture) {
            return &c;
        }
    }
    return nullptr;
}

FormLayout SetupLayout::dialog(const render::X11CoreFont& font, const std::string& question,
                               const std::string& makeCurrent, const std::string& where)
{
    using Kind = FormControl::Kind;
    const int line = font.height();
    // The tick's row is the box, 6 pixels of space, then the label.
    const int checkWidth = CheckBoxSize + 6 + font.width(makeCurrent);
    // The column is as wide as the wider of the question and the tick row, held between 340 and
    // 460: a 500-pixel question gets 460 and wraps, a 200-pixel one gets 340.
    const int textWidth = std::clamp(std::max(font.width(question), checkWidth), MinTextWidth, MaxTextWidth);
    const int left = Margin + IconSize + IconGap;

    FormLayout layout;
    layout.width = left + textWidth + Margin;
    layout.controls.push_back(control(Kind::Picture, Icon, Margin, Margin, IconSize, IconSize));
    int y = Margin;
    const std::vector<std::string> questionLines = font.wrap(question, textWidth);
    const int questionHeight = line * static_cast<int>(questionLines.size());
    layout.controls.push_back(control(Kind::Label, Question, left, y, textWidth, questionHeight, questionLines));
    y += questionHeight + Gap;
    const int checkHeight = std::max(line, CheckBoxSize);
    layout.controls.push_back(
        control(Kind::Check, MakeCurrent, left, y, std::min(checkWidth, textWidth), checkHeight, {makeCurrent}));
    y += checkHeight + Gap;
    const std::vector<std::string> whereLines = font.wrap(where, textWidth);
    const int whereHeight = line * static_cast<int>(whereLines.size());
    layout.controls.push_back(control(Kind::Label, Where, left, y, textWidth, whereHeight, whereLines));
    // The buttons go 2*Gap below whichever is lower, the text or the icon, so short text cannot
    // pull them up beside the icon.
    y = std::max(y + whereHeight, Margin + IconSize) + 2 * Gap;

    const int height = buttonHeight(font);
    // No sits against the right margin and Yes 6 pixels to its left: for width W, No starts at
    // W-86 and Yes at W-167.
    const int noX = layout.width - Margin - ButtonWidth;
    FormControl yes = control(Kind::Button, Yes, noX - ButtonGap - ButtonWidth, y, ButtonWidth, height, {"Yes"});
    yes.isDefault = true;
    layout.controls.push_back(yes);
    layout.controls.push_back(control(Kind::Button, No, noX, y, ButtonWidth, height, {"No"}));
    layout.height = y + height + Margin;
    return layout;
}

FormLayout SetupLayout::message(const render::X11CoreFont& font, MessageIcon icon, const std::string& text)
{
    using Kind = FormControl::Kind;
    const int left = Margin + IconSize + IconGap;
    // Text wraps at the widest limit, and the column then shrinks to its widest line.
    std::vector<std::string> lines = font.wrap(text, MaxTextWidth);
    int textWidth = 0;
    for (const std::string& l : lines) {
        textWidth = std::max(textWidth, font.width(l));
    }
    const int textHeight = font.height() * static_cast<int>(lines.size());

    FormLayout layout;
    // At least 2*11+75+80 = 177 pixels wide, leaving room around the centred OK button.
    layout.width = std::max(left + textWidth + Margin, 2 * Margin + ButtonWidth + 80);
    FormControl picture = control(Kind::Picture, Icon, Margin, Margin, IconSize, IconSize);
    picture.picture = icon == MessageIcon::Warning ? FormControl::Picture::Warning : FormControl::Picture::Information;
    layout.controls.push_back(picture);
    // One line of text sits level with the middle of the icon.
    const int textY = Margin + std::max(0, (IconSize - textHeight) / 2);
    layout.controls.push_back(control(Kind::Label, 0xFFFF, left, textY, textWidth, textHeight, std::move(lines)));
    const int y = std::max(textY + textHeight, Margin + IconSize) + 2 * Gap;
    const int height = buttonHeight(font);
    // (W-75)/2 centres OK across the window.
    FormControl ok = control(Kind::Button, Ok, (layout.width - ButtonWidth) / 2, y, ButtonWidth, height, {"OK"});
    ok.isDefault = true;
    layout.controls.push_back(ok);
    layout.height = y + height + Margin;
    return layout;
}

} // namespace corvala::stub
