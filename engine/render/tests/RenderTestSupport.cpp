/*
 * Provides the shared render-test fixtures. A single FixedModeSource is installed before the
 * engine is initialised. JPEGs are encoded with TurboJPEG, with an optional EXIF APP1 block
 * spliced in after the start marker. PNGs are encoded with the engine's encodePng. Temporary
 * folders are made with mkdtemp and removed recursively. StageSet owns both the actors and the
 * picture bytes they point at. The pixel helpers read and compare RGBA values in a PixelBuffer.
 */
#include "engine/render/tests/RenderTestSupport.h"

#include "engine/render/PngWriter.h"
#include "engine/render/RenderEngine.h"

#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace corvala::render::testing {

FixedModeSource& testModeSource()
{
    // A function-local static, so every test shares one source that lives until the process exits.
    // The engine keeps only a pointer to it.
    static FixedModeSource source;
    return source;
}

void initRenderEngineForTests()
{
    RenderEngine::setDisplayModeSource(&testModeSource());
    // The result is not checked here. On an engine that is already running, initialize keeps the
    // existing display, so repeated calls do no harm.
    RenderEngine::initialize();
}

namespace {

// An APP1 block holding only an orientation tag, little-endian TIFF.
std::vector<std::uint8_t> exifBlock(int orientation)
{
    std::vector<std::uint8_t> tiff = {'I',
                                      'I',
                                      42,
                                      0,
                                      8,
                                      0,
                                      0,
                                      0, // header, IFD at 8
                                      1,
                                      0, // one entry
                                      0x12,
                                      0x01,
                                      3,
                                      0,
                                      1,
                                      0,
                                      0,
                                      0, // orientation, SHORT, count 1
                                      static_cast<std::uint8_t>(orientation),
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0}; // no next IFD
    // The segment length written next counts the two length bytes, the six-byte "Exif" identifier
    // and the TIFF data, but not the FF E1 marker. It is stored big-endian.
    std::vector<std::uint8_t> block = {0xFF, 0xE1};
    const std::size_t length = 2 + 6 + tiff.size();
    block.push_back(static_cast<std::uint8_t>(length >> 8));
    block.push_back(static_cast<std::uint8_t>(length & 0xFF));
    const char exif[6] = {'E', 'x', 'i', 'f', 0, 0};
    block.insert(block.end(), exif, exif + 6);
    block.insert(block.end(), tiff.begin(), tiff.end());
    return block;
}

} // namespace

namespace {

std::vector<std::uint8_t> compressJpeg(const std::vector<std::uint8_t>& rgb, int w, int h, int exifOrientation)
{
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A row pitch of w * 3 means tightly packed RGB. 4:4:4 keeps full chroma, so sharp colour
    // edges such as the half-red, half-blue test picture stay distinct. Quality is 95. TurboJPEG
    // allocates the output because jpeg is null.
    if (tjCompress2(handle, rgb.data(), w, w * 3, h, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95, 0) != 0) {
        // The handle is released before throwing so a failed encode does not leak it.
        tjDestroy(handle);
        throw std::runtime_error("test JPEG could not be made");
    }
    std::vector<std::uint8_t> bytes(jpeg, jpeg + size);
    // The bytes were copied into the vector, so TurboJPEG's buffer can be freed now.
    tjFree(jpeg);
    tjDestroy(handle);
    if (exifOrientation != 0) {
        const std::vector<std::uint8_t> block = exifBlock(exifOrientation);
        // The block goes right after the two-byte start-of-image marker, ahead of every segment
        // the encoder wrote.
        bytes.insert(bytes.begin() + 2, block.begin(), block.end());
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t> makeJpeg(int w, int h, const std::function<Rgb(int, int)>& color, int exifOrientation)
{
    // The buffer size is computed in std::size_t so that w * h * 3 is not done in int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = color(x, y);
            std::copy(c.begin(), c.end(), rgb.begin() + (static_cast<std::ptrdiff_t>(y) * w + x) * 3);
        }
    }
    return compressJpeg(rgb, w, h, exifOrientation);
}

std::vector<std::uint8_t> makePng(int w, int h, const std::function<Rgba(int, int)>& color)
{
    PixelBuffer pixels;
    pixels.allocate(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = color(x, y);
            std::copy(c.begin(), c.end(), pixels.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * w + x) * 4);
        }
    }
    std::vector<std::uint8_t> png;
    // A failed encode throws, so no test runs on an empty picture by mistake.
    if (!encodePng(pixels, png)) {
        throw std::runtime_error("test PNG could not be made");
    }
    return png;
}

