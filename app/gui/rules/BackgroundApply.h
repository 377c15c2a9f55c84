#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::app {
class ProjectDoc;
}

namespace corvala::gui {

// The background as the Background page holds it. Colours are 0x00BBGGRR, type
// and layout the stage's numbers (type 0 none, 1 desktop wallpaper, 2 custom
// picture; layout 0 centre, 1 stretch, 2 tile).
struct BackgroundSettings {
    std::string imagePath;
    std::uint32_t layout = 0;
    std::uint32_t type = 0;
    std::uint32_t colour = 0;
    bool preserveAspect = false;

    static BackgroundSettings of(const app::ProjectDoc& doc);
    bool operator==(const BackgroundSettings&) const = default;
};

enum class BackgroundField { ImagePath, Layout, Type, Colour, PreserveAspect };

namespace background {

inline constexpr std::uint32_t TypeNone = 0;
inline constexpr std::uint32_t TypeWallpaper = 1;
inline constexpr std::uint32_t TypeCustom = 2;
inline constexpr std::uint32_t LayoutStretch = 1;

// The fields of wanted that differ from current, in the order they are set: the
// path comes before the type, so a custom picture is looked for under its new
// name the moment it is switched on, and the colour is never drawn behind a
// stale picture. Paths compare exactly: on Linux "Sky.jpg" and "sky.jpg" are two
// files.
std::vector<BackgroundField> changedFields(const BackgroundSettings& current, const BackgroundSettings& wanted);
// Sets on the project what differs, in that order.
void apply(app::ProjectDoc& doc, const BackgroundSettings& wanted);

// What the page enables: the path and its "..." only for a custom picture,
// "Preserve aspect" only for a stretched one.
inline bool pathEnabled(std::uint32_t type)
{
    return type == TypeCustom;
}
inline bool preserveEnabled(std::uint32_t layout)
{
    return layout == LayoutStretch;
}

} // namespace background
} // namespace corvala::gui
