#pragma once

#include "archive/CvmWriter.h"
#include "engine/compiler/AutoShowParams.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvala::app {

// What a build takes from a project: the show parameters, the stage background,
// the pictures in show order and the two audio channels.
struct ExportProject {
    struct Channel {
        std::vector<archive::CvmAudioItem> items;
        bool repeat = false;
        std::int32_t volume = 0;  // hundredths of a decibel, 0 = full
        std::int32_t balance = 0; // -10000 (left) .. 10000 (right)
    };

    compiler::AutoShowParams::Info params;
    std::uint32_t backgroundColour = 0;      // 0x00BBGGRR
    std::uint32_t backgroundImageType = 0;   // 0 none, 1 desktop wallpaper, 2 custom image
    std::uint32_t backgroundImageLayout = 0; // 0 centre, 1 stretch, 2 tile
    std::string backgroundImagePath;
    std::vector<std::string> images;
    std::array<Channel, 2> channels;
};

} // namespace corvala::app
