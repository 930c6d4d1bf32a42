/*
 * Builds JSON text by appending to one string. A JsonObject starts as an opening brace, each field
 * goes through key() for its comma and name, and str() adds the closing brace to a copy, so an
 * object can be read and then extended. Names are not checked for duplicates.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace driver {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up pass through unchanged; as
    // negative chars they would fall below 0x20 and be escaped.
    for (const unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double value) {
    // JSON has no way to write NaN or infinity as a number.
    if (!std::isfinite(value)) return "null";
    if (value == 0) return "0";  // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

void JsonObject::key(const std::string& name) {
    // The body holds just "{" until the first field, so a longer one needs a comma.
    if (body_.size() > 1) body_ += ',';
    body_ += jsonString(name) + ':';
}

JsonObject& JsonObject::field(const std::string& name, const std::string& value) {
    key(name);
    body_ += jsonString(value);
    return *this;
}

JsonObject& JsonObject::field(const std::string& name, double value) {
    key(name);
    body_ += jsonNumber(value);
    return *this;
}

JsonObject& JsonObject::field(const std::string& name, bool value) {
    key(name);
    body_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::raw(const std::string& name, const std::string& json) {
    key(name);
    body_ += json;
    return *this;
}

}  // namespace driver
