/*
 * Chooses the clip and the gap for the header's play templates, and logs the error when there is
 * no table to note a play in.
 */
#include "framework/audio/sound_gate.h"

#include "engine/log.h"
#include "engine/random.h"

namespace ZarnPlugin::SoundGate {

const engine::AudioClip* PickClip(const std::vector<engine::AudioClip>& Clips, std::int32_t Index) {
    if (Clips.empty()) return nullptr;
    if (Index < 0) {
        // The draw takes an int bound, so the size is capped at 2147483647 before the cast.
        const int count = Clips.size() > 0x7fffffff ? 0x7fffffff : static_cast<int>(Clips.size());
        return &Clips[static_cast<std::size_t>(engine::Random::Range(0, count))];
    }
    // Negative values have already returned, so this cast cannot wrap around.
    const auto at = static_cast<std::size_t>(Index);
    return at < Clips.size() ? &Clips[at] : nullptr;
}

float Delay(float GlobalSoundDelayValue, const engine::AudioClip& Clip) {
    return GlobalSoundDelayValue > 0 ? GlobalSoundDelayValue : Clip.length;
}

void ReportMissingTable(const engine::Object* Context) {
    engine::Debug::LogError("[ERROR] SoundManager Error! SoundDelayTable is nt initilized!", Context);
}

}  // namespace ZarnPlugin::SoundGate
