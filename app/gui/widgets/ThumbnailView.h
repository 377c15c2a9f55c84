#pragma once

#include "app/gui/rules/ThumbLayout.h"
#include "app/gui/rules/ThumbSelection.h"
#include "app/gui/widgets/UiPrompts.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QMenu;
class QMimeData;
class QTimer;

namespace corvala::app {
class ProjectDoc;
class SlideShowObject;
} // namespace corvala::app

namespace corvala::gui {

class ThumbnailFeed;

// The "Images" page of the Project Contents pane: the project's pictures as a
// scrolling grid of thumbnails in show order. One painted area, no widget per
// cell: a cell is a rectangle of the layout that shows the record first row x
// columns + k, so ten thousand pictures cost no more windows than ten. The scroll
// bar runs over 0..10000 and the layout turns its position into the first row.
//
// Here the user selects records (plain, Ctrl and Shift clicks, arrows), opens a
// picture, removes records or sends their files to the trash, reorders the show
// by dragging thumbnails (only drags that started in this pane are taken), and
// drops files and folders from the file manager at a place in the show.
// Thumbnails come from a ThumbnailFeed, made off the UI thread.
class ThumbnailView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr const char* ReorderFormat = "application/x-corvala-cbformat";

    ThumbnailView(app::ProjectDoc& doc, UiPrompts& prompts, DesktopActions& desktop, QWidget* parent = nullptr);
    ~ThumbnailView() override;

    // The records changed (or only their numbering may have): renumber and lay out
    // again, keeping the selection of the records that are still there.
    void refreshRecords();
    // The thumbnail size, caption options or font changed: every thumbnail again.
    void rebuild();

    const ThumbLayout& layout() const { return m_layout; }
    int firstRow() const { return m_first; }
    void setFirstRow(int row);
    // The records whose cells are shown; last < first without records.
    std::pair<int, int> visibleRecords() const;
    QRect cellOf(int index) const;
    std::vector<int> selectedRows() const { return m_selection.selectedIndexes(); }
    const ThumbSelection& selection() const { return m_selection; }
    // The status texts of a selection; none when nothing is selected.
    std::optional<std::array<QString, 3>> selectionTexts() const;
    ThumbnailFeed& feed() { return *m_feed; }
    QMenu* contextMenu() const { return m_menu; }
    int positionNumber(int index) const;

    void selectAll();
    void removeSelected();
    void deleteSelected();
    void removeOne(int index);
    void deleteOne(int index);
    void launch(int index);
    void showProperties(int index);

    // A folder was dropped: the window synchronises.
    void setSyncHook(std::function<void()> hook) { m_syncHook = std::move(hook); }
    // Runs a reorder drag of the given data to its end. The program runs QDrag;
    // tests deliver the drag's events themselves.
    using DragRunner = std::function<void(QMimeData* data)>;
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

signals:
    // The selection or the shown records changed: the status bar follows.
    void statusChanged();
    // Every shown record that can have a thumbnail has one.
    void screenfulReady();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void readSettings();
    // The records changed behind the window's back (its refresh comes later).
    void ensureCurrent();
    void relayout();
    void wantVisible();
    void paintCell(QPainter& painter, int k);
    void click(int index, ClickKind kind);
    void selectOnly(int index);
    void startReorderDrag(int index);
    bool isOwnDrag(const QMimeData* data) const;
    bool dragScroll(QPoint pos);
    void dropReorder(QPoint pos);
    void dropFiles(const QMimeData* data, QPoint pos);
    void buildMenu();
    void removeRecords(const std::vector<int>& rows, bool trash);
    app::SlideShowObject* recordOfId(std::uint64_t id) const;

    app::ProjectDoc& m_doc;
    UiPrompts& m_prompts;
    DesktopActions& m_desktop;
    ThumbnailFeed* m_feed = nullptr;
    ThumbLayout m_layout;
    int m_first = 0;
    ThumbSelection m_selection;
    std::vector<std::uint64_t> m_ids;
    std::unordered_map<std::uint64_t, int> m_indexOfId;
    std::vector<int> m_positions;
    int m_size = 100;
    bool m_showNames = true;
    bool m_showRecordNumbers = true;
    bool m_showPositions = true;
    QFont m_captionFont;
    QColor m_captionColour;
    QFont m_emptyFont;

    // The press being followed: the record, where, and whether the click rule
    // was applied at the press already.
    int m_pressIndex = -1;
    QPoint m_pressPos;
    bool m_appliedAtPress = false;
    bool m_dragging = false;
    const QMimeData* m_outgoing = nullptr;
    DragRunner m_dragRunner;
    QTimer* m_dragScrollTimer = nullptr;
    QPoint m_dragPos;
    bool m_dragOutside = false; // the drag left the view; the scroll timer follows the pointer

    QMenu* m_menu = nullptr;
    int m_menuIndex = -1;
    std::function<void()> m_syncHook;
};

} // namespace corvala::gui
