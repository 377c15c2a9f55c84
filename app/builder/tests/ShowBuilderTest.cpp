/*
 * Exercises the show builder from end to end: the JPEG encoder, exportShow writing archives,
 * screen savers and installers, the table of show kinds, the mapping of writer results to report
 * lines, JFIF insertion and the carrier that finds the bundled programs. The suite initialises
 * rendering once and points carrier lookup at the test carrier folder. Each test then gets a fresh
 * temporary directory, which the helpers fill with generated pictures and text files. Tests that
 * move the carrier folder set it back before they end, because the setting is shared across the
 * whole suite.
 */
#include "app/builder/ShowBuilder.h"
#include "app/builder/JfifSegment.h"
#include "app/builder/ProgramImageCarrier.h"
#include "app/builder/ShowKindTable.h"
#include "app/builder/VipsJpegEncoder.h"
#include "archive/CvmReader.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace corvala::app {
namespace {

namespace fs = std::filesystem;

class ShowBuilderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the whole suite, before any test; a non-zero result from init fails the
        // setup.
        ASSERT_EQ(render::GdiPlusEnv::init(), 0);
        // Screen saver and installer kinds need their programs from this folder. Any test that
        // changes the folder must restore this value.
        ProgramImageCarrier::setFolderForTesting(CORVALA_TEST_CARRIER_DIR);
    }
    // An empty folder restores the default lookup beside the running program, as the carrier test
    // checks.
    static void TearDownTestSuite() { ProgramImageCarrier::setFolderForTesting({}); }

    void SetUp() override
    {
        // The process id and the test name keep parallel runs and different tests out of each
        // other's files, for example builder-test-1234-EmptyProjectBuildsTheEmptyArchive.
        m_dir = fs::temp_directory_path() / ("builder-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run with the same id and name, so the tests that count
        // directory entries start from an empty folder.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A real picture with a gradient; orientation other than 1 is written into its EXIF block.
    std::string picture(const std::string& name, int width, int height, int orientation = 1)
    {
        const std::string path = (m_dir / name).string();
        VipsImage *xy = nullptr, *three = nullptr, *bytes = nullptr;
        // vips_xyz gives two bands holding each pixel's own x and y, which makes the gradient. A
        // constant third band makes the image three-band, and the cast to 8 bits lets every format
        // in the table save it.
        EXPECT_EQ(vips_xyz(&xy, width, height, nullptr), 0);
        EXPECT_EQ(vips_bandjoin_const1(xy, &three, 90.0, nullptr), 0);
        EXPECT_EQ(vips_cast_uchar(three, &bytes, nullptr), 0);
        if (orientation != 1) {
            // Set only for a non-default orientation; the encoder test then expects the output
            // turned upright.
            vips_image_set_int(bytes, VIPS_META_ORIENTATION, orientation);
        }
        // libvips picks the saver from the extension of name, so the name alone decides whether
        // the file is PNG, GIF, HEIC and so on.
        EXPECT_EQ(vips_image_write_to_file(bytes, path.c_str(), nullptr), 0);
        g_object_unref(xy);
        g_object_unref(three);
        g_object_unref(bytes);
        return path;
    }
    std::string text(const std::string& name, const std::string& content)
    {
        const std::string path = (m_dir / name).string();
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete when the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string readAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads every byte, including zero bytes. A file that cannot be opened gives an empty
        // string, and the carrier tests assert against that.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::pair<int, int> jpegSize(const std::vector<std::uint8_t>& jpeg)
    {
        // The empty option string lets libvips detect the format from the bytes. An undecodable
        // buffer gives {0, 0}, so the size comparison fails instead of crashing.
        VipsImage* image = vips_image_new_from_buffer(jpeg.data(), jpeg.size(), "", nullptr);
        if (image == nullptr) {
            return {0, 0};
        }
        const std::pair<int, int> size{vips_image_get_width(image), vips_image_get_height(image)};
        g_object_unref(image);
        return size;
    }

    fs::path m_dir;
};

TEST_F(ShowBuilderTest, EncoderScalesTurnsUprightAndStripsMetadata)
{
    struct Case {
        int w, h, orientation;
        archive::CvmScaling scaling;
        int ew, eh;
    };
    // The expected sizes fit ScaleDown into 1280 wide and 1024 high with the aspect kept. For
    // example, 2000x1500 is limited by width, 1500*1280/2000 = 960. 1000x2000 is limited by
    // height, 1000*1024/2000 = 512. For 1200x1100, 1200*1024/1100 = 1117.09, which truncates to
    // 1117. Pictures already inside the box, and Keep, pass through unchanged.
    const Case cases[] = {
        {2000, 1500, 1, archive::CvmScaling::ScaleDown, 1280, 960},
        {1000, 2000, 1, archive::CvmScaling::ScaleDown, 512, 1024},
        {1200, 1100, 1, archive::CvmScaling::ScaleDown, 1117, 1024},
        {800, 600, 1, archive::CvmScaling::ScaleDown, 800, 600},
        {2000, 1500, 1, archive::CvmScaling::Keep, 2000, 1500},
        // Stored 2000 x 1000, held upright: 1000 x 2000, then limited in height.
        {2000, 1000, 6, archive::CvmScaling::ScaleDown, 512, 1024},
    };
    const VipsJpegEncoder encoder;
    for (const Case& c : cases) {
        // Every case reuses p.jpg and overwrites the previous picture.
        const std::string path = picture("p.jpg", c.w, c.h, c.orientation);
        // Checks that the source really carries EXIF, so the absence checked below proves the
        // encoder stripped it.
        ASSERT_NE(readAll(path).find("Exif"), std::string::npos);
        const archive::CvmEncodedImage image = encoder.encode(path, 75, c.scaling);
        ASSERT_EQ(image.result, archive::CvmOk);
        EXPECT_EQ(image.width, static_cast<std::uint32_t>(c.ew)) << c.w << "x" << c.h;
        EXPECT_EQ(image.height, static_cast<std::uint32_t>(c.eh)) << c.w << "x" << c.h;
        EXPECT_EQ(jpegSize(image.jpeg), std::make_pair(c.ew, c.eh));
        const std::string bytes(image.jpeg.begin(), image.jpeg.end());
        EXPECT_EQ(bytes.find("Exif"), std::string::npos);
        EXPECT_EQ(bytes.find("ICC_PROFILE"), std::string::npos);
        // The output must begin with start-of-image followed directly by a JFIF APP0 segment of
        // length 16.
        EXPECT_EQ(bytes.substr(0, 11), std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)) << "a JFIF file";
    }
    // Content decides here: text under a .jpg name is reported as a bad image, not as a read
    // failure.
    EXPECT_EQ(encoder.encode(text("fake.jpg", "not a picture"), 75, archive::CvmScaling::Keep).result,
              archive::CvmBadImage);
    // A PNG source is accepted, and Keep leaves an 8-pixel width alone.
    EXPECT_EQ(encoder.encode(picture("small.png", 8, 8), 75, archive::CvmScaling::Keep).width, 8u);
}

// Every format of the picture-format table exports, whatever its name says;
// BMP has no streaming loader here and goes through memory.
TEST_F(ShowBuilderTest, EncoderTakesEveryFormatOfThePictureTable)
{
    const VipsJpegEncoder encoder;
    for (const char* name : {"p.jpg", "p.png", "p.gif", "p.tif", "p.webp", "p.bmp", "p.heic"}) {
        const std::string path = picture(name, 64, 48);
        // The copy gets a .jpg suffix whatever its real format, so a pass shows the encoder reads
        // the content rather than trusting the name.
        const std::string misnamed = path + "-named.jpg";
        fs::copy_file(path, misnamed);
        for (const std::string& file : {path, misnamed}) {
            const archive::CvmEncodedImage image = encoder.encode(file, 75, archive::CvmScaling::Keep);
            ASSERT_EQ(image.result, archive::CvmOk) << file;
            EXPECT_EQ(jpegSize(image.jpeg), std::make_pair(64, 48)) << file;
        }
    }
}

TEST_F(ShowBuilderTest, EmptyProjectBuildsTheEmptyArchive)
{
    const std::string out = (m_dir / "empty.cvm").string();
    const auto result = ShowBuilder::exportShow(out, ExportProject{}, BuilderTypes::ArchiveMedia, 75, false);
    EXPECT_EQ(result.status, BuilderTypes::Built);
    EXPECT_TRUE(result.lines.empty());
    // The empty archive has a fixed size of 400 bytes; any change to the fixed layout written for
    // an empty project changes this number.
    EXPECT_EQ(fs::file_size(out), 400u);
    EXPECT_EQ(BuilderTypes::statusText("empty.cvm", result.status), "empty.cvm built successfully!");
}

TEST_F(ShowBuilderTest, FailedItemsGiveTheirLinesAndTheRestIsBuilt)
{
    ExportProject project;
    project.params.staticScaleOptions.option = compiler::AutoShowTypes::FitInsideMargins;
    // Background type 2 together with a path makes the builder store a background picture, which
    // produces the first line below.
    project.backgroundImageType = 2;
    project.backgroundImagePath = picture("background.png", 1600, 1400);
    const std::string good = picture("good.jpg", 2000, 1500);
    project.images = {good, (m_dir / "missing.jpg").string(), text("notes.jpg", "text"), picture("b.png", 40, 30)};
    // Channel 0 holds a 4-second delay followed by a sound file that does not exist.
    project.channels[0].items = {{true, 4, {}}, {false, 0, (m_dir / "gone.ogg").string()}};
    // A text file starting with OggS is accepted as a sound, so sound items are read but not
    // decoded.
    project.channels[1].items = {{false, 0, text("music.ogg", "OggS sound")}};
    project.channels[1].repeat = true;
    project.channels[1].volume = -300;
    int calls = 0, lastDone = 0, lastTotal = 0;
    // Each line as it is made, and the step count it came before.
    std::vector<std::pair<std::string, int>> streamed;
    const std::string out = (m_dir / "show.cvm").string();
    const auto result = ShowBuilder::exportShow(
        out, project, BuilderTypes::ArchiveMedia, 60, true, 2,
        [&](int done, int total) {
            ++calls;
            lastDone = done;
            lastTotal = total;
        },
        [&](const BuilderTypes::BuildRecordType& line) { streamed.emplace_back(line.fileName, calls); });
    EXPECT_EQ(result.status, BuilderTypes::BuiltWithErrors);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(lastDone, 7);
    EXPECT_EQ(lastTotal, 7);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"background.png", "Success"},
        {"good.jpg", "Success"},
        {"missing.jpg", "File does not exist or is not an image file"},
        {"notes.jpg", "File does not exist or is not an image file"},
        {"b.png", "Success"},
        {"", "Success"}, // the delay
        {"gone.ogg", "File does not exist or cannot be read"},
        {"music.ogg", "Success"},
    };
    ASSERT_EQ(result.lines.size(), expected.size());
    ASSERT_EQ(streamed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.lines[i].fileName, expected[i].first) << i;
        EXPECT_EQ(BuilderTypes::comment(result.lines[i].kind), expected[i].second) << i;
        // The background's line comes before any step; item i's before step i.
        EXPECT_EQ(streamed[i], std::make_pair(expected[i].first, i == 0 ? 0 : static_cast<int>(i) - 1)) << i;
    }
    // filePath keeps the path exactly as the project gave it, while fileName holds only the last
    // component.
    EXPECT_EQ(result.lines[1].filePath, good);

    archive::CvmReader reader;
    ASSERT_EQ(reader.open(out), archive::CvmValid);
    EXPECT_EQ(reader.header().allowExtraction, 1u);
    // Only the two readable pictures are stored; failed pictures leave no record and no gap in the
    // numbering.
    ASSERT_EQ(reader.imageCount(), 2u);
    EXPECT_EQ(reader.readImage(0)->name, "good.jpg");
    // The 2000x1500 picture is scaled to 1280 wide, while the 1600-wide background below keeps its
    // size.
    EXPECT_EQ(reader.readImage(0)->width, 1280u);
    // The stored name takes .jpg in place of .png, because every stored picture is a JPEG.
    EXPECT_EQ(reader.readImage(1)->name, "b.jpg");
    const auto background = reader.readBackgroundImage();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->width, 1600u);
    EXPECT_EQ(jpegSize(background->jpeg), std::make_pair(1600, 1400));
    EXPECT_EQ(reader.channelItemCount(1), 1u); // the delay; the missing file is left out
    // Project channel index 1 is read back as reader channel 2, since the reader numbers channels
    // from 1.
    EXPECT_EQ(reader.channelItemCount(2), 1u);
    EXPECT_TRUE(reader.channelRepeat(2));
    EXPECT_EQ(reader.channelVolume(2), -300);
}

