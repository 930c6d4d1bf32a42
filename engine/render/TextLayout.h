#pragma once
// Line breaking for labels, apart from any font so that it can be checked with a simple measure.
#include <functional>
#include <string>
#include <vector>

namespace sprig {

enum class TextAlignment { Left, Center, Right };

// The width of a run of text, in whatever unit the wrap width is given in.
using MeasureText = std::function<int(const std::string& text)>;

// Lines at every newline and, with maxWidth > 0, between words so that no line is wider than
// maxWidth. A word wider than maxWidth on its own is broken between characters. Spaces at a
// wrapping break are dropped; spaces inside a line are kept. Empty text has no lines.
std::vector<std::string> breakLines(const std::string& text, int maxWidth, const MeasureText& measure);

// Where a line of `lineWidth` starts inside a box of `boxWidth`.
int alignedLineStart(TextAlignment alignment, int lineWidth, int boxWidth);

}  // namespace sprig
