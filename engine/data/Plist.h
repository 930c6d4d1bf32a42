#pragma once
// XML property lists read into values, and the geometry strings that sprite sheets store in them.
// Bad input never throws: it gives a null value (or loses only the bad entry) and one log line.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace sprig {

// Nesting below this many containers is dropped: a hostile file must not exhaust the stack.
constexpr int kPlistMaxDepth = 64;

// `path` relative to the resource folder. A missing file, malformed XML or a root that is not a
// dictionary or an array gives a null value.
Value readPlist(const std::string& path);
// The same from text already in memory; `nameForLog` says where it came from in the log line.
Value parsePlist(const std::string& xml, const std::string& nameForLog);

// "{x,y}", "{w,h}" and "{{x,y},{w,h}}"; anything malformed gives zeros.
Vec2 pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

}  // namespace sprig
