// A channel's listener level scales what it plays on top of its volume, and survives volume changes
// (the music fades work on the volume while the player's music level stays).
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_channel.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_system.hpp"

namespace zen::test {

TEST(AudioChannelGain, ScalesTheOutputOnTopOfTheVolume) {
    AudioOptions o;
    o.headless = true;
    AudioSystem sys(o);
    AudioChannel ch;
    ch.SetClip(AudioClip::FromSamples("dc", 48000, 1, std::vector<float>(48000, 0.5f)));
    std::vector<float> out(2 * 4800);
    auto level = [&] {
        sys.mixer().Render(out.data(), 4800);
        return out[out.size() - 2];  // late in the block: any ramp has settled
    };
    const struct {
        float volume, gain, expected;
    } cases[] = {{1, 1, 0.5f}, {0.8f, 0.5f, 0.2f}, {0.5f, 0.5f, 0.125f}, {1, 0, 0}, {0.25f, 1, 0.125f}};
    ch.Play();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " gain " << c.gain);
        ch.SetGain(c.gain);
        ch.SetVolume(c.volume);
        EXPECT_NEAR(level(), c.expected, 1e-3);
        EXPECT_FLOAT_EQ(ch.volume(), c.volume);  // the level does not show in the volume game code reads
    }
}

}  // namespace zen::test
