#pragma once
// The five rows of waves that the duck, the whale and the yacht float between: front to back,
// each swaying sideways and bobbing there and back, one eased move every `moveFor` seconds.
#include "engine/base/Geometry.h"

namespace sprig {
class Node;
class RepeatForever;
class Sprite;
}  // namespace sprig

constexpr int kWaveRowCount = 5;

// Adds the rows to `layer` above the visible bottom (front row at z 8, back row at z 3) and
// writes them into `rows`, front first. Their heights are multiples of the front row's.
void addWaveRows(sprig::Node& layer, float moveFor, sprig::Sprite* (&rows)[kWaveRowCount]);

// Draws `node`, a child of the rows' layer, in front of every row that reaches its box at the top
// of the row's bob, and behind the rows that never do: a wide screen's short sky brings the back
// rows up to the big letter. A node that no row reaches keeps its z-order.
void showInFrontOfWaves(sprig::Node& node, sprig::Sprite* const (&rows)[kWaveRowCount]);

// A move by `delta` and back, eased at both ends, for ever.
sprig::RepeatForever* toAndFro(sprig::Vec2 delta, float duration);