// A build that read none of its pictures replaces nothing: the show there stays.
// A sound entry that names no file is said to be one, not a full disk or a delay.
TEST_F(ShowBuilderTest, NoPictureReadLeavesTheOldShowAndASoundWithoutANameIsNamedSo)
{
    const std::string out = (m_dir / "keep.cvm").string();
    ExportProject good;
    good.images = {picture("a.png", 20, 10)};
    // A sound item with an empty path, then a 2-second delay. The nameless sound alone is what
    // makes the status BuiltWithErrors.
    good.channels[0].items = {{false, 0, {}}, {true, 2, {}}};
    const auto built = ShowBuilder::exportShow(out, good, BuilderTypes::ArchiveMedia, 75, false, 1);
    ASSERT_EQ(built.status, BuilderTypes::BuiltWithErrors);
    ASSERT_EQ(built.lines.size(), 3u);
    EXPECT_STREQ(BuilderTypes::comment(built.lines[1].kind), "The sound entry names no file");
    EXPECT_EQ(built.lines[1].item, BuilderTypes::SoundItem);
    EXPECT_EQ(built.lines[2].item, BuilderTypes::DelayItem);
    // The size of the good build, compared after each failed attempt to show the file was left
    // untouched.
    const auto before = fs::file_size(out);

    ExportProject unreadable;
    unreadable.images = {text("one.jpg", "text"), (m_dir / "missing.png").string()};
    // Both one and two threads must refuse to write, and the message names the count of pictures
    // (2) and the output file.
    for (const int threads : {1, 2}) {
        const auto result = ShowBuilder::exportShow(out, unreadable, BuilderTypes::ArchiveMedia, 75, false, threads);
        EXPECT_EQ(result.status, BuilderTypes::NotBuilt);
        EXPECT_EQ(result.message,
                  "None of the 2 pictures could be read, so there is no show to write. keep.cvm is left as it was.");
        EXPECT_EQ(result.lines.size(), 2u);
        EXPECT_EQ(fs::file_size(out), before);
    }
    // missing.png was never created and no temporary file remains, so only these three entries
    // exist.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 3); // a.png, one.jpg, keep.cvm
}

