/*
 * Runs an interval action on a remapped clock. The wrapper counts the elapsed time itself; the
 * inner action is started and stopped along with it, but receives update() with eased time and is
 * not stepped.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

#include "engine/base/Log.h"

namespace sprig {

namespace {

template <class Ease>
Ease* finish(Ease* action) {
    action->autorelease();
    return action;
}

// Must be checked before construction, since the constructor reads the inner action's duration.
bool isGiven(const ActionInterval* inner) {
    if (!inner) log("action: easing of nothing ignored");
    return inner != nullptr;
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;

}  // namespace

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    return isGiven(inner) ? finish(new EaseSineInOut(inner)) : nullptr;
}

// At t = 0.25 the cosine is about 0.707, which gives about 0.146.
float EaseSineInOut::ease(float t) const { return static_cast<float>(-(std::cos(kPi * t) - 1) / 2); }

EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

EaseSineInOut* EaseSineInOut::reverse() const {
    // An inner action whose reverse is null or not an interval makes the whole reverse null.
    auto* opposite = dynamic_cast<ActionInterval*>(inner_->reverse());
    return opposite ? create(opposite) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    return isGiven(inner) ? finish(new EaseBackOut(inner)) : nullptr;
}

float EaseBackOut::ease(float t) const {
    const double u = static_cast<double>(t) - 1;
    // At t = 0.5, u is -0.5 and the result is 0.25 * 0.35079 + 1, about 1.088: already past the
    // goal.
    return static_cast<float>(u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

}  // namespace sprig
