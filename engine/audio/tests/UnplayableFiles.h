#pragma once

// Files a channel's player cannot play, made in a test's folder: the same table
// for every platform's player, each adding the cases only it can meet.

#include "engine/audio/tests/SoundFiles.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace corvala::audio::fixtures {

struct UnplayableFile {
    const char* what;
    const char* name;
    void (*make)(const std::string& path);
    // Passes of a looping channel over it.
    int passes = 2;
};

inline std::vector<UnplayableFile> unplayableFiles()
{
    using namespace std::chrono_literals;
    return {
        {"missing", "missing.mp3", [](const std::string&) {}},
        {"a folder", "folder.ogg", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"empty", "empty.wav", [](const std::string& path) { writeBytes(path, ""); }},
        {"text, which no decoder takes", "notes.mp3",
         [](const std::string& path) { writeBytes(path, std::string(200, 'x') + "\nnot a sound\n"); }},
        {"random bytes", "noise.wma",
         [](const std::string& path) {
             std::mt19937 random(42);
             std::string bytes(4096, '\0');
             for (char& c : bytes) {
                 c = static_cast<char>(random());
             }
             writeBytes(path, bytes);
         }},
        {"a WAV header whose data is cut off", "cut.wav",
         [](const std::string& path) {
             writeSineWav(path, 250ms);
             std::filesystem::resize_file(path, 30);
         }},
    };
}

} // namespace corvala::audio::fixtures
