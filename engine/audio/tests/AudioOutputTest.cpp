/*
 * Checks chooseAudioOutput against a table of cases, each giving the candidates in order, which of
 * them open and the expected choice or failure message. The probe callback records every name it
 * is asked about and answers from the case's map, where a name missing from the map counts as not
 * opening.
 */
#include "engine/audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <map>

namespace corvala::audio {
namespace {

TEST(AudioOutputTest, TheFirstOutputThatOpensIsTakenAndNoneMeansAudioOff)
{
    struct Case {
        std::vector<std::string> candidates;
        std::map<std::string, bool> opens;
        const char* chosen; // null: audio off
        const char* reason;
    };
    // In the second case pulsesink fails and alsasink opens, so oss4sink is never probed and
    // probed ends with alsasink.
    const Case cases[] = {
        {{"pulsesink", "alsasink"}, {{"pulsesink", true}, {"alsasink", true}}, "pulsesink", ""},
        {{"pulsesink", "alsasink", "oss4sink"}, {{"alsasink", true}}, "alsasink", ""},
        {{"pulsesink", "alsasink"}, {}, nullptr, "no audio output could be opened (tried pulsesink, alsasink)"},
        {{}, {}, nullptr, "this system has no audio output"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> probed;
        const base::Result<std::string> output = chooseAudioOutput(c.candidates, [&](const std::string& name) {
            probed.push_back(name);
            const auto found = c.opens.find(name);
            return found != c.opens.end() && found->second;
        });
        if (c.chosen != nullptr) {
            ASSERT_TRUE(output.ok()) << output.message();
            EXPECT_EQ(output.value(), c.chosen);
            EXPECT_EQ(probed.back(), c.chosen) << "nothing is probed after the first that opens";
        } else {
            ASSERT_FALSE(output.ok());
            EXPECT_EQ(output.message(), c.reason);
            // On failure every candidate was probed, in order; with no candidates, none was.
            EXPECT_EQ(probed, c.candidates);
        }
    }
}

} // namespace
} // namespace corvala::audio
