#pragma once

#include "app/gui/widgets/UiPrompts.h"

#include <QToolButton>

#include <cstdint>
#include <functional>

namespace corvala::gui {

// A button that shows a colour and drops down "Automatic" (black) and "More
// colors..." (the colour chooser). Colours are 0x00BBGGRR, as projects keep them.
class ColourButton : public QToolButton {
public:
    using ChosenHook = std::function<void(std::uint32_t bgr)>;

    ColourButton(UiPrompts& prompts, QWidget* parent = nullptr);

    void setColour(std::uint32_t bgr);
    std::uint32_t colour() const { return m_colour; }
    void setChosenHook(ChosenHook hook) { m_chosen = std::move(hook); }

    // The two entries of the drop-down, as the menu runs them.
    void chooseAutomatic();
    void chooseMore();

    static QColor toQColor(std::uint32_t bgr);
    static std::uint32_t toBgr(const QColor& colour);

private:
    void choose(std::uint32_t bgr);

    UiPrompts& m_prompts;
    std::uint32_t m_colour = 0;
    ChosenHook m_chosen;
};

} // namespace corvala::gui
