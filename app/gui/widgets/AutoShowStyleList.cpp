/*
 * Shows the style database as a two-column tree. Each row keeps its style's address under a user
 * role, so rows map to styles directly and styles map back to rows by a linear search. reload
 * rebuilds every row in the order styles_pane::sortedOrder returns for the names, and marks only
 * user styles editable. It restores the current item and the selection while selection signals are
 * blocked. An in-place edit emits styleEdited and sets a pending flag, and once no editor is open
 * the list reloads. Delete is claimed from shortcuts and turned into deleteRequested.
 */
#include "app/gui/widgets/AutoShowStyleList.h"

#include "app/gui/rules/StylesPaneRules.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace corvala::gui {

namespace {

constexpr int StyleRole = Qt::UserRole;
// User styles share one picture, after the built-in ones.
constexpr int UserIcon = 3;

QString fromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

// Four small pictures: one, two or three frames for the built-in styles (how many
// pictures they show side by side), and a frame with a pencil stroke for the
// user's own styles.
QPixmap drawIcon(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor fill = index == UserIcon ? QColor(250, 214, 120) : QColor(120, 170, 230);
    // Built-in index 0 draws one frame, 1 draws two and 2 draws three, while the user icon draws
    // one. The widths 12, 6 and 4 with a one-pixel gap fit the 16-pixel square: three frames start
    // at x 1, 6 and 11 and end before 15.
    const int frames = index == UserIcon ? 1 : index + 1;
    const int width = frames == 1 ? 12 : frames == 2 ? 6 : 4;
    for (int f = 0; f < frames; ++f) {
        const QRect frame(1 + f * (width + 1), 3, width, 10);
        painter.fillRect(frame, fill);
        painter.setPen(QColor(40, 60, 90));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    if (index == UserIcon) {
        painter.setPen(QPen(QColor(150, 40, 40), 2));
        painter.drawLine(6, 12, 14, 4);
    }
    return pixmap;
}

} // namespace

bool AutoShowStyleList::selectStyle(const std::string& name)
{
    QTreeWidgetItem* item = itemOf(app::ShowStylesDb::findStyle(name));
    if (item == nullptr) {
        return false;
    }
    setCurrentItem(item);
    return true;
}

QIcon AutoShowStyleList::styleIcon(int index)
{
    // The icons are built once, on first use, and shared by every list. An index outside 0 to 3
    // gets the first picture.
    static const std::array<QIcon, 4> icons{QIcon(drawIcon(0)), QIcon(drawIcon(1)), QIcon(drawIcon(2)),
                                            QIcon(drawIcon(3))};
    return icons[static_cast<std::size_t>(index >= 0 && index < 4 ? index : 0)];
}

AutoShowStyleList::AutoShowStyleList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("id1126"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Style"), QStringLiteral("Description")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 150);
    // reload's own setText calls raise itemChanged too; m_filling keeps them from being reported
    // as user edits.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_filling) {
            m_sortPending = true;
            emit styleEdited(styleOf(item), column, item->text(column));
        }
    });
    reload();
}

void AutoShowStyleList::reload()
{
    // Both are taken as style pointers before clear() deletes the items, then matched against the
    // new rows; a style no longer listed finds no row.
    const StylesIfc* selected = selectedStyle();
    const StylesIfc* current = styleOf(currentItem());
    m_filling = true;
    // The blocker keeps clear() and the restore below from announcing selection changes to the
    // owner.
    const QSignalBlocker quiet(selectionModel());
    clear();
    QStringList names;
    for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
        names << fromStd(app::ShowStylesDb::getStyle(i)->getName());
    }
    // Row r shows database style m_order[r], while names stays indexed by database position.
    m_order = styles_pane::sortedOrder(names);
    QList<QTreeWidgetItem*> items;
    for (const int i : m_order) {
        StylesIfc* style = app::ShowStylesDb::getStyle(i);
        auto* item = new QTreeWidgetItem({names[i], fromStd(style->getDescription())});
        // The style's address is stored as an integer, so styleOf returns it from any row without
        // asking the database.
        item->setData(0, StyleRole, QVariant::fromValue(reinterpret_cast<quintptr>(style)));
        item->setIcon(0, styleIcon(style->isUserDefined() ? UserIcon : style->getIconIndex()));
        item->setToolTip(0, item->text(1));
        item->setToolTip(1, item->text(1));
        if (style->isUserDefined()) {
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        items << item;
    }
    addTopLevelItems(items);
    // Names are read whole: the column is as wide as the longest, 150 pixels at least.
    header()->resizeSection(0, std::max(150, sizeHintForColumn(0)));
    if (QTreeWidgetItem* item = itemOf(current)) {
        // NoUpdate moves the current item without touching the selection, so a current row that
        // was not selected stays unselected.
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    if (QTreeWidgetItem* item = itemOf(selected)) {
        item->setSelected(true);
    }
    m_filling = false;
    viewport()->update();
}

AutoShowStyleList::StylesIfc* AutoShowStyleList::styleOf(const QTreeWidgetItem* item) const
{
    return item == nullptr ? nullptr : reinterpret_cast<StylesIfc*>(item->data(0, StyleRole).value<quintptr>());
}

QTreeWidgetItem* AutoShowStyleList::itemOf(const StylesIfc* style) const
{
    if (style == nullptr) {
        return nullptr;
    }
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (styleOf(topLevelItem(row)) == style) {
            return topLevelItem(row);
        }
    }
    return nullptr;
}

AutoShowStyleList::StylesIfc* AutoShowStyleList::selectedStyle() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : styleOf(items.first());
}

// Del belongs to the list while it has the focus: it deletes a style here and
// must not reach the window's command that removes pictures.
bool AutoShowStyleList::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete counts alone or with the keypad flag; any other modifier lets the shortcut
        // through. Accepting the override sends the key to keyPressEvent instead of the shortcut.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QTreeWidget::event(event);
}

void AutoShowStyleList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    // The edited item is free once its editor is closed: only then may the list
    // be filled again.
    if (m_sortPending && !isEditing()) {
        m_sortPending = false;
        reload();
    }
}

void AutoShowStyleList::keyPressEvent(QKeyEvent* event)
{
    // Inside an open editor, Delete stays with the editor's text. Elsewhere it only asks the owner
    // and never reaches the base class.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        emit deleteRequested();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace corvala::gui
