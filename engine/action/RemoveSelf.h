#pragma once
#include "engine/action/Action.h"

namespace sprig {

// Removes its node from the node's parent, by default with clean-up (every action and schedule
// of the subtree stops). Usually the last step of a sequence that fades something away.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    bool cleanup_;
};

}  // namespace sprig
