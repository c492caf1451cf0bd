#pragma once
// ParticleSystem: an authored effect's timing, as plain data. Effects are drawn by their
// looks; what scene code reads of a system is how long one play lasts and how fast it runs.

#include "engine/core/component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 1;         // seconds of one play at speed 1
    float simulationSpeed = 1;  // a play lasts duration / simulationSpeed
    float startDelay = 0;       // seconds before a play begins
};

}  // namespace engine