std::vector<std::uint8_t> solidJpeg(int w, int h, Rgb color)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        std::copy(color.begin(), color.end(), rgb.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return compressJpeg(rgb, w, h, 0);
}

std::vector<std::uint8_t> solidPng(int w, int h, Rgba color)
{
    return makePng(w, h, [color](int, int) { return color; });
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "corvala-render-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder with owner-only access. If it
    // fails, construction throws and the destructor never runs.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    m_path = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
{
    const std::string path = file(name);
    // The file is created or truncated, and the stream is closed when it goes out of scope.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

StageSet::StageSet(int w, int h)
{
    stage.setStageDimension(w, h);
    // With zero margins and a black background, the pixel checks in the tests can count on a black
    // background where no actor is drawn.
    stage.setMargins(0, 0, 0, 0);
    stage.setBckgrndColor(0x000000);
}

StageSet::~StageSet()
{
    // Actors are taken off the stage before they are destroyed, so the stage keeps no pointers to
    // freed actors.
    stage.removeAllActors();
    m_actors.clear();
}

script::ImageActor& StageSet::addActor(const std::vector<std::uint8_t>& picture)
{
    // The picture is copied into its own heap vector. setImageData gets a raw pointer, and
    // unique_ptr keeps that address stable when m_pictures grows.
    m_pictures.push_back(std::make_unique<std::vector<std::uint8_t>>(picture));
    // Each actor gets a new script thread from the set's environment, which outlives the actors
    // because it is declared before them.
    auto actor = std::make_unique<script::ImageActor>(*m_env.newScriptThread());
    actor->setImageData(m_pictures.back()->data(), m_pictures.back()->size());
    stage.addActor(actor.get());
    m_actors.push_back(std::move(actor));
    return *m_actors.back();
}

script::ImageActor& StageSet::addFileActor(const std::string& path)
{
    auto actor = std::make_unique<script::ImageActor>(*m_env.newScriptThread());
    // The actor loads its picture from the path instead of from bytes held by the set.
    actor->setResourceLocation(base::ResourceLocation(path));
    stage.addActor(actor.get());
    m_actors.push_back(std::move(actor));
    return *m_actors.back();
}

Rgba pixelAt(const PixelBuffer& pixels, int x, int y)
{
    Rgba c{};
    // Coordinates outside the buffer give (0, 0, 0, 0) instead of reading past it.
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) {
        return c;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * pixels.width + x) * 4;
    std::copy(pixels.rgba.begin() + static_cast<std::ptrdiff_t>(at),
              pixels.rgba.begin() + static_cast<std::ptrdiff_t>(at) + 4, c.begin());
    return c;
}

bool near(const Rgba& actual, const Rgba& expected, int tolerance)
{
    for (int i = 0; i < 4; ++i) {
        // Channels are widened to int so the difference can go negative before abs. For example,
        // 254 against 255 gives 1.
        if (std::abs(int{actual[i]} - int{expected[i]}) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string describe(const Rgba& c)
{
    // 48 characters hold the longest possible text, "(255, 255, 255, 255)", with room to spare.
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c[0], c[1], c[2], c[3]);
    return text;
}

} // namespace corvala::render::testing
