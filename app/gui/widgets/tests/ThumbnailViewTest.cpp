/*
 * Tests the thumbnail grid against real PNG files in a temporary folder. The fixture starts the
 * rendering environment, points the thumbnail cache at its own folder, sets a thumbnail size of
 * 100 with file name, record and position texts on, and sizes the view so its viewport is exactly
 * 300 pixels wide. Helpers press, release and drop at cell centres, and a drag is run by a
 * replacement drag runner that drops at once. Thumbnails are made in the background by the view's
 * feed, so tests that look at them wait until it settles.
 */
#include "app/gui/widgets/ThumbnailView.h"
#include "app/gui/thumbs/tests/PictureFiles.h"
#include "app/gui/widgets/RecordPropertiesDialog.h"
#include "app/gui/widgets/ThumbnailFeed.h"
#include "app/gui/widgets/tests/GuiFixture.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace corvala::gui::testing {
namespace {

// A grid 300 pixels wide at size 100: two columns of cells 120 x 144.
class ThumbnailViewTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_EQ(render::GdiPlusEnv::init(), 0);
        ::setenv("XDG_CACHE_HOME", m_cache.path().c_str(), 1);
        app::AppSettings& settings = app::AppSettings::instance();
        settings.setThumbSize(100);
        settings.setDispFileName(true);
        settings.setDispRecordNum(true);
        settings.setDispPosId(true);
        m_view = std::make_unique<ThumbnailView>(m_doc, m_prompts, m_desktop);
        m_view->show();
        // The difference between the view's width and its viewport's is the frame and scroll bar,
        // added so the viewport itself is 300 wide; the assert holds the layout to two columns.
        m_view->resize(300 + (m_view->width() - m_view->viewport()->width()), 460);
        processEvents();
        ASSERT_EQ(m_view->viewport()->width(), 300);
    }
    void TearDown() override
    {
        m_view.reset();
        ::unsetenv("XDG_CACHE_HOME");
        GuiFixture::TearDown();
    }

    // count pictures p0.png, p1.png, ... of 40 x 30 (real ones: thumbnails can be made).
    void addPictures(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string path = m_files.file("p" + std::to_string(i) + ".png");
            // An ASSERT here returns from the helper only; pictures after a failed one are not
            // added.
            ASSERT_TRUE(writePicture(path, 40, 30));
            bool added = false;
            m_doc.addImage(path, added);
        }
        // The view reloads its records once, after all pictures are in.
        m_view->refreshRecords();
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_doc.recordCount(); ++i) {
            names.push_back(m_doc.record(i)->getTitle());
        }
        return names;
    }
    QPoint centreOf(int index) const { return m_view->cellOf(index).center(); }
    void press(int index, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(m_view->viewport(), Qt::LeftButton, modifiers, centreOf(index));
    }
    void release(int index, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, modifiers, centreOf(index));
    }
    void waitForThumbnails()
    {
        // At most 2000 rounds of 5 ms, about ten seconds, then 20 ms more for finished thumbnails
        // to be delivered.
        for (int i = 0; i < 2000 && !m_view->feed().isSettled(); ++i) {
            processEvents(5);
        }
        processEvents(20);
    }
    void drop(QMimeData& data, QPoint at)
    {
        // Enter, move and drop are sent in the order of a real drag over one spot, so what the
        // view decides on enter and move applies to the drop.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_view->viewport(), &move);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_view->viewport(), &dropped);
    }
    // A drag of the selection, started by pressing record from and moving away,
    // ended over record to.
    void dragSelection(int from, int to)
    {
        // The runner replaces the drag loop: once the drag starts, it moves the cursor over the
        // target and drops the drag's data there.
        m_view->setDragRunner([&](QMimeData* data) {
            QCursor::setPos(m_view->viewport()->mapToGlobal(centreOf(to)));
            drop(*data, centreOf(to));
        });
        press(from);
        // A move 20 pixels right and down with the button held goes far enough from the press to
        // start a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(centreOf(from) + QPoint(20, 20)),
                         m_view->viewport()->mapToGlobal(QPointF(centreOf(from) + QPoint(20, 20))), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_view->viewport(), &move);
        // The release comes after the drop, over the target.
        release(to);
    }

    base::TempFolder m_cache;
    std::unique_ptr<ThumbnailView> m_view;
};