// The table of kinds, row by row: what each kind is written as and what follows
// it. The wizard, the command line and the settings all go by these rows.
TEST(BuilderTypesTest, EveryKindHasItsRow)
{
    using T = BuilderTypes;
    using F = KindFollowUp;
    // The expected row for each kind, listed in code order, so the position in this array is the
    // kind's code.
    const struct {
        T::ShowKind kind;
        const char* extension;
        ShowSystem system;
        KindProducer producer;
        F followUp;
        const char* radio;
    } rows[] = {
        {T::ArchiveMedia, ".cvm", ShowSystem::Any, KindProducer::Archive, F::OpenFile,
         "Corvala! Archived Media File (.cvm)"},
        {T::ScreenSaver, ".scr", ShowSystem::Linux, KindProducer::Player, F::InstallSaver,
         "Screen Saver for Linux (.scr)"},
        {T::SelfInstalling, ".run", ShowSystem::Linux, KindProducer::Installer, F::StartProgram,
         "Self Installing Screen Saver for Linux (.run)"},
        {T::WindowsScreenSaver, ".scr", ShowSystem::Windows, KindProducer::Player, F::Nothing,
         "Standard Screen Saver (.scr)"},
        {T::WindowsSelfInstalling, ".exe", ShowSystem::Windows, KindProducer::Installer, F::Nothing,
         "Self Installing Screen Saver (.exe)"},
        {T::VideoMp4, ".mp4", ShowSystem::Any, KindProducer::Video, F::OpenFile, "Video (.mp4)"},
        {T::VideoWebm, ".webm", ShowSystem::Any, KindProducer::Video, F::OpenFile, "Video (.webm)"},
        {T::VideoMatroska, ".mkv", ShowSystem::Any, KindProducer::Video, F::OpenFile, "Video (.mkv)"},
    };
    // One expected row per table entry, so adding a kind to the table without a row here fails.
    ASSERT_EQ(std::size(rows), showKinds.size());
    std::set<int> radioIds;
    for (std::size_t code = 0; code < showKinds.size(); ++code) {
        const auto& r = rows[code];
        const ShowKindRow& row = showKindRow(r.kind);
        SCOPED_TRACE(row.word);
        // showKindRow looks rows up by kind, and this holds only while the table stays sorted by
        // code.
        EXPECT_EQ(row.kind, static_cast<T::ShowKind>(code)) << "rows in the order of the codes";
        EXPECT_STREQ(T::extension(r.kind), r.extension);
        EXPECT_EQ(row.system, r.system);
        EXPECT_EQ(row.producer, r.producer);
        EXPECT_EQ(row.followUp, r.followUp);
        EXPECT_STREQ(row.radio, r.radio);
        // The file dialog filter must mention the extension as (*.ext), for example (*.cvm).
        EXPECT_NE(std::string(row.filter).find(std::string("(*") + r.extension + ")"), std::string::npos);
        // A written file is read back as its own kind on its own system.
        const ShowSystem system = r.system == ShowSystem::Any ? ShowSystem::Windows : r.system;
        EXPECT_EQ(showKindOfExtension(r.extension, system), r.kind);
        EXPECT_EQ(showKindOfWord(row.word, system), r.kind);
        // Hidden rows have no wizard control. Visible rows need a unique control id and a code no
        // later than the last wizard kind.
        if (row.group != KindGroup::Hidden) {
            EXPECT_TRUE(radioIds.insert(row.radioId).second) << "a control of its own";
            EXPECT_LE(row.kind, lastWizardKindCode());
        }
        EXPECT_EQ(row.extraction, r.kind == T::ArchiveMedia);
        // Only the archive kind offers extraction, and every kind that is not a video takes a
        // quality setting.
        EXPECT_EQ(row.quality, !row.video());
    }
    // VideoMatroska's code is after VideoWebm, so it passes the check above only if its row is
    // Hidden.
    EXPECT_EQ(lastWizardKindCode(), T::VideoWebm);
}

