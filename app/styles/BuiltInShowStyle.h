#pragma once

#include "app/styles/BaseShowStyle.h"

#include <array>
#include <initializer_list>

namespace corvala::app {

// A style fixed in the program: its name, description, icon and values come from
// one row of the built-in style table, never change and are never saved.
class BuiltInShowStyle final : public BaseShowStyle {
public:
    using Effect = compiler::AutoShowTypes::TransitionEffectType;
    using Position = script::CentroidPositionType;

    // The effects of one direction, written in the table as a list.
    struct Effects {
        constexpr Effects(std::initializer_list<Effect> effects)
        {
            for (Effect effect : effects) {
                flags[static_cast<std::size_t>(effect)] = true;
            }
        }
        std::array<bool, compiler::AutoShowTypes::NumEffects> flags{};
    };

    // The ordered positions, written in the table as a list; an empty list places
    // pictures at random. The table is a constant, so a list longer than a style
    // can hold fails to compile rather than being cut.
    struct Positions {
        constexpr Positions(std::initializer_list<Position> positions)
        {
            for (Position position : positions) {
                items[static_cast<std::size_t>(count++)] = position;
            }
        }
        std::array<Position, compiler::AutoShowParams::MaxPositions> items{};
        int count = 0;
    };

    // One row of the table, in the order of its columns.
    struct Row {
        const char* name;
        int iconIndex;
        Effects inEffects;
        float delay;
        float inDuration;
        int group;
        bool inFront;
        Positions positions;
        float stay;
        Effects outEffects;
        float outDuration;
        compiler::AutoShowTypes::StaticScaleOptions scaling;
        const char* description;
    };

    // The row's texts are kept by pointer: rows are constants of the program.
    explicit BuiltInShowStyle(const Row& row);

    std::string getName() const override { return m_name; }
    std::string getDescription() const override { return m_description; }
    int getIconIndex() const override { return m_iconIndex; }

private:
    const char* m_name;
    const char* m_description;
    int m_iconIndex;
};

} // namespace corvala::app
