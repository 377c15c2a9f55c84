#pragma once

#include "app/builder/ExportProject.h"
#include "app/cli/CommandOptions.h"
#include "app/cli/ShowOptions.h"
#include "archive/CvmWriter.h"
#include "base/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace corvala::cli {

// One audio channel as the options give it; a setting not given keeps what the
// project (or a new project's default) has.
struct ChannelOptions {
    std::vector<archive::CvmAudioItem> items;
    std::optional<int> repeat;
    std::optional<int> volume;
    std::optional<int> balance;
};

// --audioN, --audioN-repeat, --audioN-volume and --audioN-balance for channel n.
void addChannelOptions(CommandOptions& options, ChannelOptions& channel, const std::string& n);
// The items given appended to channel, and the settings given put in place.
void applyChannel(const ChannelOptions& options, app::ExportProject::Channel& channel);

// What a show is made of, as the commands that make one (export, project-new)
// take it: pictures and folders, the show options, a background and two audio
// channels.
struct ShowContentOptions {
    std::vector<std::string> inputs;
    bool recursive = false;
    ShowOptions show;
    std::optional<unsigned long> colour;
    std::optional<std::string> backgroundImage;
    bool wallpaper = false;
    std::optional<int> layout;
    ChannelOptions channels[2];

    void addTo(CommandOptions& options, const std::string& stageHelp);
    // Options that contradict each other; status Usage.
    base::Result<void> validate() const;
    // 0 none, 1 the desktop's wallpaper, 2 the background image; nothing when no
    // background option was given.
    std::optional<std::uint32_t> backgroundType() const;
    // The files the options name besides the pictures: the background image and
    // the audio files.
    std::vector<std::string> namedFiles() const;
    // Whether an option adds audio items (which only a show made from pictures
    // takes; a project keeps its own).
    bool addsAudio() const { return !channels[0].items.empty() || !channels[1].items.empty(); }

    // The background and channel settings given, on top of project's; the show
    // parameters are applied by ShowOptions. Audio items are appended.
    void applyTo(app::ExportProject& project) const;
};

} // namespace corvala::cli
