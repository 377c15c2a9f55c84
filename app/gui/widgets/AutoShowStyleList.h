#pragma once

#include "app/styles/ShowStylesDb.h"

#include <QTreeWidget>

#include <vector>

namespace corvala::gui {

// The list of show styles (control 1126): every style of the database in two
// columns, "Style" and "Description", sorted by name without regard to case,
// with the style's picture beside its name and its description as the tooltip.
// User styles are edited in place: a click on the selected item edits the
// clicked column (F2 the name). The Delete key asks the owner to delete.
//
// The list only shows the database; what a selection or an edit means is the
// owner's (the Styles pane, or any page that offers a choice of style).
class AutoShowStyleList : public QTreeWidget {
    Q_OBJECT
public:
    using StylesIfc = app::ShowStylesDb::StylesIfc;

    explicit AutoShowStyleList(QWidget* parent);

    // Lists the database again, keeping the selection and the current item
    // without a selection signal.
    void reload();

    StylesIfc* styleOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(const StylesIfc* style) const;
    // The selected style, or null.
    StylesIfc* selectedStyle() const;
    // Makes the style of that name current and selected; false when there is none.
    bool selectStyle(const std::string& name);
    // Database indices in list order.
    const std::vector<int>& order() const { return m_order; }
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    static QIcon styleIcon(int index);

signals:
    void deleteRequested();
    // An edit of a user style's name (column 0) or description (column 1) ended;
    // once the editor has closed, the list shows what the style then holds, in
    // its sorted place.
    void styleEdited(app::ShowStylesDb::StylesIfc* style, int column, const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    std::vector<int> m_order;
    bool m_filling = false;
    bool m_sortPending = false;
};

} // namespace corvala::gui
