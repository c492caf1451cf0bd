#pragma once
// Animator: a stand-in for authored animations. It plays named clips of a given length; an
// integer parameter (by default "State") picks the clip through a state -> clip map. When a
// clip reaches its end, its end events call the handlers registered under their names (a
// looping clip raises them at the end of every loop). Time runs on Time::deltaTime x speed, and
// only while the animator is enabled; enabling it starts its current clip from the beginning.

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/event.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<std::string> endEvents;  // handler names called when the clip ends
};

class Animator : public Component {
public:
    std::vector<AnimationClip> clips;    // the first is the default clip
    std::map<int, std::string> stateClips;  // value of the state parameter -> clip name
    std::string stateParameter = "State";
    std::map<std::string, int> parameters;
    std::map<std::string, Event<>> eventHandlers;  // end-event name -> what it calls
    float speed = 1;

    void SetInteger(const std::string& name, int value) { parameters[name] = value; }
    // By a parameter's hash: the state parameter or one already set; another id is ignored.
    void SetInteger(int id, int value);
    // A stable id for a parameter name, as authored animations key their parameters.
    [[nodiscard]] static int StringToHash(const std::string& name);
    [[nodiscard]] int GetInteger(const std::string& name) const;
    // Starts the named clip from its beginning; an unknown name logs a warning and changes nothing.
    void Play(const std::string& clipName);

    [[nodiscard]] const AnimationClip* currentClip() const;
    [[nodiscard]] float time() const noexcept { return clipTime; }  // seconds into the current clip
    [[nodiscard]] float normalizedTime() const;
    [[nodiscard]] bool IsFinished() const noexcept { return finished; }

    void OnEnable() override;
    void Update() override;
    // Advances by dt seconds (the frame's Update uses Time::deltaTime x speed).
    void Advance(float dt);

private:
    [[nodiscard]] int FindClip(const std::string& name) const;
    [[nodiscard]] int StateClip() const;  // the clip the state parameter asks for, or -1
    [[nodiscard]] int DefaultClip() const;
    void StartClip(int clip);
    void RaiseEndEvents(const AnimationClip& clip);

    int current = -1;
    int playedForState = -1;  // the clip last chosen through the state map
    float clipTime = 0;
    bool finished = false;
};

}  // namespace engine