// Names as users have them: any case, the Linux self-installer's old .exe, and
// names that are no kind's.
TEST(BuilderTypesTest, ExtensionsAndWordsNameTheKindOfTheirSystem)
{
    using T = BuilderTypes;
    const struct {
        const char* name;
        ShowSystem system;
        std::optional<T::ShowKind> kind;
    } cases[] = {
        {".SCR", ShowSystem::Linux, T::ScreenSaver},
        {".Exe", ShowSystem::Linux, T::SelfInstalling},
        {".exe", ShowSystem::Windows, T::WindowsSelfInstalling},
        {".run", ShowSystem::Windows, std::nullopt},
        {".WebM", ShowSystem::Linux, T::VideoWebm},
        {".jpg", ShowSystem::Linux, std::nullopt},
        {"", ShowSystem::Linux, std::nullopt},
        {".", ShowSystem::Linux, std::nullopt},
        {".exe.scr", ShowSystem::Linux, std::nullopt},
    };
    // Matching ignores case and needs the whole name. So .exe.scr matches no kind, and .exe on
    // Linux still names the Linux self-installer.
    for (const auto& c : cases) {
        EXPECT_EQ(showKindOfExtension(c.name, c.system), c.kind) << c.name << " " << systemWord(c.system);
    }
    EXPECT_EQ(showKindOfWord("exe", ShowSystem::Linux), T::SelfInstalling);
    EXPECT_EQ(showKindOfWord("run", ShowSystem::Windows), std::nullopt);
    EXPECT_EQ(showKindOfWord("", ShowSystem::Linux), std::nullopt);
    // An unknown code is read as an archive, the kind every reader takes.
    EXPECT_EQ(showKindRow(static_cast<T::ShowKind>(99)).kind, T::ArchiveMedia);
}

