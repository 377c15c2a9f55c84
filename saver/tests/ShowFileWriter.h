/*
 * Builds the files the saver tests play: solid-colour JPEG pictures, a silent WAV and a whole show
 * file written through CvmWriter. writeShowFile calls the writer in a fixed order: player bytes,
 * parameters, background, each picture, the image table, channel 1's audio items, the tables for
 * channels 1 and 2, then header and trailer. Each write runs only while every earlier one returned
 * CvmOk, so the first failure skips the rest, yet the descriptor is still closed. TestShow carries
 * what varies between tests; its defaults give one 800x600 show with short transitions.
 */
#pragma once

#include "archive/CvmWriter.h"
#include "engine/compiler/AutoShowParams.h"

#include <turbojpeg.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvala::saver::testing {

// A picture of one colour, encoded as the JPEG an archive holds.
inline std::vector<std::uint8_t> solidJpeg(int width, int height, std::array<std::uint8_t, 3> rgb)
{
    // Three bytes per pixel, multiplied in size_t so a large width times height cannot overflow
    // int; 400x300 gives 360000 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = rgb[0];
        pixels[i + 1] = rgb[1];
        pixels[i + 2] = rgb[2];
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 lets turbojpeg take each row as width*3 packed bytes; the colours are kept at
    // full resolution (4:4:4) at quality 90.
    tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 90, 0);
    // Copies the buffer turbojpeg allocated, so it can be released with tjFree before the handle
    // is destroyed.
    std::vector<std::uint8_t> out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

// One second of silence as a WAV file.
inline void writeSilentWav(const std::string& path)
{
    const std::uint32_t rate = 8000;
    // 8000 mono samples of 2 bytes each make 16000 data bytes, one second of 16-bit sound.
    const std::uint32_t bytes = rate * 2;
    // Little-endian writers for the header's 32- and 16-bit fields.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream out(path, std::ios::binary);
    // The RIFF size 36 + bytes counts "WAVE" (4), the fmt chunk's header (8) and body (16) and the
    // data chunk's header (8); the fmt body is PCM (1), one channel, the rate, rate*2 bytes a
    // second, 2-byte blocks, 16 bits.
    out << "RIFF" << u32(36 + bytes) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(rate) << u32(rate * 2)
        << u16(2) << u16(16) << "data" << u32(bytes) << std::string(bytes, '\0');
}

// A file that cannot be opened reads as an empty vector.
inline std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a test show holds.
struct TestShow {
    std::vector<std::array<std::uint8_t, 3>> pictures; // one solid picture per colour
    int pictureWidth = 400;
    int pictureHeight = 300;
    std::uint32_t background = 0; // 0x00BBGGRR
    std::vector<archive::CvmAudioItem> channel1;
    compiler::AutoShowParams::Info params = defaultParams();

    static compiler::AutoShowParams::Info defaultParams()
    {
        compiler::AutoShowParams::Info info;
        info.targetFsMode = {800, 600, 60, script::D3DFMT_X8R8G8B8};
        info.transInDuration = 0.2f;
        info.transInDelay = 3.0f;
        info.onStageDuration = 3.0f;
        info.transOutDuration = 0.2f;
        info.repeatShow = false; // the player repeats anyway
        return info;
    }
};

// Writes program (the player's bytes, or nothing for a bare archive) followed by
// the show's archive, executable, as the builder writes a screen saver.
inline bool writeShowFile(const std::string& path, const std::vector<std::uint8_t>& program, const TestShow& show)
{
    // Mode 0755 (less the umask) makes the result executable; O_TRUNC replaces any earlier file at
    // path.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
    if (fd < 0) {
        return false;
    }
    archive::CvmWriter writer;
    writer.attach(fd);
    // An empty program skips writePlayer, leaving a bare archive.
    bool ok = program.empty() || writer.writePlayer(program.data(), program.size()) == archive::CvmOk;
    ok = ok && writer.writeParams(show.params) == archive::CvmOk;
    ok = ok && writer.writeBackground(show.background, 0, 0) == archive::CvmOk;
    int n = 0;
    for (const auto& colour : show.pictures) {
        archive::CvmEncodedImage image;
        image.result = archive::CvmOk;
        image.width = static_cast<std::uint32_t>(show.pictureWidth);
        image.height = static_cast<std::uint32_t>(show.pictureHeight);
        image.jpeg = solidJpeg(show.pictureWidth, show.pictureHeight, colour);
        // Pictures are named picture1.jpg, picture2.jpg and on in list order, since n is raised
        // before use.
        ok = ok && writer.addEncodedImage("picture" + std::to_string(++n) + ".jpg", image) == archive::CvmOk;
    }
    ok = ok && writer.writeImageToc() == archive::CvmOk;
    for (const archive::CvmAudioItem& item : show.channel1) {
        ok = ok && writer.addAudioItem(1, item) == archive::CvmOk;
    }
    ok = ok && writer.writeChannelToc(1, true, 0, 0) == archive::CvmOk;
    // Channel 2 gets a table with no items.
    ok = ok && writer.writeChannelToc(2, false, 0, 0) == archive::CvmOk;
    ok = ok && writer.writeHeader() == archive::CvmOk && writer.writeTrailer() == archive::CvmOk;
    ::close(fd);
    // False on any failed write; the file may then be left partly written.
    return ok;
}

} // namespace corvala::saver::testing
