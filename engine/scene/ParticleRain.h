#pragma once
// The rain preset: pale blue drops falling from a line as wide as the window, drifting a little
// sideways, for ever. Change any setting after creation.
#include "engine/scene/ParticleSystem.h"

namespace sprig {

class ParticleRain : public ParticleSystem {
public:
    static ParticleRain* create();
    const char* className() const override { return "ParticleRain"; }

protected:
    ParticleRain();
};

}  // namespace sprig
