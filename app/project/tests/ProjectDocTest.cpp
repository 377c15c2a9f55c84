/*
 * Tests the project document. It covers adding records with case-sensitive duplicate checks,
 * change notifications by kind and ids that follow their records, and sorting and moving records.
 * It also covers byte-exact save and reopen, storing the full save path, and failed opens and
 * saves leaving earlier state alone. Relocation tests build a tree under disk1, move it under
 * disk2 and reopen it from there. The last tests cover the missing-file check with its question,
 * and a new document taking the remembered show parameters.
 */
#include "app/project/tests/ProjectDocFixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

namespace corvala::app::testing {
namespace {

namespace fs = std::filesystem;
using ProjectDocTest = ProjectDocFixture;

// Paths differ in case only, yet both are added; the exact repeat reports added as false.
TEST_F(ProjectDocTest, DuplicateTestComparesPathsWithCase)
{
    bool added = false;
    m_doc.addImage("/p/A/x.jpg", added);
    EXPECT_TRUE(added);
    m_doc.addImage("/p/a/x.jpg", added);
    EXPECT_TRUE(added);
    m_doc.addImage("/p/A/x.jpg", added);
    EXPECT_FALSE(added);
    EXPECT_EQ(m_doc.recordCount(), 2);
    EXPECT_TRUE(m_doc.isModified());
}

TEST_F(ProjectDocTest, ChangesAreToldByKindAndRecordsKeepTheirIds)
{
    EXPECT_EQ(m_doc.getTitle(), "Untitled");
    // Drops the notifications sent by OnNewDocument during setup.
    m_listener.m_changes.clear();
    bool added = false;
    m_doc.addImage(makeFile("b.jpg"), added);
    m_doc.addImage(makeFile("a.jpg"), added);
    m_doc.setMargin(5);
    // Each add reports Records, and setMargin reports Other.
    EXPECT_EQ(m_listener.m_changes,
              (std::vector<DocumentChange>{DocumentChange::Records, DocumentChange::Records, DocumentChange::Other}));

    const std::uint64_t b = m_doc.record(0)->getId();
    const std::uint64_t a = m_doc.record(1)->getId();
    EXPECT_NE(a, b);
    // Sorting by key 0 ascending puts a.jpg first, and its id moves with it.
    m_doc.sortRecords(0, true);
    EXPECT_EQ(m_doc.record(0)->getId(), a);
    m_doc.removeRecord(m_doc.record(0));
    m_doc.addImage(m_files.file("a.jpg"), added);
    // Removing and re-adding the same file gives a new id, never the old one.
    EXPECT_NE(m_doc.record(1)->getId(), a); // the same file again is a new record

    ASSERT_TRUE(m_doc.OnSaveDocument(m_files.file("trip.cpj")));
    // After a save the title becomes the file name.
    EXPECT_EQ(m_doc.getTitle(), "trip.cpj");
}

TEST_F(ProjectDocTest, SortingByEachKey)
{
    // Sizes 10, 30 and 20 make each sort order below distinct.
    const std::string b = makeFile("b.jpg", 10);
    const std::string a = makeFile("sub/A.jpg", 30);
    const std::string c = makeFile("c.jpg", 20);
    bool added = false;
    for (const std::string& path : {b, a, c}) {
        m_doc.addImage(path, added);
    }
    const struct {
        int key;
        bool ascending;
        std::vector<std::string> order;
    } cases[] = {
        {ProjectParams::SortBySize, false, {a, c, b}},
        {ProjectParams::SortBySize, true, {b, c, a}},
        {ProjectParams::SortByTitle, true, {a, b, c}},
        {ProjectParams::SortByPath, false, {a, c, b}},
    };
    for (const auto& sc : cases) {
        m_doc.sortRecords(sc.key, sc.ascending);
        EXPECT_EQ(recordPaths(), sc.order) << sc.key << " " << sc.ascending;
        // The sort key is kept on the class and shared by all documents.
        EXPECT_EQ(ProjectDoc::getSortKey(), sc.key);
    }
}

TEST_F(ProjectDocTest, MoveRecordsReinsertsThemBeforeTheGivenPlace)
{
    bool added = false;
    for (const char* p : {"/0", "/1", "/2", "/3", "/4"}) {
        m_doc.addImage(p, added);
    }
    // Records 3 and 4 are lifted out and put back before index 1: /0 /3 /4 /1 /2.
    m_doc.moveRecords(1, {m_doc.record(3), m_doc.record(4)});
    EXPECT_EQ(recordPaths(), (std::vector<std::string>{"/0", "/3", "/4", "/1", "/2"}));
    // An index equal to the record count appends at the end.
    m_doc.moveRecords(5, {m_doc.record(0)});
    EXPECT_EQ(recordPaths(), (std::vector<std::string>{"/3", "/4", "/1", "/2", "/0"}));
}

TEST_F(ProjectDocTest, SaveAndOpenRoundTripByteForByte)
{
    const std::string pic = makeFile("pics/a.jpg");
    bool added = false;
    m_doc.addImage(pic, added);
    m_doc.addFolder(ProjectFolder{.path = m_files.file("pics"), .includeSubfolders = true, .relativePath = true});
    m_doc.addAudioFile(1, makeFile("music/a.ogg"));
    m_doc.addDelay(2, 3);
    m_doc.setVolume(2, -2000);
    m_doc.setFramesPerSec(30);
    m_doc.setOrderedPositions({script::TopLeft, script::BottomRight});
    const std::string path = m_files.file("show.cpj");
    ASSERT_TRUE(m_doc.OnSaveDocument(path));
    EXPECT_FALSE(m_doc.isModified());
    const std::string saved = readBytes(path);

    ProjectDoc other;
    other.setListener(&m_listener);
    ASSERT_TRUE(other.OnOpenDocument(path));
    EXPECT_EQ(other.recordCount(), 1);
    EXPECT_TRUE(other.record(0)->exists());
    EXPECT_EQ(other.getFramesPerSec(), 30);
    EXPECT_EQ(other.getVolume(2), -2000);
    EXPECT_EQ(other.getOrderedPositions().size(), 2u);
    // Opening a file at the place it was saved does not rewrite it.
    EXPECT_EQ(readBytes(path), saved); // opened where it was saved: not written again
    ASSERT_TRUE(other.OnSaveDocument(path));
    EXPECT_EQ(readBytes(path), saved);
    // The last project folder is stored with its trailing slash.
    EXPECT_EQ(AppSettings::instance().getLastProjectFolder(), m_files.path() + "/");
    EXPECT_TRUE(m_listener.m_errors.empty());
}

// Field 2 of the file is the full path it was written under, whatever name the
// caller used; a project opened by another name for the same place is not moved.
TEST_F(ProjectDocTest, TheSavedPathIsTheFullPath)
{
    const fs::path before = fs::current_path();
    fs::create_directories(m_files.file("work"));
    fs::current_path(m_files.file("work"));
    const std::string full = m_files.file("work/rel.cpj");
    // DWORD 1, then the path as a one-byte length and its bytes.
    const auto savedPathField = [](const std::string& bytes) {
        // The first four bytes must be a little-endian 1, and byte 4 is the length of the path
        // that follows.
        if (bytes.size() < 5 || bytes.compare(0, 4, std::string("\x01\0\0\0", 4)) != 0) {
            return std::string("(no version)");
        }
        return bytes.substr(5, static_cast<unsigned char>(bytes[4]));
    };

    ASSERT_TRUE(m_doc.OnSaveDocument("rel.cpj"));
    EXPECT_EQ(savedPathField(readBytes(full)), full);
    EXPECT_EQ(m_doc.getCurrentPath(), full);
    // A differently spelled relative name still resolves to the same stored full path.
    ASSERT_TRUE(m_doc.OnSaveDocument("../work/./rel.cpj"));
    EXPECT_EQ(savedPathField(readBytes(full)), full);

    // Opened by a relative name: the same place, not written again.
    const std::string saved = readBytes(full);
    ProjectDoc same;
    ASSERT_TRUE(same.OnOpenDocument("./rel.cpj"));
    EXPECT_EQ(same.getSavedPath(), full);
    EXPECT_EQ(readBytes(full), saved);

    // A file that stores a relative name (as older writers did) is brought up to
    // date with its full path.
    std::string old = saved;
    // Swaps the length byte and the full path for length 7 and the seven bytes of "rel.cpj".
    old.replace(4, 1 + full.size(), std::string(1, static_cast<char>(7)) + "rel.cpj");
    writeBytes(full, old);
    ProjectDoc older;
    ASSERT_TRUE(older.OnOpenDocument("rel.cpj"));
    EXPECT_EQ(savedPathField(readBytes(full)), full);
    fs::current_path(before);
}

TEST_F(ProjectDocTest, ADamagedFileLeavesTheOpenProjectAsItWas)
{
    bool added = false;
    m_doc.addImage("/keep/me.jpg", added);
    const std::string path = m_files.file("show.cpj");
    ASSERT_TRUE(m_doc.OnSaveDocument(path));
    const std::string whole = readBytes(path);
    // Cutting off the last 3 bytes makes the file too short to read.
    writeBytes(path, whole.substr(0, whole.size() - 3));

    EXPECT_FALSE(m_doc.OnOpenDocument(path));
    ASSERT_EQ(m_listener.m_errors.size(), 1u);
    EXPECT_NE(m_listener.m_errors[0].find("truncated or damaged"), std::string::npos);
    EXPECT_EQ(m_doc.recordCount(), 1);
    EXPECT_EQ(m_doc.record(0)->getPath(), "/keep/me.jpg");
    // A file that does not exist also fails to open.
    EXPECT_FALSE(m_doc.OnOpenDocument(m_files.file("none.cpj")));
}

TEST_F(ProjectDocTest, AFailedSaveKeepsThePreviousFile)
{
    const std::string path = m_files.file("show.cpj");
    ASSERT_TRUE(m_doc.OnSaveDocument(path));
    const std::string before = readBytes(path);
    bool added = false;
    // Two hundred long names push the file well past the 1024-byte limit set below.
    for (int i = 0; i < 200; ++i) {
        m_doc.addImage("/pictures/a-rather-long-name-" + std::to_string(i) + ".jpg", added);
    }
    // A file size limit stands in for a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = m_doc.OnSaveDocument(path).ok();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_EQ(m_listener.m_errors.size(), 1u);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(m_doc.isModified());
    // Only the earlier file remains in the folder, with no partial or temporary file left beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_files.path()), fs::directory_iterator()), 1);
}

// The project and its pictures move together from one tree to another.
class Relocation : public ProjectDocFixture {
protected:
    // The picture, audio, folder and background all lie under disk1/Shows, and the project is
    // saved in Shows/Trip, so all of them move together.
    void SetUp() override
    {
        ProjectDocFixture::SetUp();
        m_picture = makeFile("disk1/Shows/Pictures/a.jpg");
        m_audio = makeFile("disk1/Shows/Music/a.ogg");
        bool added = false;
        m_doc.addImage(m_picture, added);
        m_doc.addAudioFile(1, m_audio);
        m_doc.addFolder(ProjectFolder{.path = m_files.file("disk1/Shows/Pictures")});
        m_doc.setBackgroundType(2);
        m_doc.setBackgroundImagePath(m_picture);
        m_savedAt = makeFile("disk1/Shows/Trip/trip.cpj");
        ASSERT_TRUE(m_doc.OnSaveDocument(m_savedAt));
    }