// Every writer result but success is an error line, so a show that lost an item
// never reports itself complete; a failed write keeps its "Disk may be full".
TEST(BuilderTypesTest, EveryFailedResultIsAnErrorLine)
{
    using T = BuilderTypes;
    const struct {
        archive::CvmResult code;
        T::ResultKind picture;
        T::ResultKind audio;
    } cases[] = {
        {archive::CvmOk, T::ResultSuccess, T::ResultSuccess},
        {archive::CvmWriteFailed, T::ResultWriteFailure, T::ResultWriteFailure},
        {archive::CvmSourceUnreadable, T::ResultUnreadable, T::ResultUnreadable},
        {archive::CvmNoTempFile, T::ResultWriteFailure, T::ResultWriteFailure},
        {archive::CvmNotAttached, T::ResultWriteFailure, T::ResultWriteFailure},
        {archive::CvmBadImage, T::ResultNotAnImage, T::ResultUnreadable},
    };
    // Only CvmBadImage depends on the item: a picture reports that it is not an image, while a
    // sound reports that it is unreadable.
    for (const auto& c : cases) {
        EXPECT_EQ(T::pictureLineKind(c.code), c.picture) << c.code;
        EXPECT_EQ(T::audioLineKind(c.code), c.audio) << c.code;
    }
    EXPECT_STREQ(T::comment(T::ResultWriteFailure), "Disk may be full");
    EXPECT_STREQ(T::comment(T::ResultUnreadable), "File does not exist or cannot be read");
}

