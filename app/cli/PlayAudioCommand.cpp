#include "app/cli/PlayAudioCommand.h"

#include "app/cli/CommandOptions.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"
#include "engine/script/ResourceLocation.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace corvala::cli {

namespace {

struct PlayAudioSettings {
    std::vector<std::string> files;
    bool loop = false;
    int volume = 0;
    int balance = 0;
    int delayMs = 0;
    int seconds = 0; // 0: until the playlist ends
    bool help = false;
};

CommandOptions makeOptions(PlayAudioSettings& s)
{
    CommandOptions options;
    options.addFlag("--loop", "repeat the playlist (stop it with --seconds or Ctrl-C)", [&s] { s.loop = true; });
    options.add("--volume", "N", "hundredths of a decibel, 0 (full) to -10000 (silent)",
                CommandOptions::intInRange(s.volume, -10000, 0));
    options.add("--balance", "N", "-10000 (left only) to 10000 (right only), 0 centred",
                CommandOptions::intInRange(s.balance, -10000, 10000));
    options.add("--delay", "MS", "pause between files, in milliseconds (also before a repeat)",
                CommandOptions::intInRange(s.delayMs, 0, 600000));
    options.add("--seconds", "N", "stop after N seconds", CommandOptions::intInRange(s.seconds, 1, 86400));
    options.addFlag("--help", "show this help", [&s] { s.help = true; });
    options.setPositional("FILE...", [&s](const std::string& value, std::string& error) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(value, ignored)) {
            error = "no such file";
            return false;
        }
        s.files.push_back(value);
        return true;
    });
    return options;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "corvala-cli play-audio: %s\n", message.c_str());
    return 2;
}

} // namespace

int playAudioCommand(const std::vector<std::string>& args)
{
    PlayAudioSettings settings;
    const CommandOptions options = makeOptions(settings);
    std::string error;
    if (!options.parse(args, error)) {
        return fail(error);
    }
    if (settings.help) {
        std::fputs(options.usage("play-audio").c_str(), stdout);
        return 0;
    }
    if (settings.files.empty()) {
        return fail("no sound file given");
    }

    // The channel is built the way the application builds one from a project.
    audio::AudioMixer mixer;
    auto sequence = std::make_unique<audio::Sequence>();
    sequence->setLooping(settings.loop);
    const std::chrono::milliseconds delay(settings.delayMs);
    for (std::size_t i = 0; i < settings.files.size(); ++i) {
        if (i > 0 && delay.count() > 0) {
            sequence->addDelay(delay);
        }
        auto track = std::make_unique<audio::Track>(script::ResourceLocation(settings.files[i]));
        track->setVolume(settings.volume);
        track->setBalance(settings.balance);
        sequence->addTrack(std::move(track));
    }
    if (settings.loop && delay.count() > 0) {
        sequence->addDelay(delay);
    }
    if (sequence->isAudioDisabled()) {
        return 1; // the engine has logged why
    }
    mixer.addSequence(std::move(sequence));

    // Stepped at the animator's default pace of 50 steps a second.
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::seconds limit(settings.seconds);
    while (mixer.executeFrame()) {
        if (limit.count() > 0 && std::chrono::steady_clock::now() - start >= limit) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    mixer.removeAllSequences();
    return 0;
}

} // namespace corvala::cli
