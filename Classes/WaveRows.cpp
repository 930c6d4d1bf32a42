/*
 * Creates the wave sprites, stacks them upwards from the visible bottom and keeps them swaying and
 * bobbing; it also raises the z-order of another node past the rows that can cover it.
 * addWaveRows() fills the array that showInFrontOfWaves() reads, so it has to run first.
 */
#include "WaveRows.h"

#include "VisibleRect.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace sprig;

namespace {
struct WaveRow {
    const char* image;
    float heights;    // above the visible bottom, in the front row's heights
    int z;
    float firstSway;  // points; the row sways there and back
};
// The sway changes sign from row to row, so neighbouring rows slide against each other.
const WaveRow kRows[kWaveRowCount] = {
    {"letters/images/wave1.png", 1.0f / 7, 8, 15},  {"letters/images/wave2.png", 0.5f, 7, -15},
    {"letters/images/wave3.png", 1.0f, 5, 15},      {"letters/images/wave4.png", 1.5f, 4, -15},
    {"letters/images/wave5.png", 2.0f, 3, 15},
};
constexpr float kBob = 10;  // points up and back
}  // namespace

void addWaveRows(Node& layer, float moveFor, Sprite* (&rows)[kWaveRowCount]) {
    for (int row = 0; row < kWaveRowCount; ++row) {
        rows[row] = Sprite::create(kRows[row].image);
        rows[row]->setAnchorPoint({0.5f, 0.5f});
        layer.addChild(rows[row], kRows[row].z);
    }
    const Vec2 bottom = VisibleRect::bottom();
    const float h = rows[0]->getContentSize().height;
    // With a front row 70 points high, the row centres sit 10, 35, 70, 105 and 140 points above
    // the bottom.
    for (int row = 0; row < kWaveRowCount; ++row) {
        rows[row]->setPosition({bottom.x, bottom.y + kRows[row].heights * h});
        rows[row]->runAction(toAndFro({kRows[row].firstSway, 0}, moveFor));
        rows[row]->runAction(toAndFro({0, kBob}, moveFor));
    }
}

void showInFrontOfWaves(Node& node, Sprite* const (&rows)[kWaveRowCount]) {
    const Rect box = node.getBoundingBoxInWorld();
    int z = node.getLocalZOrder();
    for (const Sprite* row : rows) {
        const Rect reach = row->getBoundingBoxInWorld();
        // The full bob is added to the row's present top, so a row at rest counts with its highest
        // reach. Boxes that only touch do not count.
        const bool reaches = reach.getMaxY() + kBob > box.getMinY() && reach.getMinX() < box.getMaxX() &&
                             box.getMinX() < reach.getMaxX();
        // z only rises: a node at 4 reached by the rows at 5, 4 and 3 goes to 6 and stays behind
        // the row at 7.
        if (reaches && row->getLocalZOrder() >= z) z = row->getLocalZOrder() + 1;
    }
    if (z != node.getLocalZOrder()) node.getParent()->reorderChild(&node, z);
}

// The two moves cancel out, so a round takes twice `duration` and repeating it causes no drift.
RepeatForever* toAndFro(Vec2 delta, float duration) {
    return RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(duration, delta)),
                                                  EaseSineInOut::create(MoveBy::create(duration, -delta))));
}
