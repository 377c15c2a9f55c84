#include "stub/SetupLayout.h"
#include "engine/render/X11CoreFont.h"

#include "tools/testing/XvfbServer.h"

// GoogleTest before Xlib, whose macros (None, Bool) would rename its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>

namespace corvala::stub {
namespace {

// The layout with the fonts a bare X server has (its built-in "fixed" only).
class SetupLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<corvala::testing::XvfbServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        ASSERT_FALSE(s_server->name().empty());
        m_display = XOpenDisplay(s_server->name().c_str());
        ASSERT_NE(m_display, nullptr);
        m_font = std::make_unique<render::X11CoreFont>(m_display);
        ASSERT_TRUE(m_font->loaded());
    }
    void TearDown() override
    {
        m_font.reset();
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    static void expectInside(const FormLayout& layout)
    {
        for (const FormControl& c : layout.controls) {
            EXPECT_GE(c.x, 0) << c.id;
            EXPECT_GE(c.y, 0) << c.id;
            EXPECT_LE(c.x + c.width, layout.width) << c.id;
            EXPECT_LE(c.y + c.height, layout.height) << c.id;
        }
    }

    static std::unique_ptr<corvala::testing::XvfbServer> s_server;
    Display* m_display = nullptr;
    std::unique_ptr<render::X11CoreFont> m_font;
};

std::unique_ptr<corvala::testing::XvfbServer> SetupLayoutTest::s_server;

// Long texts wrap within the window: a folder path breaks between its folders,
// a word without slashes where it must, and never inside a UTF-8 character.
TEST_F(SetupLayoutTest, TextsWrapInsideTheWindow)
{
    // Wider than the widest line with any font a server may have.
    const std::string folder = "/home/someone-with-a-rather-long-name/.local/share/Corvala/savers/and/deeper/still/"
                               "folders/below/that/one/and/more/of/them";
    const std::string where =
        "Installing will copy Fête\xC3\xA9t\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.scr to the screen saver folder (" +
        folder + ").";
    const FormLayout layout =
        SetupLayout::dialog(*m_font, "Install Holiday.scr ?", "Make this the current screen saver", where);
    expectInside(layout);
    const FormControl* text = layout.find(SetupLayout::Where);
    ASSERT_NE(text, nullptr);
    ASSERT_GT(text->lines.size(), 2u);
    std::string joined;
    for (const std::string& line : text->lines) {
        EXPECT_LE(m_font->width(line), text->width) << line;
        EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80u) << "a line starts inside a character";
        joined += line;
    }
    // Only the spaces the lines broke at are gone.
    std::string withoutSpaces = where;
    std::erase(withoutSpaces, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, withoutSpaces);
    const bool brokeAtAFolder = std::any_of(text->lines.begin(), text->lines.end(), [](const std::string& line) {
        return line.back() == '/' && line.size() > 1;
    });
    EXPECT_TRUE(brokeAtAFolder);

    // Below the texts: Yes, the default, and No, side by side and apart.
    const FormControl* yes = layout.find(SetupLayout::Yes);
    const FormControl* no = layout.find(SetupLayout::No);
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(yes->isDefault);
    EXPECT_FALSE(no->isDefault);
    EXPECT_LT(yes->x + yes->width, no->x);
    EXPECT_GE(yes->y, text->y + text->height);
}

TEST_F(SetupLayoutTest, MessageBoxFitsItsText)
{
    for (const std::string& text : {std::string("Holiday.scr installed successfully."), std::string(300, 'x')}) {
        const FormLayout layout = SetupLayout::message(*m_font, MessageIcon::Information, text);
        expectInside(layout);
        const FormControl* ok = layout.find(SetupLayout::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault);
        EXPECT_EQ(ok->lines, std::vector<std::string>{"OK"});
    }
}

} // namespace
} // namespace corvala::stub
