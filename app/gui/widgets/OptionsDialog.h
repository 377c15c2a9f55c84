#pragma once

#include "app/gui/widgets/UiPrompts.h"
#include "app/project/AppSettings.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>
#include <vector>

namespace corvala::gui {

// "Options" (dialog 145): the thumbnails' size, what is written under them (the
// option fields) and their caption font and colour, filled from the settings, and
// for installed screen savers that watch the session the idle delay and a way to
// stop them. OK and Apply both store the values; the hook then lets the window
// rebuild what changed.
class OptionsDialog : public QDialog {
public:
    // thumbnailsChanged: whether the size changed, so every thumbnail is rebuilt.
    using AppliedHook = std::function<void(bool thumbnailsChanged)>;

    OptionsDialog(UiPrompts& prompts, AppliedHook applied, QWidget* parent = nullptr);

    void apply();

    // The caption font as the settings keep it, and back.
    static QFont toQFont(const app::AppSettings::LogFont& font);
    static app::AppSettings::LogFont toLogFont(const QFont& font, const app::AppSettings::LogFont& base);
    // Settings colours are 0x00BBGGRR.
    static QColor toQColor(std::uint32_t bgr);
    static std::uint32_t toBgr(const QColor& colour);

private:
    UiPrompts& m_prompts;
    AppliedHook m_applied;
    // One editor for each of the option fields, in their order.
    std::vector<QWidget*> m_fields;
    QFont m_font;
    QColor m_colour;
};

} // namespace corvala::gui
