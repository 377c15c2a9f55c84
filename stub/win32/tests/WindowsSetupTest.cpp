// The Windows installer without its dialog, under Wine or Windows: real files in
// a folder of the test's own and the real registry of the user running it
// (under Wine, the build's own prefix).
#include "stub/win32/WindowsSetupProgram.h"

#include "archive/CvmRecords.h"
#include "stub/tests/SelfInstallingFile.h"
#include "stub/win32/CurrentSaverSetting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace corvala::stub {
namespace {

namespace fs = std::filesystem;

// One call of the notify callback, kept in order so a test can check how many messages came and
// what each said.
struct Message {
    MessageIcon icon;
    std::string text;
};

// The values of HKCU\Control Panel\Desktop the installer may touch, and one it
// must leave alone.
std::optional<std::wstring> desktopValue(const wchar_t* name)
{
    // The size is in bytes, as RegGetValueW expects; a missing value, one that is not a string, or
    // one longer than the buffer gives nullopt.
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

void setDesktopValue(const wchar_t* name, const wchar_t* value)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    // A null value deletes the entry, so a test can start with no saver chosen; the size written
    // counts the terminating null.
    if (value == nullptr) {
        ::RegDeleteValueW(key, name);
    } else {
        ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                         static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    }
    ::RegCloseKey(key);
}

class WindowsSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps this folder apart from other test processes running at once;
        // remove_all clears what an earlier run with the same id left.
        m_dir = fs::temp_directory_path() / ("corvala-setup-test-" + std::to_string(::GetCurrentProcessId()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The saver folder handed to the program is not created here, so tests can see whether the
        // installer made it.
        m_folder = (m_dir / "Local" / "Corvala" / "Savers").string();
        // No saver chosen, savers off, and a wait of the user's own.
        setDesktopValue(L"SCRNSAVE.EXE", nullptr);
        setDesktopValue(L"ScreenSaveActive", L"0");
        setDesktopValue(L"ScreenSaveTimeOut", L"420");
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of teardown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        // Only the chosen saver is cleared; the next SetUp writes the other two values again.
        setDesktopValue(L"SCRNSAVE.EXE", nullptr);
    }

    // Writes a self-installing file from m_stub, the player bytes and the saver's name; every call
    // overwrites the same package.exe.
    std::string package(const std::string& name, const std::string& player = "MZ player")
    {
        const std::string path = (m_dir / "package.exe").string();
        EXPECT_TRUE(SelfInstallingFile::write(path, m_stub, player, name));
        return path;
    }

    int run(const std::string& path, const WindowsSetupProgram::Drive& drive)
    {
        // Messages go into m_messages instead of a window, and drive answers the question in place
        // of the dialog.
        return WindowsSetupProgram::run(
            path, m_folder,
            [this](MessageIcon icon, const std::string& text) {
                m_messages.push_back({icon, text});
            },
            drive);
    }

    // Whether installed holds, byte for byte, the saver the package carries.
    bool sameSaver(const std::string& installed, const std::string& packagePath) const
    {
        // Compares the installed file with what SelfInstallingFile::saverOf takes from the
        // package, given the stub's size.
        return SelfInstallingFile::read(installed) ==
               SelfInstallingFile::saverOf(SelfInstallingFile::read(packagePath), m_stub.size());
    }

    void expectSettingUntouched()
    {
        // The three values SetUp wrote: no saver, savers off, and a wait of 420.
        EXPECT_EQ(desktopValue(L"SCRNSAVE.EXE"), std::nullopt);
        EXPECT_EQ(desktopValue(L"ScreenSaveActive"), L"0");
        EXPECT_EQ(desktopValue(L"ScreenSaveTimeOut"), L"420");
    }

    // Starts with MZ like a Windows program; its size tells sameSaver and the damaged cases where
    // the saver begins.
    const std::string m_stub = "MZ the installer's own program";
    fs::path m_dir;
    std::string m_folder;
    std::vector<Message> m_messages;
};

TEST_F(WindowsSetupTest, InstallsTheSaverAndMakesItCurrentWhenAsked)
{
    struct Case {
        const char* what;
        SetupDialog::Tick tick;
        bool current;
    };
    // Both cases answer Yes and install; only the tick decides whether the setting changes.
    const Case cases[] = {
        {"ticked", SetupDialog::Tick::Ticked, true},
        {"not ticked", SetupDialog::Tick::Clear, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = package("Holiday 2004");
        // The space in the name becomes an underscore in the file name, while the question shows
        // the name as given.
        const std::string target = m_folder + "\\Holiday_2004.scr";
        // An older saver of that name is replaced without a question.
        fs::create_directories(m_folder);
        std::ofstream(target, std::ios::binary) << "an older saver";
        // Each case counts only its own messages.
        m_messages.clear();

        std::string question;
        std::string where;
        const int status = run(path, [&](SetupDialog& dialog) {
            question = dialog.question();
            where = dialog.where();
            dialog.setTick(c.tick);
            dialog.pressYes();
            return dialog.result();
        });
        // Status 0 means the user was asked and everything asked for was done.
        EXPECT_EQ(status, 0);
        EXPECT_EQ(question, "Install Holiday 2004.scr ?");
        EXPECT_EQ(where, "Installing will copy Holiday 2004.scr to the screen saver folder (" + m_folder + ").");
        // Exactly one message, the success note, with no warning beside it.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(m_messages[0].text, "Holiday 2004.scr installed successfully.");
        EXPECT_TRUE(sameSaver(target, path));
        // Nothing but the saver: no temporary file is left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
        if (c.current) {
            // Making the saver current also turns savers on and keeps the user's own wait.
            EXPECT_EQ(desktopValue(L"SCRNSAVE.EXE"), fs::path(target).wstring());
            EXPECT_EQ(desktopValue(L"ScreenSaveActive"), L"1");
            EXPECT_EQ(desktopValue(L"ScreenSaveTimeOut"), L"420");
        } else {
            expectSettingUntouched();
        }
        // Reset so the second case again starts from no saver and savers off.
        setDesktopValue(L"SCRNSAVE.EXE", nullptr);
        setDesktopValue(L"ScreenSaveActive", L"0");
    }
}

// The system runs SCRNSAVE.EXE's path unquoted: a folder with a space in its
// path (a user's name) is stored by its short name, which names the same file.
TEST_F(WindowsSetupTest, APathWithASpaceIsStoredWithoutIt)
{
    // A folder with a space in its path, as a user's profile folder may have.
    m_folder = (m_dir / "Ann Lee" / "Savers").string();
    EXPECT_EQ(run(package("Holiday"),
                  [](SetupDialog& dialog) {
                      dialog.setTick(SetupDialog::Tick::Ticked);
                      dialog.pressYes();
                      return dialog.result();
                  }),
              0);
    const std::optional<std::wstring> current = desktopValue(L"SCRNSAVE.EXE");
    ASSERT_TRUE(current.has_value());
    // On failure the stored value is printed with the trace.
    EXPECT_EQ(current->find(L' '), std::wstring::npos) << fs::path(*current).string();
    wchar_t full[MAX_PATH];
    // Expanding the stored short name must lead back to the installed file.
    ASSERT_NE(::GetLongPathNameW(current->c_str(), full, MAX_PATH), 0u);
    EXPECT_EQ(fs::path(full), fs::path(m_folder + "\\Holiday.scr"));
}

TEST_F(WindowsSetupTest, NoChangesNothing)
{
    const std::string path = package("Holiday");
    EXPECT_EQ(run(path,
                  [](SetupDialog& dialog) {
                      // Even with the tick set, No must neither copy nor write the setting.
                      dialog.setTick(SetupDialog::Tick::Ticked);
                      dialog.pressNo();
                      return dialog.result();
                  }),
              0);
    // No is answered without any message at all.
    EXPECT_TRUE(m_messages.empty());
    // Not even the parents of the saver folder are created.
    EXPECT_FALSE(fs::exists(m_dir / "Local"));
    expectSettingUntouched();
}

// A folder that cannot be written keeps the question open with its
// message; the user can then say No.
TEST_F(WindowsSetupTest, AFailedCopyKeepsTheQuestionOpen)
{
    const std::string path = package("Holiday");
    fs::create_directories(m_dir / "Local" / "Corvala");
    // A plain file in place of the Savers folder makes the copy fail.
    std::ofstream((m_dir / "Local" / "Corvala" / "Savers").string()) << "a file where the folder should be";
    SetupDialog::Result afterYes = SetupDialog::Result::Yes;
    // The No after the failure still ends with 0, since nothing more was asked for.
    EXPECT_EQ(run(path,
                  [&](SetupDialog& dialog) {
                      dialog.setTick(SetupDialog::Tick::Ticked);
                      dialog.pressYes();
                      // Taken between the two presses: after a failed Yes the question must still
                      // be open.
                      afterYes = dialog.result();
                      dialog.pressNo();
                      return dialog.result();
                  }),
              0);
    EXPECT_EQ(afterYes, SetupDialog::Result::Open);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Warning);
    // The warning names the file it tried to write, the folder plus the saver's file name.
    EXPECT_EQ(m_messages[0].text, "Unable to open file " + m_folder + "\\Holiday.scr for writing.");
    expectSettingUntouched();
}

// A name Windows reads as a device would send the saver nowhere and still be
// reported as installed.
TEST_F(WindowsSetupTest, DeviceNamesAreInstalledAsFiles)
{
    // Device names in various cases, and one with an extension, which Windows still reads as the
    // device.
    for (const char* name : {"CON", "nul", "com1", "Lpt9.x"}) {
        SCOPED_TRACE(name);
        const std::string path = package(name);
        EXPECT_EQ(run(path,
                      [](SetupDialog& dialog) {
                          dialog.pressYes();
                          return dialog.result();
                      }),
                  0);
        // Each one is installed under its name with an underscore in front.
        EXPECT_TRUE(sameSaver(m_folder + "\\_" + name + ".scr", path));
    }
}

TEST_F(WindowsSetupTest, DamagedFilesAreRefusedBeforeAnythingIsWritten)
{
    const std::string good = SelfInstallingFile::read(package("Holiday"));
    // The good file is the body followed by the trailer; the cases below cut it or rebuild it from
    // these parts.
    const std::size_t trailerAt = good.size() - archive::cvmInstallTrailerSize;
    const std::string body = good.substr(0, trailerAt);
    // Appends a freshly serialized trailer with the given name and stub size, so a case can change
    // just one field.
    const auto withTrailer = [&](const std::string& bytes, const std::string& name, std::uint64_t stubSize) {
        archive::ByteArchive ar;
        archive::CvmInstallTrailer{name, stubSize}.serialize(ar);
        return bytes + std::string(ar.buffer().begin(), ar.buffer().end());
    };
    const std::uint64_t stubSize = m_stub.size();
    std::string noMagic = body;
    // Flipping one bit of that byte is enough for the magic to stop matching.
    noMagic.back() ^= 0x20; // the last byte of the archive's magic

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases break the file's size, the stub size in the trailer (~0 being the largest 64-bit
    // value), the archive's magic, the saver's name, or its kind, a Linux player instead of a
    // Windows one.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than a trailer", good.substr(good.size() - 111)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"stub reaches into the trailer", withTrailer(body, "x", body.size() + 1)},
        {"stub size -1", withTrailer(body, "x", ~std::uint64_t{0})},
        {"no stub", withTrailer(body, "x", 0)},
        {"stub one byte short", withTrailer(body, "x", stubSize - 1)},
        {"stub one byte long", withTrailer(body, "x", stubSize + 1)},
        {"no archive magic", withTrailer(noMagic, "x", stubSize)},
        {"no name", withTrailer(body, "", stubSize)},
        {"a name that is a folder", withTrailer(body, "..", stubSize)},
        {"a Linux saver", SelfInstallingFile::read(package("x", "\x7F"
                                                                "ELF player"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (m_dir / "bad.exe").string();
        // trunc replaces the previous case's bytes; the empty case leaves an empty file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        m_messages.clear();
        bool asked = false;
        // Every damaged file must end with 1 before the question is ever asked.
        EXPECT_EQ(run(path,
                      [&](SetupDialog& dialog) {
                          asked = true;
                          dialog.pressYes();
                          return dialog.result();
                      }),
                  1);
        EXPECT_FALSE(asked);
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].icon, MessageIcon::Warning);
        // All kinds of damage give this one message.
        EXPECT_EQ(m_messages[0].text, "Unable to open installer file.");
    }
    // A file that does not exist is refused the same way, with status 1.
    EXPECT_EQ(run((m_dir / "absent.exe").string(), [](SetupDialog& dialog) { return dialog.result(); }), 1);
    // After all the cases nothing was written: neither the folder nor the setting.
    EXPECT_FALSE(fs::exists(m_dir / "Local"));
    expectSettingUntouched();
}

} // namespace
} // namespace corvala::stub
