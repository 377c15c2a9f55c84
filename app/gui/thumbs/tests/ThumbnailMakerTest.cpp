/*
 * Tests makeThumbnail, ThumbnailDiskCache and ThumbnailWorkers on real picture files written with
 * writePicture into a temporary folder. Each test points XDG_CACHE_HOME at its own temporary cache
 * folder. This keeps the cache entries checked here away from the user's cache, and keeps them
 * apart between tests.
 */
#include "app/gui/thumbs/ThumbnailMaker.h"
#include "app/gui/thumbs/ThumbnailDiskCache.h"
#include "app/gui/thumbs/ThumbnailWorkers.h"
#include "app/gui/thumbs/tests/PictureFiles.h"
#include "base/TempFolder.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "tools/testing/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace corvala::gui::testing {
namespace {

class ThumbnailMakerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(render::GdiPlusEnv::init(), 0); }
    // root() reads this variable on every call, so setting it here moves every entry path into
    // m_cache.
    void SetUp() override { ::setenv("XDG_CACHE_HOME", m_cache.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_CACHE_HOME"); }

    std::string picture(const std::string& name, int width, int height, int orientation = 1)
    {
        const std::string path = m_files.file(name);
        EXPECT_TRUE(writePicture(path, width, height, orientation));
        return path;
    }

    base::TempFolder m_files;
    base::TempFolder m_cache;
};

bool isRed(QRgb c)
{
    // The thresholds allow for JPEG colour error near the red and blue halves.
    return qRed(c) > 180 && qBlue(c) < 80;
}
bool isBlue(QRgb c)
{
    return qBlue(c) > 180 && qRed(c) < 80;
}

TEST_F(ThumbnailMakerTest, SizesFollowTheAspectAndNoSideVanishes)
{
    const struct {
        const char* name;
        int width, height, orientation, s;
        QSize thumb;
        int uprightWidth, uprightHeight;
    } cases[] = {
        {"wide.jpg", 400, 300, 1, 100, {100, 75}, 400, 300},
        {"tall.png", 300, 400, 1, 100, {75, 100}, 300, 400},
        {"needle.png", 1, 1000, 1, 100, {1, 100}, 1, 1000},
        {"small.png", 4, 3, 1, 100, {100, 75}, 4, 3}, // small pictures are stretched to the size
        {"large.jpg", 800, 600, 1, 200, {200, 150}, 800, 600},
        // Stored 80 x 40 and turned a quarter clockwise: upright it is 40 x 80.
        {"phone.jpg", 80, 40, 6, 100, {50, 100}, 40, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses id 7 to check that the id travels unchanged into the result.
        const ThumbnailResult result = makeThumbnail({7, picture(c.name, c.width, c.height, c.orientation), c.s});
        ASSERT_TRUE(result.made.ok()) << result.made.error().describe();
        EXPECT_EQ(result.id, 7u);
        const Thumbnail& made = result.made.value();
        EXPECT_EQ(made.image.size(), c.thumb);
        EXPECT_EQ(made.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(made.width, c.uprightWidth);
        EXPECT_EQ(made.height, c.uprightHeight);
    }
    // Upright: the stored left half (red) is on top after the quarter turn.
    const ThumbnailResult phone = makeThumbnail({1, m_files.file("phone.jpg"), 100});
    ASSERT_TRUE(phone.made.ok());
    // In the 50x100 thumbnail, (25,10) lies in the top part and (25,90) in the bottom part.
    EXPECT_TRUE(isRed(phone.made.value().image.pixel(25, 10)));
    EXPECT_TRUE(isBlue(phone.made.value().image.pixel(25, 90)));
}

TEST_F(ThumbnailMakerTest, UndecodableAndMissingFilesGiveNothing)
{
    app::testing::writeBytes(m_files.file("broken.jpg"), std::string("\xFF\xD8\xFF\xE0 not really", 15));
    // The three paths are a file that does not decode, a path that does not exist, and a folder,
    // which stat finds but which is not a regular file.
    for (const std::string& path : {m_files.file("broken.jpg"), m_files.file("absent.jpg"), m_files.path()}) {
        const ThumbnailResult result = makeThumbnail({3, path, 100});
        ASSERT_FALSE(result.made.ok()) << path;
        EXPECT_EQ(result.id, 3u);
        EXPECT_EQ(result.made.error().path, path);
        // A failure must leave no cache entry behind.
        EXPECT_FALSE(QFile::exists(
            ThumbnailDiskCache::entryPath(QString::fromStdString(path), ThumbnailDiskCache::Flavour::Normal)));
    }
}

TEST_F(ThumbnailMakerTest, TheDiskCacheIsWrittenReusedAndIgnoredOnceThePhotoChanges)
{
    const std::string path = picture("photo.jpg", 640, 480);
    const QString qpath = QString::fromStdString(path);
    ASSERT_TRUE(makeThumbnail({1, path, 100}).made.ok());
    const QString entry = ThumbnailDiskCache::entryPath(qpath, ThumbnailDiskCache::Flavour::Normal);
    EXPECT_TRUE(entry.startsWith(QString::fromStdString(m_cache.path()) + "/thumbnails/normal/"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(entry).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    struct stat folder {};
    ASSERT_EQ(::stat((m_cache.path() + "/thumbnails/normal").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    const QImage written(entry);
    // 640x480 fitted to the normal side of 128 gives 128x96.
    EXPECT_EQ(written.size(), QSize(128, 96));
    EXPECT_EQ(written.text("Thumb::URI"), QUrl::fromLocalFile(qpath).toString(QUrl::FullyEncoded));
    struct stat photo {};
    ::stat(path.c_str(), &photo);
    EXPECT_EQ(written.text("Thumb::MTime"), QString::number(photo.st_mtim.tv_sec));
    EXPECT_EQ(written.text("Thumb::Image::Width"), "640");

    // Above 128 the large flavour serves.
    ASSERT_TRUE(makeThumbnail({1, path, 200}).made.ok());
    // 640x480 fitted to the large side of 256 gives 256x192.
    EXPECT_EQ(QImage(ThumbnailDiskCache::entryPath(qpath, ThumbnailDiskCache::Flavour::Large)).size(), QSize(256, 192));

    // A fresh entry is used as it stands: replace it by a green one of the same time.
    QImage green(128, 96, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(
        ThumbnailDiskCache::write(qpath, photo.st_mtim.tv_sec, {green, 640, 480}, ThumbnailDiskCache::Flavour::Normal));
    const ThumbnailResult reused = makeThumbnail({1, path, 100});
    ASSERT_TRUE(reused.made.ok());
    // (50,37) lies inside the 100x75 thumbnail, so it shows the cached green and not the decoded
    // picture.
    EXPECT_EQ(qGreen(reused.made.value().image.pixel(50, 37)), 255);
    // The stated width written with the green entry comes back as the thumbnail's picture size.
    EXPECT_EQ(reused.made.value().width, 640);

    // Once the photo's time changes the entry is stale: the photo is read again.
    timeval times[2] = {{photo.st_mtim.tv_sec + 100, 0}, {photo.st_mtim.tv_sec + 100, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
    const ThumbnailResult fresh = makeThumbnail({1, path, 100});
    ASSERT_TRUE(fresh.made.ok());
    // Column 10 lies in the picture's red left half, which proves the picture was decoded again.
    EXPECT_TRUE(isRed(fresh.made.value().image.pixel(10, 37)));
    // The stale entry has been replaced by one carrying the new time.
    EXPECT_EQ(QImage(entry).text("Thumb::MTime"), QString::number(photo.st_mtim.tv_sec + 100));
}

TEST_F(ThumbnailMakerTest, EntriesThatDoNotMatchAreNotUsed)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString uri = QStringLiteral("file:///tmp/a.jpg");
    const auto bytesOf = [](QImage img) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "png");
        return bytes;
    };
    QImage good = image;
    good.setText("Thumb::URI", uri);
    good.setText("Thumb::MTime", "5");
    // It is 300 wide, over the 256 that parse allows for the normal flavour, even though its keys
    // match.
    QImage big(300, 10, QImage::Format_RGB32);
    big.fill(Qt::red);
    big.setText("Thumb::URI", uri);
    big.setText("Thumb::MTime", "5");
    QImage noTime = image;
    noTime.setText("Thumb::URI", uri);
    const struct {
        const char* name;
        QByteArray bytes;
        bool used;
    } cases[] = {
        {"good", bytesOf(good), true},
        {"other time", bytesOf(good), false},
        {"too big for normal", bytesOf(big), false},
        {"no time", bytesOf(noTime), false},
        {"truncated", bytesOf(good).left(60), false},
        {"not a png", QByteArray("hello"), false},
    };
    for (const auto& c : cases) {
        // The "other time" case reuses the good bytes but asks for time 6, so only the time
        // differs.
        const std::int64_t mtime = std::string_view(c.name) == "other time" ? 6 : 5;
        EXPECT_EQ(ThumbnailDiskCache::parse(c.bytes, uri, mtime, ThumbnailDiskCache::Flavour::Normal).has_value(),
                  c.used)
            << c.name;
    }
}

TEST_F(ThumbnailMakerTest, WorkersReturnEveryJobOnceByItsId)
{
    std::vector<ThumbnailJob> jobs;
    for (int i = 0; i < 6; ++i) {
        // Picture widths 40 to 45, with ids 100 to 105, let each result be matched to its picture.
        jobs.push_back(
            {static_cast<std::uint64_t>(100 + i), picture("w" + std::to_string(i) + ".png", 40 + i, 30), 50});
    }
    jobs.push_back({200, m_files.file("absent.png"), 50});
    ThumbnailWorkers workers(2);
    workers.schedule(jobs);
    std::vector<ThumbnailResult> results;
    // The loop polls at most 1000 times, 5 ms apart, and stops as soon as every job has a result.
    for (int i = 0; i < 1000 && results.size() < jobs.size(); ++i) {
        for (ThumbnailResult& r : workers.takeResults(5)) {
            results.push_back(std::move(r));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(results.size(), jobs.size());
    // Every result has been taken, so no id is left busy.
    EXPECT_TRUE(workers.idle());
    for (const ThumbnailResult& r : results) {
        EXPECT_EQ(r.made.ok(), r.id != 200) << r.id;
        if (r.made) {
            // 50 is the longer side, so every thumbnail is 50 wide.
            EXPECT_EQ(r.made.value().image.width(), 50);
            EXPECT_EQ(r.made.value().width, 40 + static_cast<int>(r.id - 100));
        }
    }
    // Nothing waits any more: a new schedule with nothing leaves the pool idle.
    workers.schedule({});
    EXPECT_TRUE(workers.idle());
}

} // namespace
} // namespace corvala::gui::testing
