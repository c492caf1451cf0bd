#pragma once
// What both sound managers share: picking a clip of an id and the gate that keeps one id from
// repeating too fast.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/time/time.h"

namespace engine {
class Object;
}

namespace ZarnPlugin::SoundGate {

// Index < 0: a random clip of the list; otherwise the clip at the index, null past the end.
[[nodiscard]] const engine::AudioClip* PickClip(const std::vector<engine::AudioClip>& Clips, std::int32_t Index);

// The gap the gate keeps: the global value when above 0, else the clip's own length.
[[nodiscard]] float Delay(float GlobalSoundDelayValue, const engine::AudioClip& Clip);

// An id passes when it has not played since the table was emptied, or when its last play plus
// the delay lies strictly before now.
template <class Key>
[[nodiscard]] bool Passes(const std::optional<std::unordered_map<Key, float>>& Table, const Key& ID, float Delay,
                          float Now) {
    if (!Table) return true;
    const auto it = Table->find(ID);
    return it == Table->end() || it->second + Delay < Now;
}

// Notes the play; a missing table is reported against the manager and nothing is noted.
void ReportMissingTable(const engine::Object* Context);

template <class Key>
void Note(std::optional<std::unordered_map<Key, float>>& Table, const Key& ID, float Now,
          const engine::Object* Context) {
    if (!Table) {
        ReportMissingTable(Context);
        return;
    }
    (*Table)[ID] = Now;
}

// One play of an id: a clip picked from its list, let through the gate, noted and played on the
// source. False when nothing played.
template <class Key>
bool PlayThrough(engine::AudioSource& Source, const std::vector<engine::AudioClip>& Clips, std::int32_t Index,
                 std::optional<std::unordered_map<Key, float>>& Table, const Key& ID, float GlobalSoundDelayValue,
                 const engine::Object* Context) {
    const engine::AudioClip* clip = PickClip(Clips, Index);
    if (!clip) return false;
    const float now = engine::Time::timeSinceLevelLoad();
    if (!Passes(Table, ID, Delay(GlobalSoundDelayValue, *clip), now)) return false;
    Note(Table, ID, now, Context);
    Source.PlayOneShot(*clip);
    return true;
}

}  // namespace ZarnPlugin::SoundGate
