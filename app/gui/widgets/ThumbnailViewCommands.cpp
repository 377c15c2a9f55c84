// The commands of the thumbnail grid: its context menu, opening a picture, the
// record properties, removing records and sending their files to the trash,
// reordering by drag and drop, and files dropped from the file manager.
#include "app/gui/rules/DragAutoScroll.h"
#include "app/gui/rules/RecordTexts.h"
#include "app/gui/rules/ThumbDrops.h"
#include "app/gui/widgets/RecordPropertiesDialog.h"
#include "app/gui/widgets/ThumbnailView.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace corvala::gui {

void ThumbnailView::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menu149"));
    const struct {
        int id;
        const char* text;
        std::function<void(int)> run;
    } entries[] = {
        {152, "&Select", [this](int i) { click(i, ClickKind::Plain); }},
        {154, "&Launch", [this](int i) { launch(i); }},
        {151, "Remove...", [this](int i) { removeOne(i); }},
        {153, "Delete...", [this](int i) { deleteOne(i); }},
        {159, "Select All\tCtrl+A", [this](int) { selectAll(); }},
        {160, "Remove Selected...\tDel", [this](int) { removeSelected(); }},
        {161, "Delete Selected...\tShift+Del", [this](int) { deleteSelected(); }},
        {150, "&Properties...", [this](int i) { showProperties(i); }},
    };
    for (const auto& entry : entries) {
        QAction* action = m_menu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QStringLiteral("id%1").arg(entry.id));
        connect(action, &QAction::triggered, this, [this, run = entry.run] {
            if (m_menuIndex >= 0 && m_menuIndex < m_doc.recordCount()) {
                run(m_menuIndex);
            }
        });
    }
}

// Not exec(): the menu must not hold the event loop (tests trigger its actions).
void ThumbnailView::contextMenuEvent(QContextMenuEvent* event)
{
    ensureCurrent();
    const int index = m_layout.recordInCell(event->pos(), m_first);
    if (index < 0) {
        return;
    }
    m_menuIndex = index;
    m_menu->findChild<QAction*>(QStringLiteral("id153"))->setEnabled(m_doc.record(index)->exists());
    m_menu->popup(event->globalPos());
}

void ThumbnailView::launch(int index)
{
    m_desktop.openUrl(QUrl::fromLocalFile(QString::fromStdString(m_doc.record(index)->getPath())));
}

void ThumbnailView::showProperties(int index)
{
    RecordPropertiesDialog dialog(*m_doc.record(index), this);
    m_prompts.runDialog(dialog);
}

// ---- removing and deleting --------------------------------------------------------

void ThumbnailView::removeOne(int index)
{
    const QString path = QString::fromStdString(m_doc.record(index)->getPath());
    if (m_prompts.ask(QStringLiteral("Confirm record removal"), QStringLiteral("Confirm removal of '%1'?").arg(path),
                      AskButtons::YesNo) == Answer::Yes) {
        removeRecords({index}, false);
    }
}

void ThumbnailView::deleteOne(int index)
{
    const QString path = QString::fromStdString(m_doc.record(index)->getPath());
    if (m_prompts.ask(QStringLiteral("Confirm record removal"),
                      QStringLiteral("Are you sure you want to send '%1' to the Trash?").arg(path),
                      AskButtons::YesNo) == Answer::Yes) {
        removeRecords({index}, true);
    }
}

void ThumbnailView::removeSelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        m_prompts.showMessage(BoxIcon::Stop, QStringLiteral("Error"), noRecordsSelectedText());
        return;
    }
    if (m_prompts.ask(QStringLiteral("Confirm record removal"), confirmRemovalText(static_cast<int>(rows.size())),
                      AskButtons::YesNo) == Answer::Yes) {
        removeRecords(rows, false);
    }
}

void ThumbnailView::deleteSelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        m_prompts.showMessage(BoxIcon::Stop, QStringLiteral("Error"), noRecordsSelectedText());
        return;
    }
    if (m_prompts.ask(QStringLiteral("Confirm delete file"), confirmDeleteText(static_cast<int>(rows.size())),
                      AskButtons::YesNo) == Answer::Yes) {
        removeRecords(rows, true);
    }
}

