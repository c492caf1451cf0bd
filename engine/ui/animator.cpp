/*
 * Plays one clip at a time by counting seconds, and chooses it by name, by the state parameter or
 * by falling back to the first clip. Each Advance first looks for a change of state, then moves
 * the clock, then handles the clip's end. End events run outside code that may switch clips or
 * edit the clip list, so the clip is copied before they are raised and looked up again before a
 * loop goes on.
 */
#include "engine/ui/animator.h"

#include <cmath>
#include <cstdint>

#include "engine/log.h"
#include "engine/time/time.h"

namespace engine {

int Animator::GetInteger(const std::string& name) const {
    const auto it = parameters.find(name);
    return it == parameters.end() ? 0 : it->second;
}

int Animator::StringToHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // The cast to unsigned char gives bytes above 127 the same hash whether char is signed or not.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash);
}

// The state parameter is tried first and is created if not yet set; other names must already be in
// the map.
void Animator::SetInteger(int id, int value) {
    if (StringToHash(stateParameter) == id) {
        parameters[stateParameter] = value;
        return;
    }
    for (auto& [name, stored] : parameters)
        if (StringToHash(name) == id) stored = value;
}

int Animator::FindClip(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 when the parameter is unset, its value has no mapping, or the mapped name matches no
// clip.
int Animator::StateClip() const {
    const auto state = parameters.find(stateParameter);
    if (state == parameters.end()) return -1;
    const auto clip = stateClips.find(state->second);
    return clip == stateClips.end() ? -1 : FindClip(clip->second);
}

int Animator::DefaultClip() const {
    const int byState = StateClip();
    if (byState >= 0) return byState;
    return clips.empty() ? -1 : 0;
}

const AnimationClip* Animator::currentClip() const {
    const int clip = current >= 0 ? current : DefaultClip();  // before the first frame: the default
    // The index may be out of date if the clip list shrank after the clip was started.
    if (clip < 0 || clip >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<std::size_t>(clip)];
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    // Avoids dividing by a zero length: such a clip reads 0 until it finishes, then 1.
    if (!clip || !(clip->length > 0)) return finished ? 1.f : 0.f;
    return clipTime / clip->length;
}

void Animator::StartClip(int clip) {
    current = clip;
    clipTime = 0;
    finished = false;
}

void Animator::Play(const std::string& clipName) {
    const int clip = FindClip(clipName);
    if (clip < 0) {
        Debug::LogWarning("Animator has no clip named " + clipName, this);
        return;
    }
    StartClip(clip);
}

void Animator::OnEnable() {
    playedForState = StateClip();
    // The state's clip comes first, then the clip that was current before, then the default.
    const int clip = playedForState >= 0 ? playedForState : (current >= 0 ? current : DefaultClip());
    if (clip >= 0) StartClip(clip);
}

void Animator::Update() { Advance(Time::deltaTime() * speed); }

void Animator::RaiseEndEvents(const AnimationClip& clip) {
    // Names without a handler are skipped silently.
    for (const std::string& name : clip.endEvents) {
        const auto it = eventHandlers.find(name);
        if (it != eventHandlers.end()) it->second.Raise();
    }
}

void Animator::Advance(float dt) {
    // A change of the state parameter switches clips at once.
    const int byState = StateClip();
    // Compares with the last clip chosen by state, not the current one, so a clip started by Play
    // keeps running until the state asks for a different clip.
    if (byState >= 0 && byState != playedForState) {
        playedForState = byState;
        StartClip(byState);
    } else if (current < 0 && DefaultClip() >= 0) {
        StartClip(DefaultClip());  // clips given after the animator was enabled
    }
    const AnimationClip* clip = currentClip();
    if (!clip || finished || !std::isfinite(dt) || dt <= 0) return;
    clipTime += dt;
    if (clipTime < clip->length) return;
    // A looping clip without a positive length also ends here, since subtracting its length would
    // never bring the time down.
    if (!clip->loop || !(clip->length > 0)) {
        clipTime = std::fmax(0.f, clip->length);
        // Set before the events, so a handler that calls Play clears it and the new clip runs.
        finished = true;
        const AnimationClip ended = *clip;  // a handler may edit the clip list
        RaiseEndEvents(ended);
        return;
    }
    // A long frame may pass several loop ends; each one raises the events.
    const int clipIndex = current;
    // With length 0.5 and time 1.25 the events are raised twice and 0.25 remains. A handler that
    // switches clips ends the loop, and the guard bounds the work for a tiny length.
    for (int guard = 0; clipTime >= clip->length && current == clipIndex && guard < 10000; ++guard) {
        clipTime -= clip->length;
        const AnimationClip copy = *clip;  // a handler may edit the clip list
        RaiseEndEvents(copy);
        clip = currentClip();
        if (!clip) return;
    }
}

}  // namespace engine
