/*
 * Each Update measures the playback channels and the low spectrum bins and writes the results to
 * whichever meters and captions the builder supplied. Channel rows go through Level, which is
 * stored in levels_ for channelLevel to read. Bin bars are scaled by the sensibilities that
 * Listeners gathers from active scenery components, cached in listeners_ between scans.
 */
#include "presentation/developer_tools/audio_overlay.hpp"

#include <cmath>
#include <cstdio>

#include "platform/audio/audio_channel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "presentation/developer_tools/channel_level.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/spectrum_kernel.hpp"
#include "presentation/spectrum_light.hpp"
#include "presentation/spectrum_part_start_color.hpp"
#include "presentation/spectrum_part_vel_z.hpp"
#include "presentation/spectrum_size.hpp"

namespace zen {

namespace {
// Appends to the entry of the component's bin, so several listeners on one bin all count; channels
// outside 0 to 7 are skipped.
template <class T>
void Collect(std::vector<std::vector<float>>& out) {
    for (T* c : FindObjectsOfType<T>(false))
        if (c->audioChannel >= 0 && c->audioChannel < AudioOverlay::kBins)
            out[std::size_t(c->audioChannel)].push_back(c->audioSensibility);
}

// Volume is applied after the RMS: a clip level of 0.5 at volume 0.5 reads 0.25. A missing or
// stopped channel reads 0.
float Level(const AudioChannel* ch) {
    if (!ch || !ch->clip() || !ch->isPlaying()) return 0.f;
    return ChannelLevel::Rms(*ch->clip(), ch->audibleTime()) * ch->volume();
}
}  // namespace

std::vector<std::vector<float>> AudioOverlay::Listeners() {
    std::vector<std::vector<float>> out(kBins);
    Collect<SpectrumLight>(out);
    Collect<SpectrumSize>(out);
    Collect<SpectrumPartStartColor>(out);
    Collect<SpectrumPartVelZ>(out);
    return out;
}

void AudioOverlay::Update() {
    const SoundManager* sound = SoundManager::IsNull() ? nullptr : SoundManager::Instance();
    levels_.assign(kChannelRows, 0.f);
    for (int i = 0; i < kChannelRows; ++i) {
        const AudioChannel* ch = nullptr;
        // Row 0 is the music and row i is effect channel i - 1; a row with no channel keeps a null
        // pointer and reads 0.
        if (sound && i == 0) ch = sound->musicChannel.get();
        else if (sound && std::size_t(i - 1) < sound->fxChannels.size()) ch = sound->fxChannels[std::size_t(i - 1)].get();
        levels_[std::size_t(i)] = Level(ch);
        if (std::size_t(i) < channelMeters.size() && channelMeters[std::size_t(i)])
            channelMeters[std::size_t(i)]->SetFillAmount(ChannelLevel::MeterFill(levels_[std::size_t(i)]));
        if (std::size_t(i) < channelTexts.size() && channelTexts[std::size_t(i)]) {
            char buf[64];
            const float db = ChannelLevel::Dbfs(levels_[std::size_t(i)]);
            const std::string name = i == 0 ? "music" : "fx " + std::to_string(i);
            // Silence is minus infinity in dB, so it prints a dash instead of a number.
            if (std::isfinite(db)) std::snprintf(buf, sizeof buf, "%s %.0f dB", name.c_str(), double(db));
            else std::snprintf(buf, sizeof buf, "%s -", name.c_str());
            channelTexts[std::size_t(i)]->SetText(buf);
        }
    }
    // Which bins the scenery listens to changes only with the scene: looked up twice a second.
    if (sinceListeners_-- <= 0) {
        listeners_ = Listeners();
        // Skips the next 30 updates and scans again on the one after; the initial 0 makes the
        // first update scan.
        sinceListeners_ = 30;
    }
    for (int b = 0; b < kBins; ++b) {
        const float value = SpectrumKernel::Bin(b) * SpectrumKernel::threshold;
        const auto& heard = listeners_.size() > std::size_t(b) ? listeners_[std::size_t(b)] : std::vector<float>{};
        // The bar is full at twice the lowest sensibility listening, so the beat line sits at half.
        const float scale = heard.empty() ? 1.f : 2.f * *std::min_element(heard.begin(), heard.end());
        if (std::size_t(b) < binBars.size() && binBars[std::size_t(b)]) {
            // With listeners at 0.3 and 0.5 the scale is 0.6, so a value of 0.3 fills half. The
            // test on scale avoids dividing by zero when the lowest sensibility is 0.
            binBars[std::size_t(b)]->SetFillAmount(std::clamp(scale > 0 ? value / scale : 0.f, 0.f, 1.f));
            // Half the scale is the lowest sensibility, so the colour changes once the most
            // sensitive listener's line is reached. A bin nobody listens to keeps the plain
            // colour.
            binBars[std::size_t(b)]->SetColor(!heard.empty() && value >= scale / 2 ? Color(1, 0.35f, 0.5f, 1)
                                                                                : Color(0.4f, 0.9f, 1, 1));
        }
        if (std::size_t(b) < binTexts.size() && binTexts[std::size_t(b)]) {
            char buf[48];
            // Bin 3 with two listeners reads "3x2", and with none just "3".
            std::snprintf(buf, sizeof buf, "%d%s", b, heard.empty() ? "" : ("x" + std::to_string(heard.size())).c_str());
            binTexts[std::size_t(b)]->SetText(buf);
        }
    }
}

}  // namespace zen
