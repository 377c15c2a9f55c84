/*
 * Lists the styles database in a two-column tree sorted by name, each row keeping its database
 * index so a selection maps back to its style; styleIcon draws the row icons at run time.
 */
#include "app/gui/widgets/StylePickList.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace corvala::gui {

StylePickList::StylePickList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("wizardStyleList"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Style"), QStringLiteral("Description")});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    for (int i = 0; i < app::ShowStylesDb::getNumStyles(); ++i) {
        const app::ShowStylesDb::StylesIfc* style = app::ShowStylesDb::getStyle(i);
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, QString::fromStdString(style->getName()));
        item->setText(1, QString::fromStdString(style->getDescription()));
        item->setToolTip(1, item->text(1));
        item->setIcon(0, styleIcon(style->getIconIndex()));
        // The index survives the sort below, and selectedStyle looks the style up by it.
        item->setData(0, Qt::UserRole, i);
    }
    sortItems(0, Qt::AscendingOrder);
    header()->resizeSection(0, 170);
    setCurrentItem(nullptr);
    // Cleared after sorting, so no row starts out current or selected.
    clearSelection();
}

const app::ShowStylesDb::StylesIfc* StylePickList::selectedStyle() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) {
        return nullptr;
    }
    return app::ShowStylesDb::getStyle(selected.first()->data(0, Qt::UserRole).toInt());
}

bool StylePickList::selectStyle(const QString& name)
{
    // Exact match on the name column; among duplicate names the first found is chosen.
    const QList<QTreeWidgetItem*> found = findItems(name, Qt::MatchExactly, 0);
    if (found.isEmpty()) {
        return false;
    }
    setCurrentItem(found.first());
    return true;
}

QIcon StylePickList::styleIcon(int iconIndex)
{
    // Indexes below 0 or above 2 are clamped, giving one to three pictures.
    const int pictures = std::clamp(iconIndex, 0, 2) + 1;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor colours[] = {QColor(0x2e, 0x7d, 0xd2), QColor(0x43, 0xa0, 0x47), QColor(0xef, 0x6c, 0x00)};
    // Example: two pictures get (14 - 2) / 2 = 6 pixels each at x 1 and 9; three get (14 - 4) / 3
    // = 3 pixels at x 1, 6 and 11, each with a 2-pixel gap.
    const int w = pictures == 1 ? 12 : (14 - 2 * (pictures - 1)) / pictures;
    for (int i = 0; i < pictures; ++i) {
        const QRect r(1 + i * (w + 2), 3, w, 10);
        painter.fillRect(r, colours[i]);
        painter.setPen(QColor(0x30, 0x30, 0x30));
        // The outline is shrunk by one pixel so it lies on the filled area's edge.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    return QIcon(pixmap);
}

} // namespace corvala::gui
