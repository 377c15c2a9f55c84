#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace corvala::compiler {

// Every fact about a transition effect, one row per effect: the compiler builds its
// programs from the parts, the style files name it by its word, the transition
// pages show its labels at its place, and a page without blending disables it when
// it fades. Adding an effect means a new code and a new row; the count of effects
// everywhere is the table's size.

// The codes are stored in project files, style files and show archives: a code
// never changes meaning.
enum TransitionEffectType : int {
    EffectCut = 0,
    EffectFade = 1,
    EffectSlide = 2,
    EffectScaleUp = 3,
    EffectScaleDown = 4,
    EffectSlideFade = 5,
    EffectSlideScaleUp = 6,
    EffectSlideScaleDown = 7,
    EffectFadeScaleUp = 8,
    EffectFadeScaleDown = 9,
    EffectSlideFadeScaleUp = 10,
    EffectSlideFadeScaleDown = 11,
};

// The elementary animations an effect runs together in one loop.
enum class EffectPart { Fade, Slide, ScaleUp, ScaleDown };

// The parts of one effect, in the order of their init and step parts.
class EffectParts {
public:
    constexpr EffectParts() = default;
    constexpr EffectParts(std::initializer_list<EffectPart> parts)
    {
        for (EffectPart part : parts) {
            m_items[m_count++] = part;
        }
    }
    constexpr const EffectPart* begin() const { return m_items.data(); }
    constexpr const EffectPart* end() const { return m_items.data() + m_count; }
    constexpr bool empty() const { return m_count == 0; }
    constexpr bool contains(EffectPart part) const
    {
        for (EffectPart p : *this) {
            if (p == part) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<EffectPart, 3> m_items{};
    std::size_t m_count = 0;
};

struct TransitionEffect {
    TransitionEffectType code;
    const char* inLabel;
    const char* outLabel;
    // The key of the effect in a user style file, which users keep and exchange.
    std::string_view styleWord;
    // None for a cut.
    EffectParts parts;
    // The place of the effect's box on a transition page.
    int pageRow;
    int pageColumn;

    constexpr bool fades() const { return parts.contains(EffectPart::Fade); }
};

// Indexed by code.
inline constexpr auto transitionEffects = [] {
    using P = EffectPart;
    return std::to_array<TransitionEffect>({
        {.code = EffectCut,
         .inLabel = "Appear",
         .outLabel = "Disappear",
         .styleWord = "Pop",
         .parts = {},
         .pageRow = 0,
         .pageColumn = 0},
        {.code = EffectFade,
         .inLabel = "Fade In",
         .outLabel = "Fade Out",
         .styleWord = "Fade",
         .parts = {P::Fade},
         .pageRow = 1,
         .pageColumn = 0},
        {.code = EffectSlide,
         .inLabel = "Slide In",
         .outLabel = "Slide Out",
         .styleWord = "Slide",
         .parts = {P::Slide},
         .pageRow = 2,
         .pageColumn = 0},
        {.code = EffectScaleUp,
         .inLabel = "Scale Up",
         .outLabel = "Scale Up",
         .styleWord = "ScaleUp",
         .parts = {P::ScaleUp},
         .pageRow = 3,
         .pageColumn = 0},
        {.code = EffectScaleDown,
         .inLabel = "Scale Down",
         .outLabel = "Scale Down",
         .styleWord = "ScaleDown",
         .parts = {P::ScaleDown},
         .pageRow = 4,
         .pageColumn = 0},
        {.code = EffectSlideFade,
         .inLabel = "Slide and Fade In",
         .outLabel = "Slide and Fade Out",
         .styleWord = "SlideFade",
         .parts = {P::Slide, P::Fade},
         .pageRow = 5,
         .pageColumn = 0},
        {.code = EffectSlideScaleUp,
         .inLabel = "Slide and Scale Up",
         .outLabel = "Slide and Scale Up",
         .styleWord = "SlideScaleUp",
         .parts = {P::Slide, P::ScaleUp},
         .pageRow = 0,
         .pageColumn = 1},
        {.code = EffectSlideScaleDown,
         .inLabel = "Slide and Scale Down",
         .outLabel = "Slide and Scale Down",
         .styleWord = "SlideScaleDown",
         .parts = {P::Slide, P::ScaleDown},
         .pageRow = 1,
         .pageColumn = 1},
        {.code = EffectFadeScaleUp,
         .inLabel = "Scale Up and Fade In",
         .outLabel = "Scale Up and Fade Out",
         .styleWord = "FadeScaleUp",
         .parts = {P::Fade, P::ScaleUp},
         .pageRow = 2,
         .pageColumn = 1},
        {.code = EffectFadeScaleDown,
         .inLabel = "Scale Down and Fade In",
         .outLabel = "Scale Down and Fade Out",
         .styleWord = "FadeScaleDown",
         .parts = {P::Fade, P::ScaleDown},
         .pageRow = 3,
         .pageColumn = 1},
        {.code = EffectSlideFadeScaleUp,
         .inLabel = "Slide, Scale Up, and Fade In",
         .outLabel = "Slide, Scale Up and Fade Out",
         .styleWord = "SlideFadeScaleUp",
         .parts = {P::Slide, P::Fade, P::ScaleUp},
         .pageRow = 4,
         .pageColumn = 1},
        {.code = EffectSlideFadeScaleDown,
         .inLabel = "Slide, Scale Down, and Fade In",
         .outLabel = "Slide, Scale Down, and Fade Out",
         .styleWord = "SlideFadeScaleDown",
         .parts = {P::Slide, P::Fade, P::ScaleDown},
         .pageRow = 5,
         .pageColumn = 1},
    });
}();

inline constexpr int NumTransitionEffects = static_cast<int>(transitionEffects.size());

constexpr bool rowsInCodeOrder()
{
    for (int code = 0; code < NumTransitionEffects; ++code) {
        if (transitionEffects[static_cast<std::size_t>(code)].code != code) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInCodeOrder(), "the effect table is indexed by code");

// The row of a code, or null for a code no effect has.
constexpr const TransitionEffect* findTransitionEffect(int code)
{
    return code >= 0 && code < NumTransitionEffects ? &transitionEffects[static_cast<std::size_t>(code)] : nullptr;
}

} // namespace corvala::compiler
