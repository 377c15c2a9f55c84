#include "app/cli/ShowContentOptions.h"

namespace corvala::cli {

namespace fs = std::filesystem;

namespace {

void addChannelOptions(CommandOptions& options, ChannelOptions& c, const std::string& n)
{
    options.add("--audio" + n, "FILE|delay:SECONDS", "an item of audio channel " + n + " (repeatable)",
                [&c](const std::string& v, std::string& e) {
                    if (v.rfind("delay:", 0) == 0) {
                        const auto seconds = CommandOptions::parseInteger(v.substr(6));
                        if (!seconds || *seconds < 0 || *seconds > 86400) {
                            e = "a delay is delay:SECONDS, 0 to 86400";
                            return false;
                        }
                        c.items.push_back({true, static_cast<int>(*seconds), {}});
                    } else {
                        c.items.push_back({false, 0, v});
                    }
                    return true;
                });
    options.add("--audio" + n + "-repeat", "0|1", "whether channel " + n + " starts over",
                CommandOptions::intInRange(c.repeat, 0, 1));
    options.add("--audio" + n + "-volume", "N", "channel " + n + " volume in hundredths of a dB, -10000 to 0",
                CommandOptions::intInRange(c.volume, -10000, 0));
    options.add("--audio" + n + "-balance", "N", "channel " + n + " balance, -10000 (left) to 10000 (right)",
                CommandOptions::intInRange(c.balance, -10000, 10000));
}

} // namespace

void ShowContentOptions::addTo(CommandOptions& options, const std::string& stageHelp)
{
    options.setPositional("PICTURE|FOLDER...", [this](const std::string& v, std::string&) {
        inputs.push_back(v);
        return true;
    });
    options.addFlag("--recursive", "include the pictures of subfolders", [this] { recursive = true; });
    show.addTo(options, stageHelp);
    options.add("--background-color", "RRGGBB", "stage background colour (default black)",
                CommandOptions::colour(colour));
    options.add("--background-image", "FILE", "a picture behind the show", [this](const std::string& v, std::string&) {
        backgroundImage = v;
        return true;
    });
    options.addFlag("--background-wallpaper", "the playing desktop's wallpaper behind the show",
                    [this] { wallpaper = true; });
    options.add("--layout", "center|stretch|tile", "how the background picture fills the screen",
                [this](const std::string& v, std::string& e) {
                    static const char* const names[] = {"center", "stretch", "tile"};
                    for (int i = 0; i < 3; ++i) {
                        if (v == names[i]) {
                            layout = i;
                            return true;
                        }
                    }
                    e = "expected center, stretch or tile";
                    return false;
                });
    addChannelOptions(options, channels[0], "1");
    addChannelOptions(options, channels[1], "2");
}

} // namespace corvala::cli
