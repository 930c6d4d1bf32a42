#pragma once
// Keeps a scene's big letter whole on every screen shape. The design area is cut at its sides on
// narrow screens and at its top and bottom on wide ones, and the corner buttons are drawn over
// whatever lies under them; a letter placed from the visible rectangle alone can end up cut off
// or partly under a button.
namespace sprig {
class Sprite;
}

// Moves `letter`, already placed and added to its layer, the least way that brings it whole into
// the visible rectangle and clear of every button of the layer's menus. A letter that already
// fits stays where it is.
void keepLetterInView(sprig::Sprite& letter);
