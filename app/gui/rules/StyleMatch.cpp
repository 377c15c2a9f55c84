/*
 * Finds the first style in the styles database whose values match the show parameters, walking the
 * database indices from 0 upward or following an order of indices the caller gives.
 */
#include "app/gui/rules/StyleMatch.h"

#include "app/styles/ShowStylesDb.h"

namespace corvala::gui {

int matchingStyleIndex(const compiler::AutoShowParams::Info& info)
{
    for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
        if (app::ShowStylesDb::getStyle(i)->matches(info)) {
            return i;
        }
    }
    return -1;
}

int matchingStyleIndex(const compiler::AutoShowParams::Info& info, const std::vector<int>& order)
{
    for (const int i : order) {
        const app::ShowStylesDb::StylesIfc* style = app::ShowStylesDb::getStyle(i);
        // An index in the order for which the database returns no style is skipped instead of
        // dereferenced.
        if (style != nullptr && style->matches(info)) {
            return i;
        }
    }
    return -1;
}

} // namespace corvala::gui
