// play-audio: sound files in, one audio channel of a show played out, built the
// way the application builds one from a project and stepped at the animator's
// pace. The exit status says whether anything could be played.

#include "app/cli/PlayAudioCommand.h"

#include "app/cli/ExitStatus.h"
#include "app/cli/InputFiles.h"
#include "app/cli/ShownText.h"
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

int fail(const base::Error& error)
{
    printError("play-audio", error.message);
    return error.code;
}

class PlayAudioCommand final : public Command {
public:
    void addOptions(CommandOptions& options) override;
    int run() override;

private:
    std::vector<std::string> m_files;
    bool m_loop = false;
    int m_volume = 0;
    int m_balance = 0;
    std::chrono::milliseconds m_delay{0};
    int m_seconds = 0; // 0: until the playlist ends
};

void PlayAudioCommand::addOptions(CommandOptions& options)
{
    options.setPositional("FILE...", [this](const std::string& value, std::string&) {
        m_files.push_back(value);
        return true;
    });
    options.addFlag("--loop", "repeat the playlist (stop it with --seconds or Ctrl-C)", [this] { m_loop = true; });
    options.add("--volume", "N", "hundredths of a decibel, 0 (full) to -10000 (silent)",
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
    options.add("--seconds", "N", "stop after N seconds", CommandOptions::intInRange(m_seconds, 1, 86400));
}

int PlayAudioCommand::run()
{
    if (m_files.empty()) {
        return fail(failure(ExitStatus::Usage, "no sound file given"));
    }
    if (auto present = requireExisting(m_files); !present) {
        return fail(present.error());
    }
    // A pipe or a device would stall or feed the decoder without end; say so
    // before any audio output is opened.
    for (const std::string& file : m_files) {
        if (auto readable = requireReadableFile(file); !readable) {
            return fail(readable.error());
        }
    }

    audio::AudioMixer mixer;
    auto sequence = std::make_unique<audio::Sequence>();
    sequence->setLooping(m_loop);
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
    if (m_loop && m_delay.count() > 0) {
        sequence->addDelay(m_delay);
    }
    if (sequence->isAudioDisabled()) {
        return fail(failure(ExitStatus::Failed, "no audio output could be started")); // the engine has logged why
    }
    mixer.addSequence(std::move(sequence));

    // Stepped at the animator's default pace of 50 steps a second.
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::seconds limit(m_seconds);
    while (mixer.executeFrame()) {
        if (limit.count() > 0 && std::chrono::steady_clock::now() - start >= limit) {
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
        return fail(failure(ExitStatus::Failed, "nothing could be played"));
    }
    return toInt(failed > 0 ? ExitStatus::WithErrors : ExitStatus::Success);
}

} // namespace

std::unique_ptr<Command> makePlayAudioCommand()
{
    return std::make_unique<PlayAudioCommand>();
}

} // namespace corvala::cli
