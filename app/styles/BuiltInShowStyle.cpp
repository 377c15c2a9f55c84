#include "app/styles/BuiltInShowStyle.h"

#include <cassert>

namespace corvala::app {

BuiltInShowStyle::BuiltInShowStyle(const Row& row)
    : m_name(row.name), m_description(row.description), m_iconIndex(row.iconIndex)
{
    assert(row.positions.size() <= m_info.positions.size());
    for (Effect effect : row.inEffects) {
        m_info.transInEffects[static_cast<std::size_t>(effect)] = true;
    }
    m_info.transInDelay = row.delay;
    m_info.transInDuration = row.inDuration;
    m_info.numImagesPerInterval = row.group;
    m_info.transInFront = row.inFront;
    m_info.randomOrder = row.positions.empty();
    m_info.numPositions = static_cast<int>(row.positions.size());
    for (std::size_t i = 0; i < row.positions.size(); ++i) {
        m_info.positions[i] = row.positions[i];
    }
    m_info.onStageDuration = row.stay;
    for (Effect effect : row.outEffects) {
        m_info.transOutEffects[static_cast<std::size_t>(effect)] = true;
    }
    m_info.transOutDuration = row.outDuration;
    m_info.staticScaleOptions = row.scaling;
}

} // namespace corvala::app
