/*
 * Tests that opening a self-installing file checks its install trailer before anything else, and
 * that installing copies the saver bytes behind the stub into the saver folder. The fixture cuts a
 * file exported by StubFixture into its body and its trailer, so each damaged case keeps the real
 * body and only changes the trailer glued behind it. Every damaged case must be refused with
 * BadTrailer, and install() must then write nothing. Other tests cover the saver's file name, the
 * file and folder permissions, and replacing an older saver on a second run.
 */
#include "stub/InstallPackage.h"

#include "StubFixture.h"
#include "archive/CvmReader.h"
#include "archive/CvmRecords.h"

#include <sys/stat.h>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;
using Open = InstallPackage::OpenResult;

class InstallPackageTest : public StubFixture {
protected:
    // A real self-installing file cut into the part before its install trailer
    // and that trailer, so that cases can put another trailer behind it.
    void splitGoodPackage()
    {
        const std::string good = readAll(exportShow("good.exe"));
        // The install trailer is the last cvmInstallTrailerSize bytes of the file, so everything
        // before trailerAt is the stub, the player and the show archive.
        const std::size_t trailerAt = good.size() - archive::cvmInstallTrailerSize;
        archive::ByteArchive stored(reinterpret_cast<const std::uint8_t*>(good.data()) + trailerAt,
                                    archive::cvmInstallTrailerSize);
        // Reads the stored trailer back into m_trailer. An ASSERT here only ends this helper, so
        // each caller wraps it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(m_trailer.serialize(stored));
        m_body = good.substr(0, trailerAt);
    }
    // Serializes a new trailer with the given name and stub size and appends it, leaving the body
    // byte for byte as exported.
    static std::string withTrailer(const std::string& body, const std::string& name, std::uint64_t stubSize)
    {
        archive::ByteArchive ar;
        archive::CvmInstallTrailer{name, stubSize}.serialize(ar);
        return body + std::string(ar.buffer().begin(), ar.buffer().end());
    }

    std::string m_body;
    archive::CvmInstallTrailer m_trailer;
};