TEST_F(ThumbnailViewTest, ClicksSelectOncePerPressAndTheStatusFollows)
{
    addPictures(10);
    // 300 pixels at size 100 give two columns.
    EXPECT_EQ(m_view->layout().columns(), 2);
    // A press on an unselected record selects it; its release does not undo that.
    press(3);
    release(3);
    // For one selected record, element 0 is its path and element 2 the record count.
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{3}));
    const auto one = m_view->selectionTexts();
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ((*one)[0], QString::fromStdString(m_doc.record(3)->getPath()));
    EXPECT_EQ((*one)[2], "10 records");
    // Ctrl: on at the press, and a Ctrl-click on a selected one takes it off at the release.
    press(5, Qt::ControlModifier);
    release(5, Qt::ControlModifier);
    press(1, Qt::ControlModifier);
    release(1, Qt::ControlModifier);
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{1, 3, 5}));
    press(5, Qt::ControlModifier);
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{1, 3, 5})); // not at the press
    release(5, Qt::ControlModifier);
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ((*m_view->selectionTexts())[0], "2 records selected.");
    // Shift from the last anchor (1).
    press(4, Qt::ShiftModifier);
    release(4, Qt::ShiftModifier);
    // Shift replaces the earlier {1, 3} with 1 through 4.
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{1, 2, 3, 4}));
    // A plain click on one of several keeps it alone; once more takes it off.
    press(2);
    release(2);
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{2}));
    press(2);
    release(2);
    // No selection gives no texts at all.
    EXPECT_TRUE(m_view->selectedRows().empty());
    EXPECT_FALSE(m_view->selectionTexts().has_value());
    // Clicks between cells select nothing.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(127, 20));
    EXPECT_TRUE(m_view->selectedRows().empty());
}

TEST_F(ThumbnailViewTest, KeysScrollAndMoveTheSelection)
{
    addPictures(40); // 20 rows, 3 visible at 460 pixels (pitch 149)
    ASSERT_EQ(m_view->layout().visibleRows(), 3);
    m_view->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_End);
    // End shows the last three rows: the first is 20 - 3 = 17; Page Up goes back one page of
    // three, to 14.
    EXPECT_EQ(m_view->firstRow(), 17);
    QTest::keyClick(m_view.get(), Qt::Key_PageUp);
    EXPECT_EQ(m_view->firstRow(), 14);
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    EXPECT_EQ(m_view->firstRow(), 0);
    // The scroll bar's value maps back to the same first row, so it and firstRow agree.
    EXPECT_EQ(m_view->layout().firstRowAt(m_view->verticalScrollBar()->value()), 0);
    QTest::keyClick(m_view.get(), Qt::Key_PageDown);
    EXPECT_EQ(m_view->layout().firstRowAt(m_view->verticalScrollBar()->value()), 3);

    QTest::keyClick(m_view.get(), Qt::Key_Home);
    press(5);
    release(5);
    QTest::keyClick(m_view.get(), Qt::Key_Down);
    // Down moves one row of two columns, from 5 to 7; Left moves back one record, to 6.
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{7}));
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{6}));
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(m_view.get(), Qt::Key_Down);
    }
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{12}));
    // Three more Downs reach 12, in row 6; showing it at the bottom of three visible rows needs a
    // first row of 6 - 3 + 1 = 4.
    EXPECT_EQ(m_view->firstRow(), 4); // row 6 came into view at the bottom
}