TEST(JfifSegmentTest, TheSegmentFollowsTheStartOfImageOnce)
{
    using Bytes = std::vector<std::uint8_t>;
    // The exact segment addJfifSegment is expected to insert, compared byte for byte.
    const Bytes jfif{0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',  'F',  0x00,
                     0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
    const auto withJfif = [&](const Bytes& rest) {
        Bytes bytes{0xFF, 0xD8};
        bytes.insert(bytes.end(), jfif.begin(), jfif.end());
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    const Bytes tables{0xFF, 0xDB, 0x00, 0x03, 0x00, 0xFF, 0xD9};
    // An APP0 segment that carries the JFIF identifier counts as present whatever follows it.
    // Other APP0 kinds get the segment inserted before them. Input without start-of-image,
    // including empty input, is left as it is.
    const struct {
        const char* what;
        Bytes in;
        Bytes out;
    } cases[] = {
        {"stripped", Bytes{0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x00, 0xFF, 0xD9}, withJfif(tables)},
        {"already there", withJfif(tables), withJfif(tables)},
        // Another version or density: still a JFIF segment, not doubled.
        {"other JFIF", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x02},
         Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x02}},
        // An APP0 of another kind (JFXX) is not the JFIF segment.
        {"JFXX first", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x08, 'J', 'F', 'X', 'X', 0x00, 0x10},
         withJfif({0xFF, 0xE0, 0x00, 0x08, 'J', 'F', 'X', 'X', 0x00, 0x10})},
        {"start of image only", Bytes{0xFF, 0xD8}, withJfif({})},
        {"not a JPEG", Bytes{0x89, 'P', 'N', 'G'}, Bytes{0x89, 'P', 'N', 'G'}},
        {"empty", Bytes{}, Bytes{}},
    };
    for (const auto& c : cases) {
        Bytes bytes = c.in;
        addJfifSegment(bytes);
        EXPECT_EQ(bytes, c.out) << c.what;
    }
}

TEST_F(ShowBuilderTest, PicturesEncodedOnSeveralThreadsGiveTheSameBytes)
{
    ExportProject project;
    for (int i = 0; i < 7; ++i) {
        // Seven pictures of different sizes, so parallel encodes finish at different times.
        project.images.push_back(picture("p" + std::to_string(i) + ".jpg", 300 + 170 * i, 1400 - 90 * i));
    }
    // A failure in the middle of the list checks that ordering also holds around an item that
    // fails.
    project.images.insert(project.images.begin() + 3, (m_dir / "missing.jpg").string());
    const std::string one = (m_dir / "one.cvm").string();
    const std::string three = (m_dir / "three.cvm").string();
    const auto a = ShowBuilder::exportShow(one, project, BuilderTypes::ArchiveMedia, 75, false, 1);
    const auto b = ShowBuilder::exportShow(three, project, BuilderTypes::ArchiveMedia, 75, false, 3);
    EXPECT_EQ(a.status, BuilderTypes::BuiltWithErrors);
    EXPECT_EQ(b.status, BuilderTypes::BuiltWithErrors);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    // The output is byte-identical whatever the thread count, so results are written in project
    // order and not in finishing order.
    EXPECT_EQ(readAll(one), readAll(three));
}

TEST_F(ShowBuilderTest, FailedBuildKeepsTheExistingFileAndLeavesNothingBehind)
{
    struct Case {
        BuilderTypes::ShowKind kind;
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {BuilderTypes::ScreenSaver, "show.scr", "Missing component Somnapak.dll. Consider reinstalling Corvala!"},
        {BuilderTypes::SelfInstalling, "show.run", "Missing component Setura.dll. Consider reinstalling Corvala!"},
        {BuilderTypes::WindowsScreenSaver, "win.scr",
         "Missing component " + m_dir.string() +
             "/windows/Somnara.exe (the Windows player). Windows screen savers "
             "need it: build Corvala with mingw-w64"},
        {BuilderTypes::WindowsSelfInstalling, "win.exe",
         "Missing component " + m_dir.string() + "/windows/corvala-setup.exe (the Windows installer)."},
    };
    ExportProject project;
    project.images = {picture("a.jpg", 50, 40)};
    // An installation without its carriers.
    ProgramImageCarrier::setFolderForTesting(m_dir.string());
    for (const Case& c : cases) {
        // Each output already exists with known content, so the test can check that a failed build
        // does not replace it.
        const std::string out = text(c.name, "the previous build");
        const auto result = ShowBuilder::exportShow(out, project, c.kind, 75, false);
        EXPECT_EQ(result.status, BuilderTypes::NotBuilt);
        // rfind with position 0 succeeds only when the message starts with the expected text.
        EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << result.message;
        EXPECT_EQ(readAll(out), "the previous build");
        // False because the output already existed before the build.
        EXPECT_FALSE(result.outputNotCreated);
    }
    ProgramImageCarrier::setFolderForTesting(CORVALA_TEST_CARRIER_DIR);
    const auto noFolder =
        ShowBuilder::exportShow((m_dir / "no" / "such.cvm").string(), project, BuilderTypes::ArchiveMedia, 75, false);
    EXPECT_EQ(noFolder.status, BuilderTypes::NotBuilt);
    EXPECT_EQ(noFolder.message.rfind("Unable to open file ", 0), 0u);
    EXPECT_TRUE(noFolder.outputNotCreated);
    // Only the picture and the untouched outputs: no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 5);
}