// A self-installer under today's name (.run) and under the name it had before
// (.exe): both install the same screen saver.
TEST_F(InstallPackageTest, InstallsTheSameBytesAsTheScreenSaverKind)
{
    const std::string scr = exportShow("Holiday 2004.scr");
    for (const char* name : {"Holiday 2004.run", "Holiday 2004.exe"}) {
        SCOPED_TRACE(name);
        // Each name starts from an empty saver folder, so the count of one entry checked at the
        // end holds for each pass.
        fs::remove_all(saverFolder());
        const std::string exe = exportShow(name);
        InstallPackage package;
        ASSERT_EQ(package.open(exe), Open::Opened);
        EXPECT_EQ(package.saverName(), "Holiday 2004");
        // The file takes a plain name; the show keeps its own.
        const std::string target = saverFolder() + "/Holiday_2004.scr";
        EXPECT_EQ(package.targetPath(saverFolder()), target);

        ASSERT_TRUE(package.install(saverFolder()));
        EXPECT_EQ(readAll(target), readAll(scr));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // Masked to the permission bits: the saver must be executable (0755), and its folder is
        // private to the user (0700).
        EXPECT_EQ(info.st_mode & 07777, 0755u);
        ASSERT_EQ(::stat(saverFolder().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        archive::CvmReader reader;
        ASSERT_EQ(reader.open(target), archive::CvmValid);
        EXPECT_EQ(reader.imageCount(), 3u);

        // A second run replaces the saver without asking and leaves no temporary file.
        writeAll(target, "an older saver");
        ASSERT_TRUE(package.install(saverFolder()));
        EXPECT_EQ(readAll(target), readAll(scr));
        // Exactly one entry is left: the replaced saver, with no temporary file beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(saverFolder()), fs::directory_iterator()), 1);
    }
}

TEST_F(InstallPackageTest, DamagedFilesAreRefusedBeforeAnythingIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(splitGoodPackage());
    const std::string good = withTrailer(m_body, m_trailer.saverName, m_trailer.stubSize);
    std::string noMagic = m_body;
    noMagic[m_body.size() - 1] ^= 0x20; // the last byte of the archive's magic

    struct Case {
        const char* what;
        std::string bytes;
        Open expected;
    };
    // Each case differs from a good file in one way. A stub size is accepted only if it is exact,
    // and a size near 2^64 must not wrap around when added to an offset.
    const Case cases[] = {
        {"shorter than a trailer", good.substr(good.size() - 111), Open::BadTrailer},
        {"empty", "", Open::BadTrailer},
        {"stub reaches into the trailer", withTrailer(m_body, "x", m_body.size() + 1), Open::BadTrailer},
        {"stub size wraps around", withTrailer(m_body, "x", ~std::uint64_t{0} - 50), Open::BadTrailer},
        {"no archive magic", withTrailer(noMagic, "x", m_trailer.stubSize), Open::BadTrailer},
        {"stub takes the archive's trailer", withTrailer(m_body, "x", m_body.size() - 10), Open::BadTrailer},
        {"a stand-alone screen saver", m_body.substr(m_trailer.stubSize), Open::BadTrailer},
        {"no name", withTrailer(m_body, "", m_trailer.stubSize), Open::BadTrailer},
        {"a name that is a folder", withTrailer(m_body, "..", m_trailer.stubSize), Open::BadTrailer},
        // The saver would start at the wrong byte: copied, it would not run.
        {"no stub at all", withTrailer(m_body, "x", 0), Open::BadTrailer},
        {"stub one byte short", withTrailer(m_body, "x", m_trailer.stubSize - 1), Open::BadTrailer},
        {"stub one byte long", withTrailer(m_body, "x", m_trailer.stubSize + 1), Open::BadTrailer},
        {"stub size -1", withTrailer(m_body, "x", ~std::uint64_t{0}), Open::BadTrailer},
        {"a program with no show behind it",
         withTrailer(m_body.substr(0, m_trailer.stubSize * 2), "x", m_trailer.stubSize), Open::BadTrailer},
    };
    for (const Case& c : cases) {
        // Every case reuses the same path, and writeAll overwrites the previous case's bytes.
        const std::string path = (m_dir / "bad.exe").string();
        writeAll(path, c.bytes);
        InstallPackage package;
        EXPECT_EQ(package.open(path), c.expected) << c.what;
        EXPECT_FALSE(package.install(saverFolder())) << c.what;
    }
    InstallPackage absent;
    EXPECT_EQ(absent.open((m_dir / "absent.exe").string()), Open::CannotOpen);
    // No refused case created the data folder under home.
    EXPECT_FALSE(fs::exists(m_dir / "home" / "data"));
}

TEST_F(InstallPackageTest, TheNameNeverLeadsOutOfTheFolder)
{
    ASSERT_NO_FATAL_FAILURE(splitGoodPackage());
    const std::string path = (m_dir / "named.exe").string();
    // The name holds "..", slashes, a backslash and a newline.
    writeAll(path, withTrailer(m_body, "../../evil\\x\ny", m_trailer.stubSize));

    InstallPackage package;
    ASSERT_EQ(package.open(path), Open::Opened);
    // '/', '\' and the newline each become '_', and so does the leading dot: "../../evil\x\ny"
    // becomes ".._.._evil_x_y", then "_._.._evil_x_y".
    EXPECT_EQ(package.saverFileName(), "_._.._evil_x_y.scr");
    ASSERT_TRUE(package.install(saverFolder()));
    EXPECT_TRUE(fs::exists(saverFolder() + "/_._.._evil_x_y.scr"));

    // A folder that cannot be made: nothing is written anywhere.
    writeAll((m_dir / "file").string(), "x");
    // This path runs through a regular file, so the folder cannot be made; install fails and the
    // file keeps its one byte.
    EXPECT_FALSE(package.install((m_dir / "file" / "savers").string()));
    EXPECT_EQ(readAll((m_dir / "file").string()), "x");
}

} // namespace
} // namespace corvala::stub