TEST_F(ThumbnailViewTest, DraggingTheSelectionReordersAndOnlyThisPanesDragIsTaken)
{
    m_view->resize(m_view->width(), 620); // all eight records in view: no drag scrolling
    addPictures(8);
    press(2);
    release(2);
    press(3, Qt::ControlModifier);
    release(3, Qt::ControlModifier);
    // Records 2 and 3 dropped on 6 move after it: p4, p5 and p6 shift up, and the pair lands at 5
    // and 6.
    dragSelection(2, 6);
    EXPECT_EQ(titles(), (std::vector<std::string>{"p0.png", "p1.png", "p4.png", "p5.png", "p6.png", "p2.png", "p3.png",
                                                  "p7.png"}));
    // The moved records stay selected, and the drag's own release clicked nothing.
    EXPECT_EQ(m_view->selectedRows(), (std::vector<int>{5, 6}));
    // Dragged back and dropped on 0, the pair lands before it, at 0 and 1.
    dragSelection(5, 0);
    EXPECT_EQ(titles(), (std::vector<std::string>{"p2.png", "p3.png", "p0.png", "p1.png", "p4.png", "p5.png", "p6.png",
                                                  "p7.png"}));
    dragSelection(0, 1); // onto itself
    EXPECT_EQ(titles().front(), "p2.png");
    EXPECT_EQ(titles()[1], "p3.png");

    // The same format from another running copy (not this pane's drag) is refused.
    QMimeData foreign;
    // Only the format matches; no drag of this view's own is running.
    foreign.setData(QString::fromLatin1(ThumbnailView::ReorderFormat), "/elsewhere/x.jpg");
    QDragEnterEvent enter(centreOf(6), Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_view->viewport(), &enter);
    // The enter is refused, and a drop sent anyway leaves the order unchanged.
    EXPECT_FALSE(enter.isAccepted());
    const auto before = titles();
    drop(foreign, centreOf(6));
    EXPECT_EQ(titles(), before);
}

TEST_F(ThumbnailViewTest, FilesDroppedFromTheFileManager)
{
    addPictures(6);
    QList<QUrl> urls;
    for (const char* name : {"new/a.png", "new/b.png", "new/c.png"}) {
        urls << QUrl::fromLocalFile(QString::fromStdString(makeFile(name)));
    }
    QMimeData three;
    three.setUrls(urls);
    // Dropped on record 4, the three files are inserted there in their order, pushing the old
    // records 4 and 5 back.
    drop(three, centreOf(4));
    ASSERT_EQ(m_doc.recordCount(), 9);
    EXPECT_EQ(m_doc.record(4)->getTitle(), "a.png");
    EXPECT_EQ(m_doc.record(5)->getTitle(), "b.png");
    EXPECT_EQ(m_doc.record(6)->getTitle(), "c.png");

    // Below the last picture: at the end of the show.
    QMimeData last;
    last.setUrls({QUrl::fromLocalFile(QString::fromStdString(makeFile("new/z.png")))});
    // Scrolled to the end, a point 8 pixels above the viewport's bottom at x 140 lies below the
    // last cell.
    m_view->setFirstRow(m_view->layout().lastFirstRow());
    drop(last, QPoint(140, m_view->viewport()->height() - 8));
    EXPECT_EQ(m_doc.record(m_doc.recordCount() - 1)->getTitle(), "z.png");

    // A folder becomes a project folder and the window synchronises.
    makeFile("folder/x.png");
    int syncs = 0;
    // The hook counts synchronisations; only the folder drop should cause one.
    m_view->setSyncHook([&syncs] { ++syncs; });
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(QString::fromStdString(m_files.file("folder")))});
    drop(folder, centreOf(0));
    EXPECT_EQ(syncs, 1);
    ASSERT_EQ(m_doc.folderCount(), 1);

    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("http://example.org/a.png"))});
    // A non-local URL is rejected with a warning and adds nothing, so no sync happens.
    drop(web, centreOf(0));
    ASSERT_FALSE(m_prompts.boxes.empty());
    EXPECT_EQ(m_prompts.boxes.back().title, "Warning");
    EXPECT_EQ(m_prompts.boxes.back().text, "Invalid file type. File(s) not added to project.");
    EXPECT_EQ(syncs, 1);
}

TEST_F(ThumbnailViewTest, PositionNumbersSkipMissingFilesAndNeedPositions)
{
    addPictures(5);
    std::filesystem::remove(m_doc.record(1)->getPath());
    m_doc.record(1)->refreshStatus();
    // Three positions for five records, one of them missing.
    m_doc.setOrderedPositions({script::Center, script::TopCenter, script::BottomCenter});
    m_view->refreshRecords();
    // The missing record gets 0 and is skipped; the others count 1, 2, 3 and wrap back to 1.
    const int expected[] = {1, 0, 2, 3, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_view->positionNumber(i), expected[i]) << i;
    }
    // With no positions, every record shows 0.
    m_doc.setOrderedPositions({});
    m_view->refreshRecords();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_view->positionNumber(i), 0);
    }
}