TEST_F(ShowBuilderTest, ScreenSaverKindsCarryTheProgramImagesInFront)
{
    const std::string player = readAll(CORVALA_TEST_PLAYER);
    const std::string stub = readAll(CORVALA_TEST_STUB);
    ASSERT_FALSE(player.empty());
    ASSERT_FALSE(stub.empty());
    ExportProject project;
    project.images = {picture("a.jpg", 50, 40), picture("b.png", 30, 20)};
    const std::string scr = (m_dir / "Holiday 2004.scr").string();
    const std::string exe = (m_dir / "Holiday 2004.run").string();
    ASSERT_EQ(ShowBuilder::exportShow(scr, project, BuilderTypes::ScreenSaver, 75, false).status, BuilderTypes::Built);
    ASSERT_EQ(ShowBuilder::exportShow(exe, project, BuilderTypes::SelfInstalling, 75, false).status,
              BuilderTypes::Built);

    // .scr: the player, then an archive whose offsets are file offsets.
    const std::string scrBytes = readAll(scr);
    // The .scr is the player's bytes followed by the archive.
    EXPECT_EQ(scrBytes.substr(0, player.size()), player);
    // The screen saver is written with the owner execute permission.
    EXPECT_TRUE((fs::status(scr).permissions() & fs::perms::owner_exec) != fs::perms::none);
    archive::CvmReader reader;
    ASSERT_EQ(reader.open(scr), archive::CvmValid);
    // The archive base is 0 even though the player comes first, so offsets in the .scr count from
    // the start of the file.
    EXPECT_EQ(reader.base(), 0u);
    EXPECT_FALSE(reader.hasInstallTrailer());
    ASSERT_EQ(reader.imageCount(), 2u);
    EXPECT_EQ(reader.readImage(1)->name, "b.jpg");
    reader.close();

    // .run: the stub, then exactly the .scr, then the install trailer.
    const std::string exeBytes = readAll(exe);
    // The .run is exactly the stub, then the whole .scr, then a trailer of fixed size, with
    // nothing in between.
    ASSERT_EQ(exeBytes.size(), stub.size() + scrBytes.size() + archive::cvmInstallTrailerSize);
    EXPECT_EQ(exeBytes.substr(0, stub.size()), stub);
    EXPECT_EQ(exeBytes.substr(stub.size(), scrBytes.size()), scrBytes);
    ASSERT_EQ(reader.open(exe), archive::CvmValid);
    // In the .run the archive base is the stub's length, because the stub is placed in front of
    // the whole .scr.
    EXPECT_EQ(reader.base(), stub.size());
    ASSERT_TRUE(reader.hasInstallTrailer());
    // The saver name is the output file's name without its extension.
    EXPECT_EQ(reader.installTrailer().saverName, "Holiday 2004");
    EXPECT_EQ(reader.installTrailer().stubSize, stub.size());
    EXPECT_EQ(reader.imageCount(), 2u);
}

