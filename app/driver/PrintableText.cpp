/*
 * Copies text byte by byte, replacing whatever is not plain printable ASCII with a hex escape.
 */
#include "PrintableText.h"

#include <cstdio>

namespace driver {

std::string printableText(const std::string& text, std::size_t longest) {
    const bool cut = text.size() > longest;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // The backslash is escaped as well, so a "\x0a" in the output stands for a newline byte
        // and not for those four characters.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += static_cast<char>(byte);
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
    }
    if (cut) out += "...";
    return out;
}

}  // namespace driver