TEST_F(ThumbnailViewTest, OnlyTheWantedRangeGetsThumbnailsAndASizeChangeRebuilds)
{
    addPictures(30); // rows of 2, 3 visible: records 0..7 are wanted
    waitForThumbnails();
    std::vector<std::uint64_t> requested = m_view->feed().requested();
    // Background workers request in any order, so both lists are sorted before comparing.
    std::sort(requested.begin(), requested.end());
    std::vector<std::uint64_t> wanted;
    for (int i = 0; i < 8; ++i) {
        wanted.push_back(m_doc.record(i)->getId());
    }
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(requested, wanted);
    ASSERT_NE(m_view->feed().pixmap(m_doc.record(0)->getId()), nullptr);
    // A 40 x 30 picture at size 100 keeps its shape: 100 x 75.
    EXPECT_EQ(m_view->feed().pixmap(m_doc.record(0)->getId())->size(), QSize(100, 75));
    int w = 0, h = 0;
    EXPECT_TRUE(m_doc.record(7)->getDimension(w, h));
    EXPECT_EQ(w, 40);
    // Record 8 lies outside the wanted range, so no thumbnail was made for it.
    EXPECT_EQ(m_view->feed().pixmap(m_doc.record(8)->getId()), nullptr);

    app::AppSettings::instance().setThumbSize(50);
    // Rebuilding after the size change lays out four columns and makes new thumbnails: 40 x 30 at
    // size 50 becomes 50 x 37, the half pixel dropped.
    m_view->rebuild();
    waitForThumbnails();
    EXPECT_EQ(m_view->layout().columns(), 4);
    ASSERT_NE(m_view->feed().pixmap(m_doc.record(0)->getId()), nullptr);
    EXPECT_EQ(m_view->feed().pixmap(m_doc.record(0)->getId())->size(), QSize(50, 37));

    // Scrolling back finds the thumbnails kept in memory: nothing is asked again.
    m_view->setFirstRow(m_view->layout().lastFirstRow());
    waitForThumbnails();
    // The count after scrolling to the end; going back to the top must not add to it.
    const std::size_t asked = m_view->feed().requested().size();
    m_view->setFirstRow(0);
    waitForThumbnails();
    EXPECT_EQ(m_view->feed().requested().size(), asked);
    EXPECT_NE(m_view->feed().pixmap(m_doc.record(0)->getId()), nullptr);
}

TEST_F(ThumbnailViewTest, AThumbnailOfARecordRemovedMeanwhileIsDropped)
{
    addPictures(6);
    // The first record's thumbnail is the first handed out: a worker has it now.
    const std::uint64_t gone = m_doc.record(0)->getId();
    m_doc.removeRecord(m_doc.record(0));
    m_view->refreshRecords();
    waitForThumbnails();
    EXPECT_EQ(m_view->feed().pixmap(gone), nullptr);
    EXPECT_NE(m_view->feed().pixmap(m_doc.record(0)->getId()), nullptr);
    // Five made, one per remaining record; the removed record's thumbnail is not kept.
    EXPECT_EQ(m_view->feed().made(), 5);
}