// The Windows kinds are laid out as the Linux ones, with the Windows programs in
// place of the Linux ones. Stand-ins for the programs, as long as the Linux
// player, make the archive's offsets those of the Linux .scr, so its bytes must be
// the same to the last one.
TEST_F(ShowBuilderTest, WindowsKindsCarryTheWindowsProgramsInFront)
{
    const std::string linuxPlayer = readAll(CORVALA_TEST_PLAYER);
    ASSERT_FALSE(linuxPlayer.empty());
    const fs::path carriers = m_dir / "carriers";
    fs::create_directories(carriers / "windows");
    // The Linux carrier libraries are copied so that this one folder also builds the Linux .scr
    // used for comparison.
    for (const char* library : {"libSomnapak.so", "libSetura.so"}) {
        fs::copy_file(fs::path(CORVALA_TEST_CARRIER_DIR) / library, carriers / library);
    }
    std::string player = "MZ player";
    player.resize(linuxPlayer.size(), '\x7f');
    const std::string setup = "MZ installer";
    // The Windows programs are read as plain files from a windows subfolder of the carrier folder.
    std::ofstream(carriers / "windows" / "Somnara.exe", std::ios::binary) << player;
    std::ofstream(carriers / "windows" / "corvala-setup.exe", std::ios::binary) << setup;
    ProgramImageCarrier::setFolderForTesting(carriers.string());

    ExportProject project;
    project.images = {picture("a.jpg", 50, 40), picture("b.png", 30, 20)};
    const std::string linuxScr = (m_dir / "Party.scr").string();
    const std::string windowsScr = (m_dir / "win" / "Party.scr").string();
    const std::string windowsExe = (m_dir / "Party.exe").string();
    fs::create_directories(m_dir / "win");
    for (const auto& [path, kind] :
         {std::pair{linuxScr, BuilderTypes::ScreenSaver}, std::pair{windowsScr, BuilderTypes::WindowsScreenSaver},
          std::pair{windowsExe, BuilderTypes::WindowsSelfInstalling}}) {
        ASSERT_EQ(ShowBuilder::exportShow(path, project, kind, 75, true).status, BuilderTypes::Built) << path;
    }
    ProgramImageCarrier::setFolderForTesting(CORVALA_TEST_CARRIER_DIR);

    const std::string scrBytes = readAll(windowsScr);
    const std::string linuxBytes = readAll(linuxScr);
    ASSERT_EQ(scrBytes.size(), linuxBytes.size());
    EXPECT_EQ(scrBytes.substr(0, player.size()), player);
    // Compares everything after the player; any difference means the archive depends on the
    // system.
    EXPECT_TRUE(scrBytes.compare(player.size(), std::string::npos, linuxBytes, player.size()) == 0)
        << "the archive after the player differs from the Linux one";

    const std::string exeBytes = readAll(windowsExe);
    ASSERT_EQ(exeBytes.size(), setup.size() + scrBytes.size() + archive::cvmInstallTrailerSize);
    EXPECT_EQ(exeBytes.substr(0, setup.size()), setup);
    EXPECT_EQ(exeBytes.substr(setup.size(), scrBytes.size()), scrBytes);
    archive::CvmReader reader;
    ASSERT_EQ(reader.open(windowsExe), archive::CvmValid);
    ASSERT_TRUE(reader.hasInstallTrailer());
    EXPECT_EQ(reader.installTrailer().saverName, "Party");
    EXPECT_EQ(reader.installTrailer().stubSize, setup.size());
    EXPECT_EQ(reader.imageCount(), 2u);
    EXPECT_EQ(reader.header().allowExtraction, 1u);
}

TEST_F(ShowBuilderTest, CarrierFindsOnlyTheResourceItHolds)
{
    struct Case {
        std::string folder, library, type;
        int id;
        bool found;
    };
    const std::string carriers = CORVALA_TEST_CARRIER_DIR;
    // A resource is found only when the folder, the library, the type and the id all match; a
    // wrong id, a wrong type, a missing library or a folder without carriers gives nothing.
    const Case cases[] = {
        {carriers, "libSomnapak.so", "SCR_EXE", 101, true},   {carriers, "libSetura.so", "SELF_EXE", 101, true},
        {carriers, "libSomnapak.so", "SELF_EXE", 101, false}, {carriers, "libSetura.so", "SELF_EXE", 102, false},
        {carriers, "libAbsent.so", "SCR_EXE", 101, false},    {m_dir.string(), "libSomnapak.so", "SCR_EXE", 101, false},
    };
    for (const Case& c : cases) {
        const auto image = ProgramImageCarrier(c.folder).load(c.library, c.type, c.id);
        EXPECT_EQ(image.has_value(), c.found) << c.library << " " << c.type << " " << c.id;
    }
    const auto player = ProgramImageCarrier(carriers).load("libSomnapak.so", "SCR_EXE", 101);
    ASSERT_TRUE(player);
    EXPECT_EQ(std::string(player->begin(), player->end()), readAll(CORVALA_TEST_PLAYER));
    // Without a test folder the carriers are looked for beside this program's folder.
    ProgramImageCarrier::setFolderForTesting({});
    // With no test folder set, the folder comes from the directory of /proc/self/exe plus a
    // relative lib path.
    EXPECT_EQ(ProgramImageCarrier().folder(),
              fs::read_symlink("/proc/self/exe").parent_path().string() + "/../lib/corvala");
    // Puts back the suite's folder for the tests that follow.
    ProgramImageCarrier::setFolderForTesting(carriers);
}

} // namespace
} // namespace corvala::app
