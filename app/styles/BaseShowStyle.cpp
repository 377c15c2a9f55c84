/*
 * Copies a style's show parameters to and from a project's parameters and decides whether a
 * project's parameters equal the style. Style fields are copied one by one. Positions are copied
 * only when the source has some, with the count clamped so no index leaves the positions array.
 * matches compares every style field exactly and checks positions only for styles with a fixed
 * order.
 */
#include "app/styles/BaseShowStyle.h"

#include <algorithm>

namespace corvala::app {

namespace {

// A position count a caller's parameters may hold, made safe to index with.
int positionCount(const ShowStylesDb::Info& info)
{
    // Example: a count of -2 gives 0 and a count above MaxPositions gives MaxPositions, so copy_n
    // and equal stay within the array.
    return std::clamp(info.numPositions, 0, compiler::AutoShowParams::MaxPositions);
}

// Copies the style fields, positions apart.
void copyStyleFields(const ShowStylesDb::Info& from, ShowStylesDb::Info& to)
{
    to.transInEffects = from.transInEffects;
    to.transInDelay = from.transInDelay;
    to.transInDuration = from.transInDuration;
    to.numImagesPerInterval = from.numImagesPerInterval;
    to.transInFront = from.transInFront;
    to.randomOrder = from.randomOrder;
    to.onStageDuration = from.onStageDuration;
    to.transOutEffects = from.transOutEffects;
    to.transOutDuration = from.transOutDuration;
    to.staticScaleOptions = from.staticScaleOptions;
}

void copyPositions(const ShowStylesDb::Info& from, ShowStylesDb::Info& to)
{
    const int count = positionCount(from);
    // With no positions, as for a random-order style, the target keeps its old count and
    // positions; only randomOrder, copied with the other fields, changes.
    if (count > 0) {
        to.numPositions = count;
        std::copy_n(from.positions.begin(), count, to.positions.begin());
    }
}

} // namespace

BaseShowStyle::BaseShowStyle()
{
    m_info.transInEffects.fill(false);
    m_info.transOutEffects.fill(false);
    m_info.staticScaleOptions = {compiler::AutoShowTypes::FitFraction, 500, 500};
}

void BaseShowStyle::copyTo(Info& info) const
{
    copyStyleFields(m_info, info);
    copyPositions(m_info, info);
}

void BaseShowStyle::takeFromInfo(const Info& info)
{
    copyStyleFields(info, m_info);
    copyPositions(info, m_info);
}

bool BaseShowStyle::matches(const Info& info) const
{
    // Times are compared exactly: a style matches the parameters it was applied to,
    // never merely similar ones.
    const bool same =
        info.transInEffects == m_info.transInEffects && info.transOutEffects == m_info.transOutEffects &&
        info.transInDelay == m_info.transInDelay && info.transInDuration == m_info.transInDuration &&
        info.randomOrder == m_info.randomOrder && info.onStageDuration == m_info.onStageDuration &&
        info.transInFront == m_info.transInFront && info.numImagesPerInterval == m_info.numImagesPerInterval &&
        info.transOutDuration == m_info.transOutDuration && info.staticScaleOptions == m_info.staticScaleOptions;
    if (!same) {
        return false;
    }
    // A random-order style places pictures itself, so the project's positions do not matter here.
    if (m_info.randomOrder) {
        return true;
    }
    // The raw counts are compared, not the clamped ones, so out-of-range counts that differ are
    // never treated as equal.
    if (info.numPositions != m_info.numPositions) {
        return false;
    }
    const int count = positionCount(m_info);
    return std::equal(m_info.positions.begin(), m_info.positions.begin() + count, info.positions.begin());
}

} // namespace corvala::app
