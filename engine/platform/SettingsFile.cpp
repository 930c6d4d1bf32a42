#include "engine/platform/SettingsFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <tinyxml2.h>

namespace sprig {

namespace {

const char* const kRootElement = "store";
const char* const kEntryElement = "entry";

// XML cannot carry every byte (control characters are not allowed, and line ends and tabs in
// attributes are normalised away), so those bytes and '%' itself are written as %XX.
std::string encodeUnsafeBytes(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decodeUnsafeBytes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

const char* typeName(const Value& value) {
    switch (value.type()) {
        case Value::Type::Bool: return "bool";
        case Value::Type::Integer: return "int";
        default: return "string";
    }
}

// One stored entry, or nothing when it is malformed.
std::optional<std::pair<std::string, Value>> parseEntry(const tinyxml2::XMLElement& entry) {
    const char* const key = entry.Attribute("key");
    const char* const type = entry.Attribute("type");
    const char* const text = entry.Attribute("value");
    if (!key || !type || !text) return std::nullopt;
    const std::string value = decodeUnsafeBytes(text);
    if (std::strcmp(type, "string") == 0) return std::make_pair(decodeUnsafeBytes(key), Value(value));
    if (std::strcmp(type, "bool") == 0 && (value == "true" || value == "false"))
        return std::make_pair(decodeUnsafeBytes(key), Value(value == "true"));
    if (std::strcmp(type, "int") == 0) {
        errno = 0;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (!value.empty() && *end == '\0' && errno == 0 && number >= INT32_MIN && number <= INT32_MAX)
            return std::make_pair(decodeUnsafeBytes(key), Value(static_cast<int>(number)));
    }
    return std::nullopt;
}

// How a log line names an entry that was dropped: its key as written, when it has one.
std::string nameForLog(const char* key) {
    return key ? "\"" + encodeUnsafeBytes(key) + "\"" : "an entry without a key";
}

// The same for an entry too broken to parse: the key is looked for in the raw text.
std::string nameForLog(const std::string& piece) {
    const std::size_t start = piece.find("key=\"");
    if (start == std::string::npos) return nameForLog(nullptr);
    const std::size_t from = start + 5;
    return nameForLog(piece.substr(from, piece.find('"', from) - from).c_str());
}

void readEntry(const tinyxml2::XMLElement& entry, SettingsText& out) {
    if (auto parsed = parseEntry(entry))
        out.values[parsed->first] = std::move(parsed->second);
    else
        out.dropped.push_back(nameForLog(entry.Attribute("key")));
}

// The text does not parse as a whole: each entry element is tried on its own, so that damage costs
// only the entries it touches. An entry ends at its "/>"; one that meets another tag or the end of
// the text first is broken.
void salvageEntries(const std::string& text, SettingsText& out) {
    const std::string opening = std::string("<") + kEntryElement;
    for (std::size_t start = text.find(opening); start != std::string::npos; start = text.find(opening, start + 1)) {
        const std::size_t nextTag = text.find('<', start + 1);
        std::string piece = text.substr(start, nextTag == std::string::npos ? std::string::npos : nextTag - start);
        const std::size_t close = piece.find("/>");
        const bool whole = close != std::string::npos;
        if (whole) piece.resize(close + 2);
        tinyxml2::XMLDocument document;
        const tinyxml2::XMLElement* entry = nullptr;
        if (whole && document.Parse(piece.data(), piece.size()) == tinyxml2::XML_SUCCESS)
            entry = document.RootElement();
        if (entry && std::strcmp(entry->Name(), kEntryElement) == 0)
            readEntry(*entry, out);
        else
            out.dropped.push_back(nameForLog(piece));
    }
}

}  // namespace

std::string writeSettingsText(const std::map<std::string, Value>& values) {
    tinyxml2::XMLPrinter printer;
    printer.PushHeader(false, true);
    printer.OpenElement(kRootElement);
    for (const auto& [key, value] : values) {
        printer.OpenElement(kEntryElement);
        printer.PushAttribute("key", encodeUnsafeBytes(key).c_str());
        printer.PushAttribute("type", typeName(value));
        printer.PushAttribute("value", encodeUnsafeBytes(value.asString()).c_str());
        printer.CloseElement();
    }
    printer.CloseElement();
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

SettingsText readSettingsText(const std::string& text) {
    SettingsText out;
    tinyxml2::XMLDocument document;
    const bool parsed = document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
    const tinyxml2::XMLElement* const root = parsed ? document.RootElement() : nullptr;
    if (root && std::strcmp(root->Name(), kRootElement) == 0) {
        for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntryElement); entry;
             entry = entry->NextSiblingElement(kEntryElement))
            readEntry(*entry, out);
        if (!out.dropped.empty()) out.damage = std::to_string(out.dropped.size()) + " malformed entries";
        return out;
    }
    out.damage = text.empty() ? "empty file" : parsed ? "not a settings file" : document.ErrorName();
    salvageEntries(text, out);
    return out;
}

}  // namespace sprig
