/*
 * Registers the command-line options that describe a show's content and folds their values into an
 * ExportProject. addTo binds each option's parser to a field of this struct, and addChannelOptions
 * does the same for each audio channel. After parsing, validate rejects a background image given
 * together with the wallpaper. applyTo then writes only the values that were given over the
 * project's own. backgroundType and namedFiles derive from the same fields, and namedFiles lists
 * the background and audio files but skips delay items.
 */
#include "app/cli/ShowContentOptions.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/ShownText.h"

#include <cmath>
#include <cstdio>

namespace corvala::cli {

namespace {

// One day, the upper bound for delay:SECONDS items.
constexpr double maxDelaySeconds = 86400.0;

} // namespace

void addChannelOptions(CommandOptions& options, ChannelOptions& c, const std::string& n)
{
    options.add("--audio" + n, "FILE|delay:SECONDS", "an item of audio channel " + n + " (repeatable)",
                [&c](const std::string& v, std::string& e) {
                    // rfind at position 0 tests for the prefix. Any other value is taken as a file
                    // path as it stands.
                    if (v.rfind("delay:", 0) != 0) {
                        c.items.push_back({false, 0, v});
                        return true;
                    }
                    // substr(6) skips the "delay:" prefix.
                    const auto seconds = CommandOptions::parseSeconds(v.substr(6), maxDelaySeconds);
                    if (!seconds) {
                        e = "a delay is delay:SECONDS, 0 to 86400";
                        return false;
                    }
                    // Show files and projects keep whole seconds.
                    const int whole = static_cast<int>(std::lround(*seconds));
                    // lround rounds halves away from zero, so delay:2.5 is kept as 3 and a note is
                    // printed, while delay:3 compares equal and prints nothing.
                    if (whole != *seconds) {
                        printNote({}, v + " is kept as " + std::to_string(whole) + " s (shows keep whole seconds)");
                    }
                    // A delay item carries its seconds and an empty path; a file item carries a
                    // path and zero seconds.
                    c.items.push_back({true, whole, {}});
                    return true;
                });
    options.add("--audio" + n + "-repeat", "0|1", "whether channel " + n + " starts over (default 1)",
                CommandOptions::intInRange(c.repeat, 0, 1));
    options.add("--audio" + n + "-volume", "N",
                "channel " + n + " volume in hundredths of a dB, -10000 to 0 (default -900)",
                CommandOptions::intInRange(c.volume, -10000, 0));
    options.add("--audio" + n + "-balance", "N", "channel " + n + " balance, -10000 (left) to 10000 (right)",
                CommandOptions::intInRange(c.balance, -10000, 10000));
}

void applyChannel(const ChannelOptions& options, app::ExportProject::Channel& channel)
{
    channel.items.insert(channel.items.end(), options.items.begin(), options.items.end());
    if (options.repeat) {
        // Any non-zero value means repeat, though the parser only admits 0 or 1.
        channel.repeat = *options.repeat != 0;
    }
    if (options.volume) {
        channel.volume = *options.volume;
    }
    if (options.balance) {
        channel.balance = *options.balance;
    }
}

void ShowContentOptions::addTo(CommandOptions& options, const std::string& stageHelp)
{
    // Every positional argument is kept in the order given; none is rejected here.
    options.setPositional("PICTURE|FOLDER...", [this](const std::string& v, std::string&) {
        inputs.push_back(v);
        return true;
    });
    options.addFlag("--recursive", "include the pictures of subfolders", [this] { recursive = true; });
    show.addTo(options, stageHelp);
    show.addPictureQualityTo(options);
    options.add("--background-color", "RRGGBB", "stage background colour (default 000000, black)",
                CommandOptions::colour(colour));
    options.add("--background-image", "FILE", "a picture behind the show", [this](const std::string& v, std::string&) {
        backgroundImage = v;
        return true;
    });
    options.addFlag("--background-wallpaper", "the playing desktop's wallpaper behind the show",
                    [this] { wallpaper = true; });
    options.add("--layout", "center|stretch|tile", "how the background picture fills the screen (default center)",
                CommandOptions::oneOf(layout, {"center", "stretch", "tile"}));
    // channels[0] takes the --audio1 options and channels[1] the --audio2 ones, matching
    // project.channels in applyTo.
    addChannelOptions(options, channels[0], "1");
    addChannelOptions(options, channels[1], "2");
}

base::Result<void> ShowContentOptions::validate() const
{
    if (backgroundImage && wallpaper) {
        return failure(ExitStatus::Usage, "--background-image and --background-wallpaper exclude each other");
    }
    return {};
}

std::optional<std::uint32_t> ShowContentOptions::backgroundType() const
{
    // The image is checked before the wallpaper, so it wins if both are set; validate refuses that
    // pair beforehand.
    if (backgroundImage) {
        return 2;
    }
    if (wallpaper) {
        return 1;
    }
    return std::nullopt;
}

std::vector<std::string> ShowContentOptions::namedFiles() const
{
    std::vector<std::string> files;
    if (backgroundImage) {
        files.push_back(*backgroundImage);
    }
    for (const ChannelOptions& channel : channels) {
        for (const archive::CvmAudioItem& item : channel.items) {
            if (!item.isDelay) {
                files.push_back(item.path);
            }
        }
    }
    return files;
}

void ShowContentOptions::applyTo(app::ExportProject& project) const
{
    if (colour) {
        // Narrowed from the parsed unsigned long to the 32-bit field the project keeps.
        project.backgroundColour = static_cast<std::uint32_t>(*colour);
    }
    if (const auto type = backgroundType()) {
        project.backgroundImageType = *type;
        // With only the wallpaper given, the path becomes empty, so a path already in the project
        // is cleared.
        project.backgroundImagePath = backgroundImage.value_or(std::string());
    }
    if (layout) {
        // The stored index is cast as it is, in the same center, stretch, tile order that
        // layoutWord reads back.
        project.backgroundImageLayout = static_cast<std::uint32_t>(*layout);
    }
    applyChannel(channels[0], project.channels[0]);
    applyChannel(channels[1], project.channels[1]);
}

} // namespace corvala::cli