    std::string m_picture;
    std::string m_audio;
    std::string m_savedAt;
};

TEST_F(Relocation, AMovedProjectFindsItsFilesAndIsSavedAgain)
{
    fs::create_directories(m_files.file("disk2"));
    // Renames the whole Shows tree, so the project and its files keep the same relative layout.
    fs::rename(m_files.file("disk1/Shows"), m_files.file("disk2/Backup"));
    const std::string movedTo = m_files.file("disk2/Backup/Trip/trip.cpj");

    ProjectDoc moved;
    moved.setListener(&m_listener);
    ASSERT_TRUE(moved.OnOpenDocument(movedTo));
    const std::string picture = m_files.file("disk2/Backup/Pictures/a.jpg");
    // The saved path still reports where the file was written before the move, while each stored
    // path is rebased on the new folder.
    EXPECT_EQ(moved.getSavedPath(), m_savedAt);
    EXPECT_EQ(moved.record(0)->getPath(), picture);
    EXPECT_TRUE(moved.record(0)->exists());
    EXPECT_EQ(moved.audioItem(1, 0)->getPath(), m_files.file("disk2/Backup/Music/a.ogg"));
    EXPECT_EQ(moved.folder(0)->path, m_files.file("disk2/Backup/Pictures"));
    EXPECT_EQ(moved.getBackgroundImagePath(), picture);
    // Relocation happens without asking the user anything.
    EXPECT_TRUE(m_listener.m_questions.empty());

    // Saved again at once: the stored path and the relocated paths are the new ones.
    const std::string bytes = readBytes(movedTo);
    // The file was rewritten: it holds the new location and none of the old paths.
    EXPECT_NE(bytes.find(movedTo), std::string::npos);
    EXPECT_EQ(bytes.find(m_savedAt), std::string::npos);
    EXPECT_EQ(bytes.find(m_picture), std::string::npos);
}

TEST_F(Relocation, AReadOnlyProjectIsRelocatedButNotSavedAgain)
{
    fs::create_directories(m_files.file("disk2"));
    fs::rename(m_files.file("disk1/Shows"), m_files.file("disk2/Backup"));
    const std::string movedTo = m_files.file("disk2/Backup/Trip/trip.cpj");
    ::chmod(movedTo.c_str(), 0444);
    const std::string before = readBytes(movedTo);

    ProjectDoc moved;
    ASSERT_TRUE(moved.OnOpenDocument(movedTo));
    EXPECT_TRUE(moved.record(0)->exists());
    EXPECT_EQ(readBytes(movedTo), before);
}

// A command that only reads a project (project-info, export of a project) keeps
// the relocation and what it finds missing in memory: the file stays as it was.
TEST_F(Relocation, OpeningWithoutWritesNeverTouchesTheFile)
{
    fs::create_directories(m_files.file("disk2"));
    fs::rename(m_files.file("disk1/Shows"), m_files.file("disk2/Backup"));
    // The audio file is also gone, yet with OpenWrites::Never nothing is written back.
    fs::remove(m_files.file("disk2/Backup/Music/a.ogg"));
    const std::string movedTo = m_files.file("disk2/Backup/Trip/trip.cpj");
    const std::string before = readBytes(movedTo);

    ProjectDoc moved;
    moved.setListener(&m_listener);
    ASSERT_TRUE(moved.OnOpenDocument(movedTo, ProjectDoc::OpenWrites::Never));
    EXPECT_EQ(moved.record(0)->getPath(), m_files.file("disk2/Backup/Pictures/a.jpg"));
    EXPECT_EQ(readBytes(movedTo), before);
}

TEST_F(Relocation, APathThatDiffersOnlyInCaseIsNotAMove)
{
    const std::string sameButCase = m_files.file("disk1/Shows/Trip/TRIP.cpj");
    // A copy whose name differs only in case, with the picture removed, so relocation would be
    // visible if it happened.
    fs::copy_file(m_savedAt, sameButCase);
    const std::string before = readBytes(sameButCase);
    fs::remove(m_picture);

    ProjectDoc doc;
    doc.setListener(&m_listener);
    ASSERT_TRUE(doc.OnOpenDocument(sameButCase));
    // The old path is kept and reported missing, and the file is not rewritten.
    EXPECT_EQ(doc.record(0)->getPath(), m_picture);
    EXPECT_FALSE(doc.record(0)->exists());
    EXPECT_EQ(readBytes(sameButCase), before);
}

// "/D/Shows/Pictures/a.jpg" lies one level up from "/D/Shows/Trip/" and then down into Pictures;
// applied to "/E/Backup/Trip/" it gives "/E/Backup/Pictures/a.jpg". "/a.jpg" lies two levels above
// "/D/Shows/", but "/E/" has only one, so the result is empty, and a relative path also gives an
// empty result.
TEST(RelocatedPath, MakesThePathRelativeToTheOldFolderAndAppliesItToTheNew)
{
    const struct {
        const char* path;
        const char* oldFolder;
        const char* newFolder;
        const char* expected;
    } cases[] = {
        {"/D/Shows/Pictures/a.jpg", "/D/Shows/Trip/", "/E/Backup/Trip/", "/E/Backup/Pictures/a.jpg"},
        {"/D/Shows/Trip/a.jpg", "/D/Shows/Trip/", "/E/Backup/Trip/", "/E/Backup/Trip/a.jpg"},
        {"/D/Shows/Trip/deep/a.jpg", "/D/Shows/Trip/", "/X/", "/X/deep/a.jpg"},
        {"/Other/a.jpg", "/D/Shows/Trip/", "/E/Backup/Trip/", "/Other/a.jpg"},
        {"/d/shows/Pictures/a.jpg", "/D/Shows/Trip/", "/E/Backup/Trip/", "/d/shows/Pictures/a.jpg"},
        {"/a.jpg", "/D/Shows/", "/E/", ""},
        {"/a.jpg", "/D/Shows/Trip/", "/E/", ""},
        {"relative/a.jpg", "/D/", "/E/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectDocPathRelocator::relocatedPath(c.path, c.oldFolder, c.newFolder), c.expected) << c.path;
    }
}

TEST_F(ProjectDocTest, CheckMissingCountsPicturesAudioBackgroundAndFolders)
{
    bool added = false;
    m_doc.addImage(makeFile("a.jpg"), added);
    m_doc.addImage(m_files.file("gone1.jpg"), added);
    m_doc.addImage(m_files.file("gone2.jpg"), added);
    m_doc.addAudioFile(2, m_files.file("gone.ogg"));
    m_doc.addDelay(2, 4);

    // Two pictures and one audio file are missing; the delay is not a file and is not counted.
    EXPECT_EQ(m_doc.checkMissing(), 3);
    EXPECT_EQ(m_listener.m_questions,
              (std::vector<std::string>{
                  "Unable to find files for 3 records in project. Remove these records from project?"}));
    // Answering no keeps all three records.
    EXPECT_EQ(m_doc.recordCount(), 3);

    m_listener.m_answer = true;
    EXPECT_EQ(m_doc.checkMissing(), 3);
    EXPECT_EQ(m_doc.recordCount(), 1);
    // Channel 2 keeps only its pause once the missing audio file is removed.
    EXPECT_EQ(m_doc.audioCount(2), 1);
    EXPECT_TRUE(m_doc.audioItem(2, 0)->isPause());
}

TEST_F(ProjectDocTest, OneMissingItemIsNamedInTheQuestion)
{
    m_doc.setBackgroundType(2);
    m_doc.setBackgroundImagePath(m_files.file("bg.png"));
    m_listener.m_answer = true;
    // A single missing item is named in the question, and removing the background resets its type
    // to 0 and clears its path.
    EXPECT_EQ(m_doc.checkMissing(), 1);
    EXPECT_EQ(m_listener.m_questions, (std::vector<std::string>{"Unable to find file " + m_files.file("bg.png") +
                                                                ". Remove it from project?"}));
    EXPECT_EQ(m_doc.getBackgroundType(), 0u);
    EXPECT_EQ(m_doc.getBackgroundImagePath(), "");
}

TEST_F(ProjectDocTest, RemoveInvalidSettingRemovesWithoutAsking)
{
    // With the remove-invalid setting on, the two missing folders go without a question. The two
    // remaining entries share a path but differ in includeSubfolders, and both are kept.
    AppSettings::instance().setRmvInvalid(true);
    m_doc.setFolders({ProjectFolder{.path = m_files.path()}, ProjectFolder{.path = "/gone/1"},
                      ProjectFolder{.path = "/gone/2"},
                      ProjectFolder{.path = m_files.path(), .includeSubfolders = true}});
    EXPECT_EQ(m_doc.checkMissing(), 2);
    EXPECT_TRUE(m_listener.m_questions.empty());
    ASSERT_EQ(m_doc.folderCount(), 2);
    EXPECT_FALSE(m_doc.folder(0)->includeSubfolders);
    EXPECT_TRUE(m_doc.folder(1)->includeSubfolders);
}

TEST_F(ProjectDocTest, NewDocumentTakesTheRememberedShowParameters)
{
    RegistryStore::writeDword("fps", 25);
    RegistryStore::writeString("posList", "1|2|");
    // A viewport changed before OnNewDocument is reset to the full range of 0 to 10000.
    m_doc.setViewportAsPct(script::Rect{100, 100, 9000, 9000});
    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(m_doc.getFramesPerSec(), 25);
    EXPECT_EQ(m_doc.getOrderedPositions(),
              (std::vector<script::CentroidPositionType>{script::TopCenter, script::BottomCenter}));
    script::Rect viewport;
    m_doc.getViewportAsPct(viewport);
    EXPECT_EQ(viewport, (script::Rect{0, 0, 10000, 10000}));
    EXPECT_EQ(m_doc.recordCount(), 0);
    EXPECT_FALSE(m_doc.isModified());
    // A new document is unmodified but still needs its show rebuilt.
    EXPECT_TRUE(m_doc.showNeedsRebuilding());
}

} // namespace
} // namespace corvala::app::testing
