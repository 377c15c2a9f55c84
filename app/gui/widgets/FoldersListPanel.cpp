/*
 * Shows a project's image folders as an editable two-column grid and turns it back into folder
 * records. The constructor builds the grid and its buttons. fill() replaces every row through
 * folder_rows::fill and appendRow(), and readBack() hands rows() to folder_rows::readBack. User
 * edits (a Yes/No pick, Add, Remove) go through markChanged(), which sets the changed flag and
 * tells the listener; rows added by fill() do not count as changes.
 */
#include "app/gui/widgets/FoldersListPanel.h"

#include "app/gui/widgets/ChooserFolders.h"
#include "app/project/AppSettings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace corvala::gui {

namespace {

constexpr int PathColumn = 0;
constexpr int IncludeColumn = 1;

// The "Include subfolders" cell: a drop-down of "Yes" and "No" that writes its
// choice into the cell the moment it is picked.
class IncludeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The editor stays open for the row's whole life (see appendRow), so it is never closed to
    // commit; each pick commits at once, which raises the grid's itemChanged and so markChanged().
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
        connect(box, &QComboBox::activated, this,
                [this, box] { emit const_cast<IncludeDelegate*>(this)->commitData(box); });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // Any text other than "Yes", ignoring case, shows as "No": "yes" selects index 0, "" or
        // "maybe" selects index 1.
        const bool yes = index.data().toString().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
        box->setCurrentIndex(yes ? 0 : 1);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The cell gets the box's text, so after an edit it always holds exactly "Yes" or "No".
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

FoldersListPanel::FoldersListPanel(UiPrompts& prompts, QWidget* parent) : QWidget(parent), m_prompts(prompts)
{
    // The grid starts with no rows; rows come only from fill() and addFolder().
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("id124"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Folder"), QStringLiteral("Include subfolders")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(PathColumn, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(IncludeColumn, QHeaderView::ResizeToContents);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid is the delegate's parent and deletes it.
    m_grid->setItemDelegateForColumn(IncludeColumn, new IncludeDelegate(m_grid));
    // Only the Include column counts because the path cells are not editable; insertions are
    // blocked in appendRow, so only user picks arrive here.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == IncludeColumn) {
            markChanged();
        }
    });

    // The buttons sit centred under the grid in a group 190 pixels wide, from 10
    // to 35 pixels below it.
    auto* buttons = new QWidget(this);
    // Add spans x 0 to 80 and Remove spans x 110 to 190, leaving a 30-pixel gap; both run from y
    // 10 to 35 inside the 35-pixel-high group.
    buttons->setFixedSize(190, 35);
    m_add = new QPushButton(QStringLiteral("Add..."), buttons);
    m_add->setObjectName(QStringLiteral("id122"));
    m_add->setGeometry(0, 10, 80, 25);
    m_remove = new QPushButton(QStringLiteral("Remove"), buttons);
    m_remove->setObjectName(QStringLiteral("id123"));
    m_remove->setGeometry(110, 10, 80, 25);
    connect(m_add, &QPushButton::clicked, this, [this] { addFolder(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeSelected(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
}

void FoldersListPanel::fill(const std::vector<app::ProjectFolder>& folders)
{
    // Clearing the rows first lets fill() replace the list instead of adding to it; the changed
    // flag is left as it is.
    m_grid->setRowCount(0);
    for (const FolderRow& row : folder_rows::fill(folders)) {
        appendRow(row);
    }
}

void FoldersListPanel::appendRow(const FolderRow& row)
{
    // Blocks itemChanged while the row is built, so loading or adding a row does not call
    // markChanged() through the grid; addFolder() marks the change itself.
    const QSignalBlocker quiet(m_grid);
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    auto* path = new QTableWidgetItem(row.path);
    // Without ItemIsEditable the path cannot be typed over.
    path->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    path->setToolTip(row.path);
    m_grid->setItem(r, PathColumn, path);
    m_grid->setItem(r, IncludeColumn, new QTableWidgetItem(row.include));
    m_grid->openPersistentEditor(m_grid->item(r, IncludeColumn));
}

std::vector<FolderRow> FoldersListPanel::rows() const
{
    std::vector<FolderRow> out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // Reads the cells' current text, so an edited Include shows up here without any other
        // bookkeeping.
        out.push_back(FolderRow{m_grid->item(r, PathColumn)->text(), m_grid->item(r, IncludeColumn)->text()});
    }
    return out;
}

void FoldersListPanel::readBack(std::vector<app::ProjectFolder>& folders) const
{
    folders = folder_rows::readBack(rows());
}

void FoldersListPanel::addFolder()
{
    app::AppSettings& settings = app::AppSettings::instance();
    QString folder = m_prompts.chooseFolder(QStringLiteral("Locate image folders."),
                                            chooserStartFolder(ChooserFolder::Pictures, settings.getLastImageFolder()));
    // An empty answer from the chooser adds nothing and changes nothing.
    if (folder.isEmpty()) {
        return;
    }
    // Trailing slashes go: "/photos//" becomes "/photos". The size check keeps a lone "/" whole.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    // The next chooser opens where this one ended, as the window's Add Folder does.
    settings.setLastImageFolder(folder.toStdString() + "/");
    // A new row always starts as "No", leaving its subfolders out.
    appendRow(FolderRow{folder, QStringLiteral("No")});
    markChanged();
}

void FoldersListPanel::removeSelected()
{
    std::set<int> selected;
    // Several cells of one row can be selected, so the set keeps each row number once, in
    // ascending order.
    for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes()) {
        selected.insert(index.row());
    }
    for (const int row : folder_rows::rowsToRemove(rows(), std::vector<int>(selected.begin(), selected.end()))) {
        m_grid->removeRow(row);
        // The listener is told once for each row removed.
        markChanged();
    }
}

void FoldersListPanel::markChanged()
{
    m_changed = true;
    if (m_listener != nullptr) {
        m_listener->folderListChanged();
    }
}

} // namespace corvala::gui
