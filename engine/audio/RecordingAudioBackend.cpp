/*
 * Writes play requests down in order and answers them from tables that a test fills in: a set of
 * undecodable paths and a map of effect lengths.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace sprig {

bool RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    // Recorded before the answer is known, so refused requests show up as well.
    records.push_back({Call::PlayMusic, fullPath, loop});
    return undecodable.count(fullPath) == 0;
}

bool RecordingAudioBackend::playEffect(const std::string& fullPath) {
    records.push_back({Call::PlayEffect, fullPath});
    return undecodable.count(fullPath) == 0;
}

float RecordingAudioBackend::effectSeconds(const std::string& fullPath) {
    const auto found = effectLengths.find(fullPath);
    return found != effectLengths.end() ? found->second : defaultEffectSeconds;
}

}  // namespace sprig
