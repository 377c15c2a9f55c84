#pragma once

#include "app/cli/CommandOptions.h"
#include "app/cli/ShowOptions.h"
#include "archive/CvmWriter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvala::cli {

// One audio channel as the options give it.
struct ChannelOptions {
    std::vector<archive::CvmAudioItem> items;
    int repeat = 0;
    int volume = 0;
    int balance = 0;
};

// What a show is made of, as the commands that make one (export, project-new)
// take it: pictures and folders, the show options, a background and two audio
// channels.
struct ShowContentOptions {
    std::vector<std::string> inputs;
    bool recursive = false;
    ShowOptions show;
    std::optional<unsigned long> colour;
    std::string backgroundImage;
    bool wallpaper = false;
    int layout = 0;
    ChannelOptions channels[2];

    void addTo(CommandOptions& options, const std::string& stageHelp);
    // 0 none, 1 the desktop's wallpaper, 2 the background image.
    unsigned backgroundType() const { return backgroundImage.empty() ? (wallpaper ? 1 : 0) : 2; }
};

} // namespace corvala::cli
