/*
 * Shows the project's records as one painted grid of thumbnail cells inside a scroll area.
 * refreshRecords copies each record's id into m_ids and m_indexOfId, carries the selection over by
 * id and computes position numbers. relayout then rebuilds the ThumbLayout from the viewport size,
 * sets the scroll bar, and wantVisible asks the ThumbnailFeed for the records in the layout's
 * wanted range. m_first, the first shown row, is shared by painting, hit testing and the feed
 * request, and changes through the scroll bar or setFirstRow. Paint, press and key handling call
 * ensureCurrent first, so a record count that changed behind the view is picked up before any
 * index is used.
 */
#include "app/gui/widgets/ThumbnailView.h"

#include "app/gui/rules/ThumbNumbering.h"
#include "app/gui/rules/ThumbStatusTexts.h"
#include "app/gui/widgets/OptionsDialog.h"
#include "app/gui/widgets/ThumbnailFeed.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <qdrawutil.h>

#include <unordered_set>

namespace corvala::gui {

// The feed is made before readSettings, which calls m_feed->setSize, and refreshRecords runs last
// because its layout needs the thumbnail size and caption options just read.
ThumbnailView::ThumbnailView(app::ProjectDoc& doc, UiPrompts& prompts, DesktopActions& desktop, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_prompts(prompts), m_desktop(desktop)
{
    setObjectName(QStringLiteral("thumbPane"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_emptyFont = QFont(QStringLiteral("Arial"));
    m_emptyFont.setPixelSize(28);
    m_emptyFont.setBold(true);

    // The feed resolves ids through recordOfId, so a thumbnail finishing after its record was
    // removed or moved finds null or the record's current place.
    m_feed = new ThumbnailFeed([this](std::uint64_t id) { return recordOfId(id); }, this);
    connect(m_feed, &ThumbnailFeed::arrived, this, [this](const std::vector<std::uint64_t>& ids) {
        for (std::uint64_t id : ids) {
            // Ids no longer in the map belong to removed records and are skipped; cellOf gives an
            // empty rectangle for a record with no cell on screen.
            const auto it = m_indexOfId.find(id);
            if (it != m_indexOfId.end()) {
                viewport()->update(cellOf(it->second));
            }
        }
        if (m_selection.selectedCount() == 1) {
            emit statusChanged(); // the size of the selected picture may be known now
        }
    });
    connect(m_feed, &ThumbnailFeed::settled, this, [this] {
        // With no records there is nothing to wait for, so screenfulReady is never sent for an
        // empty project.
        if (!m_ids.empty()) {
            emit screenfulReady();
        }
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int position) {
        // The bar holds a layout position, not a row; firstRowAt turns it into a row, and moves
        // that stay within the same row change nothing.
        const int first = m_layout.firstRowAt(position);
        if (first != m_first) {
            m_first = first;
            wantVisible();
            viewport()->update();
            emit statusChanged();
        }
    });
    // While a reorder drag sits in an edge zone, the grid scrolls again every 100 ms until
    // dragScroll finds no step; once the drag has left the view the pointer is read globally.
    m_dragScrollTimer = new QTimer(this);
    m_dragScrollTimer->setInterval(100);
    connect(m_dragScrollTimer, &QTimer::timeout, this, [this] {
        if (!dragScroll(m_dragOutside ? viewport()->mapFromGlobal(QCursor::pos()) : m_dragPos)) {
            m_dragScrollTimer->stop();
        }
    });
    buildMenu();
    readSettings();
    refreshRecords();
}

ThumbnailView::~ThumbnailView() = default;

app::SlideShowObject* ThumbnailView::recordOfId(std::uint64_t id) const
{
    const auto it = m_indexOfId.find(id);
    // The map can be older than the document, so the index is checked against the current count
    // and the record there must still carry the same id.
    if (it == m_indexOfId.end() || it->second >= m_doc.recordCount()) {
        return nullptr;
    }
    app::SlideShowObject* record = m_doc.record(it->second);
    return record->getId() == id ? record : nullptr;
}

void ThumbnailView::readSettings()
{
    const app::AppSettings& settings = app::AppSettings::instance();
    m_size = settings.getThumbSize();
    m_showNames = settings.getDispFileName();
    m_showRecordNumbers = settings.getDispRecordNum();
    m_showPositions = settings.getDispPosId();
    m_captionFont = OptionsDialog::toQFont(settings.getFont());
    m_captionColour = OptionsDialog::toQColor(settings.getFontColor());
    // The feed is told last, so its later thumbnails come at the new size.
    m_feed->setSize(m_size);
}

void ThumbnailView::rebuild()
{
    readSettings();
    relayout();
    viewport()->update();
}

void ThumbnailView::refreshRecords()
{
    const int count = m_doc.recordCount();
    std::vector<std::uint64_t> ids(static_cast<std::size_t>(count));
    m_indexOfId.clear();
    m_indexOfId.reserve(static_cast<std::size_t>(count));
    std::vector<bool> exists(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const app::SlideShowObject* record = m_doc.record(i);
        ids[static_cast<std::size_t>(i)] = record->getId();
        // If two records shared an id, emplace would keep the first index.
        m_indexOfId.emplace(record->getId(), i);
        exists[static_cast<std::size_t>(i)] = record->exists();
    }
    // followRecords needs the old id order as well as the new one, so it must run before m_ids is
    // replaced.
    m_selection.followRecords(m_ids, ids);
    m_ids = std::move(ids);
    m_positions = positionNumbers(exists, m_doc.getShowParams().getNumOrderedPositions());
    relayout();
    viewport()->update();
    emit statusChanged();
}

void ThumbnailView::relayout()
{
    const QSize pane = viewport()->size();
    m_layout = ThumbLayout(ThumbLayoutInput{pane.width(), pane.height(), static_cast<int>(m_ids.size()), m_size,
                                            m_showNames, m_showRecordNumbers || m_showPositions});
    // After fewer records or a taller pane the old first row may lie past the last possible one;
    // clamping keeps it in range.
    m_first = m_layout.clampFirstRow(m_first);
    QScrollBar* bar = verticalScrollBar();
    {
        // The blocker keeps the valueChanged handler from running while the range and value are
        // set; m_first is already right here.
        const QSignalBlocker quiet(bar);
        const ThumbLayout::ScrollBar steps = m_layout.scrollBar(m_first);
        bar->setRange(0, steps.maximum);
        // Without scrolling only the range is set; the steps and value are left as they were.
        if (m_layout.scrolling()) {
            bar->setSingleStep(steps.singleStep);
            bar->setPageStep(steps.pageStep);
            bar->setValue(steps.value);
        }
    }
    bar->setEnabled(m_layout.scrolling());
    wantVisible();
}

void ThumbnailView::setFirstRow(int row)
{
    // The bar is set even when the row does not change, so it snaps to the start of that row.
    const int first = m_layout.clampFirstRow(row);
    {
        const QSignalBlocker quiet(verticalScrollBar());
        verticalScrollBar()->setValue(m_layout.positionOf(first));
    }
    if (first != m_first) {
        m_first = first;
        wantVisible();
        viewport()->update();
        emit statusChanged();
    }
}

void ThumbnailView::wantVisible()
{
    const ThumbLayout::Range range = m_layout.wantedRange(m_first);
    std::vector<ThumbnailFeed::Wanted> wanted;
    // The range is inclusive; when last is below first the list stays empty.
    for (int i = range.first; i <= range.last; ++i) {
        const app::SlideShowObject* record = m_doc.record(i);
        wanted.push_back({record->getId(), record->getPath(), record->exists()});
    }
    m_feed->want(wanted);
}

std::pair<int, int> ThumbnailView::visibleRecords() const
{
    const ThumbLayout::Range range = m_layout.visibleRecords(m_first);
    return {range.first, range.last};
}

QRect ThumbnailView::cellOf(int index) const
{
    const int k = m_layout.cellOfRecord(index, m_first);
    return k < 0 ? QRect() : m_layout.cellRect(k);
}

int ThumbnailView::positionNumber(int index) const
{
    // Indexes outside the numbered list give 0.
    return index >= 0 && index < static_cast<int>(m_positions.size()) ? m_positions[static_cast<std::size_t>(index)]
                                                                      : 0;
}

std::optional<std::array<QString, 3>> ThumbnailView::selectionTexts() const
{
    const int count = static_cast<int>(m_ids.size());
    if (m_selection.selectedCount() == 1) {
        const int index = m_selection.selectedIndexes().front();
        const app::SlideShowObject* record = m_doc.record(index);
        int w = 0, h = 0;
        // A failed lookup may leave partial values, so both are forced to 0 and the texts get a
        // zero size.
        if (!record->getDimension(w, h)) {
            w = h = 0;
        }
        return oneSelectedTexts(QString::fromStdString(record->getPath()), w, h, index, count);
    }
    if (m_selection.selectedCount() > 1) {
        return manySelectedTexts(m_selection.selectedCount(), count);
    }
    return std::nullopt;
}

// ---- painting -------------------------------------------------------------------

void ThumbnailView::ensureCurrent()
{
    // Only the count is compared, so a reorder that keeps the count is not caught here.
    if (static_cast<int>(m_ids.size()) != m_doc.recordCount()) {
        refreshRecords();
    }
}

void ThumbnailView::paintEvent(QPaintEvent* event)
{
    ensureCurrent();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (m_ids.empty()) {
        painter.setFont(m_emptyFont);
        painter.setPen(QColor(0xB4, 0xB4, 0xB4));
        const int line = QFontMetrics(m_emptyFont).lineSpacing();
        // The hint is wrapped and centred in a box five lines tall, 15 px below the top.
        painter.drawText(QRect(0, 15, viewport()->width(), line * 5),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("Drag and drop image files or folders into this area."));
        return;
    }
    const int cells = m_layout.cellRows() * m_layout.columns();
    // Every cell of the layout is visited, and only those meeting the exposed area are drawn.
    for (int k = 0; k < cells; ++k) {
        if (m_layout.cellRect(k).intersects(event->rect())) {
            paintCell(painter, k);
        }
    }
}

void ThumbnailView::paintCell(QPainter& painter, int k)
{
    const QRect cell = m_layout.cellRect(k);
    // Cells past the last record give a negative index; they still get an empty panel before the
    // return below.
    const int index = m_layout.recordOfCell(k, m_first);
    const bool selected = m_selection.isSelected(index);
    // A selected cell is drawn sunken in the Dark brush, others raised in the Button brush.
    const QBrush fill = palette().brush(selected ? QPalette::Dark : QPalette::Button);
    qDrawShadePanel(&painter, cell, palette(), selected, 2, &fill);
    if (index < 0) {
        return;
    }
    const app::SlideShowObject* record = m_doc.record(index);
    const bool exists = record->exists();
    painter.setFont(m_captionFont);
    const QFontMetrics metrics(m_captionFont);
    // Titles keep 4 px from the sides and 3 px from top and bottom.
    const QRect inner = cell.adjusted(4, 3, -4, -3);
    if (m_showNames) {
        const QString title =
            metrics.elidedText(QString::fromStdString(record->getTitle()), Qt::ElideMiddle, inner.width());
        // A missing file's title and position are drawn in red.
        painter.setPen(exists ? m_captionColour : QColor(Qt::red));
        painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, title);
    }
    if (m_showRecordNumbers) {
        painter.setPen(m_captionColour);
        // The record number sits top left and the position top right, both 10 px in from the
        // sides.
        painter.drawText(cell.adjusted(10, 3, -10, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         recordNumberText(index));
    }
    if (m_showPositions) {
        const QString text = positionText(exists, positionNumber(index));
        painter.setPen(exists ? m_captionColour : QColor(Qt::red));
        painter.drawText(cell.adjusted(10, 3, -10, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    if (const QPixmap* pixmap = m_feed->pixmap(record->getId())) {
        // The pixmap is centred across the cell and around the layout's thumbnail centre; for a
        // cell 120 wide and a pixmap 100 wide, x is the cell's left plus 10.
        const int x = cell.x() + (cell.width() - pixmap->width()) / 2;
        const int y = cell.y() + m_layout.thumbnailCentreY() - pixmap->height() / 2;
        painter.drawPixmap(x, y, *pixmap);
    }
}

void ThumbnailView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    emit statusChanged();
}

// ---- selection ------------------------------------------------------------------

namespace {

ClickKind clickKindOf(Qt::KeyboardModifiers modifiers)
{
    // Shift wins when Shift and Ctrl are both held.
    if (modifiers & Qt::ShiftModifier) {
        return ClickKind::Shift;
    }
    return (modifiers & Qt::ControlModifier) ? ClickKind::Ctrl : ClickKind::Plain;
}

} // namespace

void ThumbnailView::click(int index, ClickKind kind)
{
    m_selection.click(index, kind);
    viewport()->update();
    emit statusChanged();
}

void ThumbnailView::selectOnly(int index)
{
    m_selection.setSelected({index});
    viewport()->update();
    emit statusChanged();
}

void ThumbnailView::selectAll()
{
    m_selection.selectAll();
    viewport()->update();
    emit statusChanged();
}

void ThumbnailView::mousePressEvent(QMouseEvent* event)
{
    ensureCurrent();
    // Cleared first, so a right press or a press off the cells leaves no press to follow.
    m_pressIndex = -1;
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int index = m_layout.recordInCell(event->position().toPoint(), m_first);
    if (index < 0) {
        return;
    }
    m_pressIndex = index;
    m_pressPos = event->position().toPoint();
    // ThumbSelection decides whether this click acts now or at release; when it acts now, release
    // and a drag that returns must not apply it again.
    m_appliedAtPress = m_selection.whenToApply(index) == ThumbSelection::ApplyAt::Press;
    if (m_appliedAtPress) {
        click(index, clickKindOf(event->modifiers()));
    }
}

void ThumbnailView::mouseMoveEvent(QMouseEvent* event)
{
    // Only a followed left press that is not already dragging can start a drag.
    if (m_pressIndex < 0 || !(event->buttons() & Qt::LeftButton) || m_dragging) {
        return;
    }
    // Below the platform's drag distance, measured as a Manhattan length, the move is still part
    // of a click.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    // Pressing an unselected record never drags; its release can still click.
    if (m_selection.isSelected(m_pressIndex)) {
        const int index = m_pressIndex;
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        // This returns only when the drag has ended.
        startReorderDrag(index);
        // A drag that ends where it began was a click after all, unless the press
        // applied the rule already.
        const QPoint now = viewport()->mapFromGlobal(QCursor::pos());
        // The count check guards against a drop that changed the records during the drag.
        if (!m_appliedAtPress && m_layout.recordInCell(now, m_first) == index && index < m_doc.recordCount()) {
            click(index, clickKindOf(modifiers));
        }
        // Cleared so the release after the drag does nothing more.
        m_pressIndex = -1;
    }
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release away from the pressed record's cell selects nothing.
    if (event->button() == Qt::LeftButton && m_pressIndex >= 0 && !m_appliedAtPress &&
        m_layout.recordInCell(event->position().toPoint(), m_first) == m_pressIndex) {
        click(m_pressIndex, clickKindOf(event->modifiers()));
    }
    m_pressIndex = -1;
}

void ThumbnailView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = m_layout.recordInCell(event->position().toPoint(), m_first);
    if (event->button() == Qt::LeftButton && index >= 0) {
        launch(index);
    }
}

void ThumbnailView::keyPressEvent(QKeyEvent* event)
{
    ensureCurrent();
    const int columns = m_layout.columns();
    const int count = static_cast<int>(m_ids.size());
    const int anchor = m_selection.anchor();
    int target = -1;
    switch (event->key()) {
    case Qt::Key_PageUp:
        // Page keys move by the number of visible rows; setFirstRow clamps at either end.
        setFirstRow(m_first - m_layout.visibleRows());
        return;
    case Qt::Key_PageDown:
        setFirstRow(m_first + m_layout.visibleRows());
        return;
    case Qt::Key_Home:
        setFirstRow(0);
        return;
    case Qt::Key_End:
        setFirstRow(m_layout.lastFirstRow());
        return;
    case Qt::Key_Left:
        // Indexes run across rows, so Left and Right wrap from one row's end to the next row's
        // start.
        target = anchor - 1;
        break;
    case Qt::Key_Right:
        target = anchor + 1;
        break;
    case Qt::Key_Up:
        // Up and Down move a whole row; with 5 columns and anchor 7, Up gives 2 and Down gives 12.
        target = anchor - columns;
        break;
    case Qt::Key_Down:
        target = anchor + columns;
        break;
    case Qt::Key_Delete:
        // Shift+Delete sends the files to the trash; Delete only removes the records from the
        // project.
        if (event->modifiers() & Qt::ShiftModifier) {
            deleteSelected();
        } else {
            removeSelected();
        }
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // No anchor, or a step off either end, does nothing; with 5 columns, Up from anchor 3 gives -2
    // and is dropped.
    if (anchor < 0 || target < 0 || target >= count) {
        return;
    }
    selectOnly(target);
    // firstRowShowing is given the current first row, so the grid scrolls only when the new record
    // is not already shown.
    setFirstRow(m_layout.firstRowShowing(target, m_first));
}

} // namespace corvala::gui