// From the last backwards, so the rows still to go keep their numbers. With
// trash, each file goes to the trash first and only then does its record leave
// the project. A file the trash refuses stays where it is (nothing is deleted for
// good): with one file the user is told, with several the user may go on (the
// record leaves, the file stays) or stop there.
void ThumbnailView::removeRecords(const std::vector<int>& rows, bool trash)
{
    std::vector<app::SlideShowObject*> records;
    for (int row : rows) {
        records.push_back(m_doc.record(row));
    }
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        app::SlideShowObject* record = *it;
        const QString path = QString::fromStdString(record->getPath());
        QString reason;
        if (trash && !m_desktop.moveToTrash(path, reason)) {
            const QString text = deleteFailedText(path, reason);
            if (records.size() == 1) {
                m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Confirm delete file"), text);
            } else if (m_prompts.ask(QStringLiteral("Confirm delete file"), text, AskButtons::OkCancel) !=
                       Answer::Yes) {
                break;
            }
        }
        m_doc.removeRecord(record);
    }
    refreshRecords();
}

// ---- reordering -------------------------------------------------------------------

void ThumbnailView::startReorderDrag(int index)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(ReorderFormat), QByteArray::fromStdString(m_doc.record(index)->getPath()));
    m_outgoing = data;
    m_dragging = true;
    if (m_dragRunner) {
        m_dragRunner(data);
        delete data;
    } else {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        drag->deleteLater();
    }
    m_outgoing = nullptr;
    m_dragging = false;
    m_dragScrollTimer->stop();
}

// The reorder format is known to every running copy of the program: only the data
// of the drag this pane started reorders this project.
bool ThumbnailView::isOwnDrag(const QMimeData* data) const
{
    return data != nullptr && data == m_outgoing && data->hasFormat(QString::fromLatin1(ReorderFormat));
}

bool ThumbnailView::dragScroll(QPoint pos)
{
    const int step = drag_scroll::step(pos.y(), viewport()->height(), m_first > 0, m_first < m_layout.lastFirstRow());
    if (step == 0) {
        return false;
    }
    setFirstRow(m_first + step);
    return true;
}

void ThumbnailView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (isOwnDrag(data) || (!data->hasFormat(QString::fromLatin1(ReorderFormat)) && data->hasUrls())) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void ThumbnailView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!isOwnDrag(event->mimeData())) {
        event->acceptProposedAction(); // files from the file manager: anywhere
        return;
    }
    m_dragPos = pos;
    m_dragOutside = false;
    if (dragScroll(pos)) {
        m_dragScrollTimer->start();
        event->ignore(); // scrolling, no drop here
        return;
    }
    if (m_layout.recordAt(pos, m_first) >= 0) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ThumbnailView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // Just past an edge the grid goes on scrolling; the timer then follows the
    // pointer itself, as no more moves are reported here.
    m_dragOutside = true;
    if (!m_dragging) {
        m_dragScrollTimer->stop();
    }
    event->accept();
}

void ThumbnailView::dropEvent(QDropEvent* event)
{
    ensureCurrent();
    m_dragScrollTimer->stop();
    const QPoint pos = event->position().toPoint();
    if (isOwnDrag(event->mimeData())) {
        dropReorder(pos);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else if (!event->mimeData()->hasFormat(QString::fromLatin1(ReorderFormat)) && event->mimeData()->hasUrls()) {
        dropFiles(event->mimeData(), pos);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ThumbnailView::dropReorder(QPoint pos)
{
    const int target = m_layout.recordAt(pos, m_first);
    const std::vector<int> rows = selectedRows();
    if (target < 0 || rows.empty()) {
        return;
    }
    std::vector<app::SlideShowObject*> moved;
    for (int row : rows) {
        moved.push_back(m_doc.record(row));
    }
    // The moved records stay selected: the selection follows the records.
    m_doc.moveRecords(reorderIndex(rows.front(), target), moved);
    refreshRecords();
}

// Dropped after the last picture (below it, or to its right in the last row)
// the files join the end of the show, where a user dropping "after everything"
// expects them; elsewhere off the records they go to the front.
void ThumbnailView::dropFiles(const QMimeData* data, QPoint pos)
{
    int index = m_layout.recordAt(pos, m_first);
    if (index < 0) {
        index = m_layout.isPastLastRecord(pos, m_first) ? m_doc.recordCount() : 0;
    }
    const ThumbDropResult result =
        dropIntoProject(localPathsOf(data->urls()), index, m_doc, app::AppSettings::instance());
    const QString warning = result.outcome.message();
    if (!warning.isEmpty()) {
        m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Warning"), warning);
    }
    if (result.outcome.added() + result.outcome.duplicates() == 0) {
        return;
    }
    if (result.folderAdded && m_syncHook) {
        m_syncHook();
    }
    refreshRecords();
}

} // namespace corvala::gui