TEST_F(ThumbnailViewTest, RemoveAndDeleteAskAndOnlyEverUseTheTrash)
{
    addPictures(6);
    std::filesystem::remove(m_doc.record(5)->getPath());
    m_doc.record(5)->refreshStatus();
    m_view->refreshRecords();
    QMenu* menu = m_view->contextMenu();
    const auto openMenuOn = [&](int index) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, centreOf(index), m_view->mapToGlobal(centreOf(index)));
        QCoreApplication::sendEvent(m_view->viewport(), &event);
        processEvents();
        // The menu is hidden after events run, leaving its actions enabled or disabled for the
        // record it was opened on.
        menu->hide();
    };
    // Actions are found by their object names, "id" followed by the number.
    const auto trigger = [&](int id) { menu->findChild<QAction*>(QStringLiteral("id%1").arg(id))->trigger(); };

    openMenuOn(5);
    EXPECT_FALSE(menu->findChild<QAction*>("id153")->isEnabled()); // its file is missing
    openMenuOn(0);
    EXPECT_TRUE(menu->findChild<QAction*>("id153")->isEnabled());

    const std::string first = m_doc.record(0)->getPath();
    m_prompts.answers = {Answer::Yes};
    // Yes confirms; the file is handed to the desktop's trash and the record leaves.
    trigger(153);
    EXPECT_EQ(m_prompts.questions.back().title, "Confirm record removal");
    EXPECT_EQ(m_prompts.questions.back().text,
              QStringLiteral("Are you sure you want to send '%1' to the Trash?").arg(QString::fromStdString(first)));
    ASSERT_EQ(m_desktop.trashed.size(), 1u);
    EXPECT_EQ(m_doc.recordCount(), 5);

    // The trash refuses a single file: the user is told with OK only.
    const QString refused = QString::fromStdString(m_doc.record(0)->getPath());
    m_desktop.refuse = {refused};
    openMenuOn(0);
    m_prompts.answers = {Answer::Yes};
    trigger(153);
    EXPECT_TRUE(m_prompts.boxes.back().text.startsWith("Unable to delete file " + refused));

    // Several: OK goes on (the record leaves, the file stays), Cancel stops there.
    m_doc.OnNewDocument();
    addPictures(4);
    m_desktop.refuse = {QString::fromStdString(m_doc.record(3)->getPath()),
                        QString::fromStdString(m_doc.record(1)->getPath())};
    m_view->selectAll();
    // Deleting goes from the last record back: p3 is refused and OK lets its record leave with the
    // file kept, p2 is trashed, then p1 is refused and Cancel stops, so p0 and p1 stay.
    m_prompts.answers = {Answer::Yes, Answer::Yes, Answer::Cancel};
    m_view->deleteSelected();
    EXPECT_EQ(titles(), (std::vector<std::string>{"p0.png", "p1.png"}));
    EXPECT_TRUE(std::filesystem::exists(m_files.file("p3.png")));

    // Remove one asks with the path and leaves every file alone.
    openMenuOn(0);
    m_prompts.answers = {Answer::Yes};
    trigger(151);
    EXPECT_EQ(m_prompts.questions.back().text,
              "Confirm removal of '" + QString::fromStdString(m_files.file("p0.png")) + "'?");
    EXPECT_EQ(titles(), (std::vector<std::string>{"p1.png"}));
    // Remove never touches files: all four pictures are still on disk.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::filesystem::exists(m_files.file("p" + std::to_string(i) + ".png"))) << i;
    }
}

TEST_F(ThumbnailViewTest, PropertiesAndLaunch)
{
    addPictures(2);
    waitForThumbnails();
    std::filesystem::remove(m_doc.record(1)->getPath());
    std::map<QString, QString> shown;
    // The handler reads the labelled values while the dialog is open and accepts it.
    m_prompts.dialogHandler = [&shown](QDialog& dialog) {
        auto& properties = static_cast<RecordPropertiesDialog&>(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Record Properties");
        for (const char* label : {"Title:", "Location:", "Size(KB):", "Last Modified:", "Dimensions:"}) {
            shown[label] = properties.value(label);
        }
        return true;
    };
    m_view->showProperties(0);
    EXPECT_EQ(m_prompts.dialogs.back(), "id155");
    EXPECT_EQ(shown["Title:"], "p0.png");
    EXPECT_EQ(shown["Location:"], QString::fromStdString(m_files.path()) + "/");
    EXPECT_EQ(
        shown["Size(KB):"],
        QString::asprintf("%.2f", static_cast<double>(std::filesystem::file_size(m_files.file("p0.png"))) / 1024));
    EXPECT_NE(shown["Last Modified:"], "Unavailable");
    EXPECT_EQ(shown["Dimensions:"], "Width=40 x Height=30");
    m_view->showProperties(1);
    // Record 1's file was removed, so its size and date read Unavailable.
    EXPECT_EQ(shown["Size(KB):"], "Unavailable");
    EXPECT_EQ(shown["Last Modified:"], "Unavailable");

    // Double-clicking a cell opens its file through the desktop, as a local file URL.
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, centreOf(0));
    ASSERT_FALSE(m_desktop.opened.empty());
    EXPECT_EQ(m_desktop.opened.back(), QUrl::fromLocalFile(QString::fromStdString(m_files.file("p0.png"))));
}

} // namespace
} // namespace corvala::gui::testing
