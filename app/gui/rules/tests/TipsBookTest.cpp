/*
 * Checks TipsBook against small tip files written into a temporary folder. A book is loaded from a
 * file path, and next and previous read and update a caller-held uint32 cursor that stores the
 * index just after the tip last shown. The tests pin how a cursor outside the list restarts at the
 * first tip, when going back is allowed, and what an absent file or an overlong line gives.
 */
#include "app/gui/rules/TipsBook.h"
#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

namespace corvala::gui {
namespace {

TEST(TipsBook, WalksForwardAndBackAndWrapsAnIndexOutsideTheList)
{
    base::TempFolder folder;
    const std::string file = folder.path() + "/Tips.txt";
    app::testing::writeBytes(file, "first\nsecond\nthird\n");
    const TipsBook book = TipsBook::load(QString::fromStdString(file));
    ASSERT_EQ(book.count(), 3);

    // Each row gives the stored cursor, the tip next() returns and the cursor afterwards; 3, 7 and
    // 0xFFFFFFFF lie past the three tips, so each shows "first" and leaves the cursor at 1.
    const struct {
        std::uint32_t stored;
        const char* shown;
        std::uint32_t after;
    } opening[] = {
        {0, "first", 1}, {2, "third", 3}, {3, "first", 1}, {0xFFFFFFFFu, "first", 1}, {7, "first", 1},
    };
    for (const auto& c : opening) {
        std::uint32_t next = c.stored;
        EXPECT_EQ(book.next(next), c.shown) << c.stored;
        EXPECT_EQ(next, c.after) << c.stored;
    }

    // A cursor of 1 means only the first tip has been shown, so there is nothing before it:
    // previous() returns an empty string and leaves the cursor at 1.
    std::uint32_t next = 1;
    EXPECT_FALSE(TipsBook::canGoBack(next));
    EXPECT_TRUE(book.previous(next).isEmpty());
    EXPECT_EQ(next, 1u);
    EXPECT_EQ(book.next(next), "second");
    EXPECT_TRUE(TipsBook::canGoBack(next));
    EXPECT_EQ(book.previous(next), "first");
    EXPECT_EQ(next, 1u);
}

TEST(TipsBook, MissingFileGivesNoTipsAndLongLinesAreCut)
{
    EXPECT_TRUE(TipsBook::load("/nonexistent/Tips.txt").isEmpty());
    std::uint32_t next = 0;
    EXPECT_TRUE(TipsBook().next(next).isEmpty());

    base::TempFolder folder;
    const std::string file = folder.path() + "/Tips.txt";
    // The single 600-character line comes back at exactly MaxTipLength characters.
    app::testing::writeBytes(file, std::string(600, 'x') + "\n");
    const TipsBook book = TipsBook::load(QString::fromStdString(file));
    ASSERT_EQ(book.count(), 1);
    EXPECT_EQ(book.next(next).size(), TipsBook::MaxTipLength);
}

} // namespace
} // namespace corvala::gui
