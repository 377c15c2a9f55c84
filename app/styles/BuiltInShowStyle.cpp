/*
 * Fills the inherited parameters from one table row, field by field; a row with an empty position
 * list becomes a random-order style with no positions.
 */
#include "app/styles/BuiltInShowStyle.h"

#include <algorithm>

namespace corvala::app {

BuiltInShowStyle::BuiltInShowStyle(const Row& row)
    : m_name(row.name), m_description(row.description), m_iconIndex(row.iconIndex)
{
    m_info.transInEffects = row.inEffects.flags;
    m_info.transInDelay = row.delay;
    m_info.transInDuration = row.inDuration;
    m_info.numImagesPerInterval = row.group;
    m_info.transInFront = row.inFront;
    m_info.randomOrder = row.positions.count == 0;
    m_info.numPositions = row.positions.count;
    std::copy_n(row.positions.items.begin(), row.positions.count, m_info.positions.begin());
    m_info.onStageDuration = row.stay;
    m_info.transOutEffects = row.outEffects.flags;
    m_info.transOutDuration = row.outDuration;
    m_info.staticScaleOptions = row.scaling;
}

} // namespace corvala::app
