/*
 * Supplies the On Screen page's maximum-size list entries, their display text, and the entry a
 * value selects.
 */
#include "app/gui/rules/ScaleListChoice.h"

#include <algorithm>

namespace corvala::gui::scale_lists {

const std::vector<int>& entries(ListKind kind)
{
    // 200 to 900 in steps of 50 makes fifteen entries.
    static const std::vector<int> pixels = [] {
        std::vector<int> v;
        for (int p = 200; p <= 900; p += 50) {
            v.push_back(p);
        }
        return v;
    }();
    static const std::vector<int> percent{200, 250, 300, 333, 350, 400, 450, 500, 550, 600,
                                          650, 667, 700, 750, 800, 850, 900, 950, 1000};
    return kind == ListKind::Pixels ? pixels : percent;
}

QString entryText(ListKind kind, int value)
{
    // Percent entries are thousandths, so 333 shows as "33.3%".
    return kind == ListKind::Pixels ? QString::asprintf("%d", value)
                                    : QString::asprintf("%.1f%%", static_cast<double>(value) * 0.1);
}

int choose(ListKind kind, int value, OptionActive active)
{
    if (active == OptionActive::No) {
        return InactiveEntry;
    }
    const std::vector<int>& list = entries(kind);
    // lower_bound relies on both lists ascending: pixels 420 selects 450 at index 5, and 1000
    // passes the end and selects 900 at index 14.
    const auto it = std::lower_bound(list.begin(), list.end(), value);
    return it == list.end() ? static_cast<int>(list.size()) - 1 : static_cast<int>(it - list.begin());
}

} // namespace corvala::gui::scale_lists
