#pragma once
// Outside text made safe to print on a terminal: a script line or a file name may hold any bytes.
#include <string>

namespace driver {

// Printable ASCII as it is; a backslash, control bytes and every byte above 0x7e as \xNN.
// Text longer than `longest` bytes is cut there and ends in "...".
std::string printableText(const std::string& text, std::size_t longest = 200);

}  // namespace driver
