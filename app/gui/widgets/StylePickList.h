#pragma once

#include "app/styles/ShowStylesDb.h"

#include <QTreeWidget>

namespace corvala::gui {

// Every style of the styles database as a list sorted by name, with the columns
// "Style" and "Description" and the style's icon; nothing is selected at first.
// The wizard's last page picks from it.
class StylePickList : public QTreeWidget {
public:
    explicit StylePickList(QWidget* parent = nullptr);

    // Null when no style is selected.
    const app::ShowStylesDb::StylesIfc* selectedStyle() const;
    // Selects the style of that name; false when there is none.
    bool selectStyle(const QString& name);

    // The icon of getIconIndex: one, two or several pictures at a time.
    static QIcon styleIcon(int iconIndex);
};

} // namespace corvala::gui
