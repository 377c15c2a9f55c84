// play-audio: sound files in, one audio channel of a show played out, built the
// way the application builds one from a project and stepped at the animator's
// pace. The exit status says whether anything could be played.

#include "app/cli/PlayAudioCommand.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/InputFiles.h"
#include "app/cli/ShownText.h"
#include "app/project/ProjectParams.h"
#include "base/ResourceLocation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sequence.h"
#include "engine/audio/Track.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace corvala::cli {

namespace {

constexpr double maxDelaySeconds = 600.0;
constexpr double maxPlaySeconds = 86400.0;

class PlayAudioCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override;
    CommandResult run() override;

private:
    std::vector<std::string> m_files;
    int m_repeat = 0;
    // A new project's channel volume, as the show would play it.
    int m_volume = app::ProjectParams::Channel().volume;
    int m_balance = 0;
    std::chrono::milliseconds m_delay{0};
    std::chrono::milliseconds m_limit{0}; // 0: until the playlist ends
};

void PlayAudioCommand::addOptions(CommandOptions& options)
{
    options.setPositional("FILE...", [this](const std::string& value, std::string&) {
        m_files.push_back(value);
        return true;
    });
    options.add("--repeat", "0|1", "whether the playlist starts over (default 0; stop it with --seconds or Ctrl-C)",
                CommandOptions::intInRange(m_repeat, 0, 1));
    options.addFlag("--loop", "the same as --repeat 1", [this] { m_repeat = 1; });
    options.add("--volume", "N", "hundredths of a decibel, 0 (full) to -10000 (silent) (default -900)",
                CommandOptions::intInRange(m_volume, -10000, 0));
    options.add("--balance", "N", "-10000 (left only) to 10000 (right only), 0 centred",
                CommandOptions::intInRange(m_balance, -10000, 10000));
    options.add("--delay", "SECONDS", "pause between files (also before a repeat), fractions allowed",
                [this](const std::string& v, std::string& e) {
                    const auto seconds = CommandOptions::parseSeconds(v, maxDelaySeconds);
                    if (!seconds) {
                        e = "expected seconds from 0 to 600";
                        return false;
                    }
                    m_delay = std::chrono::milliseconds(std::lround(*seconds * 1000.0));
                    return true;
                });
    options.add("--seconds", "SECONDS", "stop after this long, fractions allowed",
                [this](const std::string& v, std::string& e) {
                    const auto seconds = CommandOptions::parseSeconds(v, maxPlaySeconds);
                    if (!seconds || *seconds <= 0.0) {
                        e = "expected seconds above 0, up to 86400";
                        return false;
                    }
                    m_limit = std::chrono::milliseconds(std::lround(*seconds * 1000.0));
                    return true;
                });
}

CommandResult PlayAudioCommand::run()
{
    if (m_files.empty()) {
        return failure(ExitStatus::Usage, "no sound file given");
    }
    if (auto present = requireExisting(m_files); !present) {
        return present.error();
    }
    // A pipe or a device would stall or feed the decoder without end; say so
    // before any audio output is opened.
    for (const std::string& file : m_files) {
        if (auto readable = requireReadableFile(file); !readable) {
            return readable.error();
        }
    }

    audio::AudioMixer mixer;
    auto sequence = std::make_unique<audio::Sequence>();
    sequence->setLooping(m_repeat != 0);
    // The sequence owns the tracks; they live until the mixer lets go of it.
    std::vector<const audio::Track*> tracks;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (i > 0 && m_delay.count() > 0) {
            sequence->addDelay(m_delay);
        }
        auto track = std::make_unique<audio::Track>(base::ResourceLocation(m_files[i]));
        track->setVolume(m_volume);
        track->setBalance(m_balance);
        tracks.push_back(track.get());
        sequence->addTrack(std::move(track));
    }
    if (m_repeat != 0 && m_delay.count() > 0) {
        sequence->addDelay(m_delay);
    }
    if (sequence->isAudioDisabled()) {
        return failure(ExitStatus::Failed, "no audio output could be started"); // the engine has logged why
    }
    mixer.addSequence(std::move(sequence));

    // Stepped at the animator's default pace of 50 steps a second.
    const auto start = std::chrono::steady_clock::now();
    while (mixer.executeFrame()) {
        if (m_limit.count() > 0 && std::chrono::steady_clock::now() - start >= m_limit) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::size_t failed = 0;
    for (const audio::Track* track : tracks) {
        failed += track->hasFailed() ? 1 : 0;
    }
    mixer.removeAllSequences();
    if (failed == tracks.size()) {
        return failure(ExitStatus::Failed, "nothing could be played");
    }
    return failed > 0 ? ExitStatus::WithErrors : ExitStatus::Success;
}

} // namespace

std::unique_ptr<Command> makePlayAudioCommand()
{
    return std::make_unique<PlayAudioCommand>();
}

} // namespace corvala::cli
