#pragma once

#include "app/styles/BaseShowStyle.h"

#include <vector>

namespace corvala::app {

// A style fixed in the program: its name, description, icon and values come from
// one row of the built-in style table, never change and are never saved.
class BuiltInShowStyle : public BaseShowStyle {
public:
    using Effect = compiler::AutoShowTypes::TransitionEffectType;
    using Position = script::CentroidPositionType;

    // One row of the table, in the order of its columns. No positions means the
    // positions are chosen at random.
    struct Row {
        const char* name;
        int iconIndex;
        std::vector<Effect> inEffects;
        float delay;
        float inDuration;
        int group;
        bool inFront;
        std::vector<Position> positions;
        float stay;
        std::vector<Effect> outEffects;
        float outDuration;
        compiler::AutoShowTypes::StaticScaleOptions scaling;
        const char* description;
    };

    std::string getName() const override { return m_name; }
    std::string getDescription() const override { return m_description; }
    int getIconIndex() const override { return m_iconIndex; }

protected:
    explicit BuiltInShowStyle(const Row& row);

private:
    const char* m_name;
    const char* m_description;
    int m_iconIndex;
};

} // namespace corvala::app
