/*
 * Reads a property list in stages: tinyxml2 parses the text, rootContainer() finds the outermost
 * dict or array, and Converter walks the elements recursively into a Value. Converter counts
 * problems as it goes and drops only the entry concerned; report() then sums them up. Geometry
 * strings are parsed separately, by a small cursor that must match the whole text.
 */
#include "engine/data/Plist.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace sprig {

namespace {

using tinyxml2::XMLElement;

// Turns elements into values and remembers what went wrong, so a file costs one log line at most.
class Converter {
public:
    // Returns nothing for an element that must be dropped, which the container readers tell apart
    // from a real value. Dates stay text, and data keeps its encoded characters with only the
    // whitespace removed.
    std::optional<Value> convert(const XMLElement& element, int depth) {
        const char* const name = element.Name();
        if (std::strcmp(name, "dict") == 0) return convertContainer(element, depth, &Converter::convertDict);
        if (std::strcmp(name, "array") == 0) return convertContainer(element, depth, &Converter::convertArray);
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) return Value(text(element));
        if (std::strcmp(name, "data") == 0) return Value(withoutWhitespace(text(element)));
        if (std::strcmp(name, "integer") == 0) return convertInteger(element);
        if (std::strcmp(name, "real") == 0) return convertReal(element);
        if (std::strcmp(name, "true") == 0) return Value(true);
        if (std::strcmp(name, "false") == 0) return Value(false);
        problem("unknown element <" + std::string(name) + "> skipped", element);
        return std::nullopt;
    }

    void problem(const std::string& what, const XMLElement& where) {
        // Only the first problem is described; later ones just raise the count.
        if (problems_++ == 0) firstProblem_ = what + " (line " + std::to_string(where.GetLineNum()) + ")";
    }
    void problem(const std::string& what) {
        if (problems_++ == 0) firstProblem_ = what;
    }
    int problems() const { return problems_; }
    const std::string& firstProblem() const { return firstProblem_; }

private:
    using ContainerReader = Value (Converter::*)(const XMLElement&, int);

    std::optional<Value> convertContainer(const XMLElement& element, int depth, ContainerReader read) {
        // Both container kinds pass through here, so one check bounds the recursion. The root
        // comes in at depth 0, so depths 0 to 63 are read and a container at depth 64 is dropped
        // with all it holds.
        if (depth >= kPlistMaxDepth) {
            problem("nested deeper than " + std::to_string(kPlistMaxDepth) + " levels, dropped", element);
            return std::nullopt;
        }
        return (this->*read)(element, depth + 1);
    }

    // Walks the children as key and value pairs, and picks up again after a damaged pair instead
    // of giving up the dictionary.
    Value convertDict(const XMLElement& dict, int depth) {
        ValueMap entries;
        const XMLElement* child = dict.FirstChildElement();
        while (child) {
            if (std::strcmp(child->Name(), "key") != 0) {
                problem("value without a key skipped", *child);
                child = child->NextSiblingElement();
                continue;
            }
            const std::string key = text(*child);
            const XMLElement* const value = child->NextSiblingElement();
            if (!value || std::strcmp(value->Name(), "key") == 0) {
                problem("key \"" + key + "\" has no value", *child);
                // The element found is itself a key, or null at the end, so it is looked at next:
                // in key a, key b, integer 1, a is reported and b still gets 1.
                child = value;
                continue;
            }
            // A repeated key takes the last value that converts; a later one that fails leaves the
            // earlier in place.
            if (std::optional<Value> converted = convert(*value, depth)) entries[key] = std::move(*converted);
            child = value->NextSiblingElement();
        }
        return Value(std::move(entries));
    }

    Value convertArray(const XMLElement& array, int depth) {
        ValueVector items;
        for (const XMLElement* child = array.FirstChildElement(); child; child = child->NextSiblingElement())
            if (std::optional<Value> converted = convert(*child, depth)) items.push_back(std::move(*converted));
        return Value(std::move(items));
    }

    std::optional<Value> convertInteger(const XMLElement& element) {
        const std::string digits = text(element);
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good number look bad.
        errno = 0;
        char* end = nullptr;
        const long long number = std::strtoll(digits.c_str(), &end, 10);
        // Trailing whitespace is accepted, but "12x" is refused because parsing stops at the x.
        if (digits.empty() || errno == ERANGE || !onlySpacesFrom(end)) {
            problem("bad integer \"" + digits + "\" skipped", element);
            return std::nullopt;
        }
        return Value(number);
    }

    std::optional<Value> convertReal(const XMLElement& element) {
        const std::string digits = text(element);
        char* end = nullptr;
        const double number = std::strtod(digits.c_str(), &end);
        // The finite test refuses "inf" and "nan" as well as numbers too large for a double, such
        // as 1e999.
        if (digits.empty() || !std::isfinite(number) || !onlySpacesFrom(end)) {
            problem("bad real \"" + digits + "\" skipped", element);
            return std::nullopt;
        }
        return Value(number);
    }

    static std::string text(const XMLElement& element) {
        // GetText() returns null for an element without text, such as an empty string entry; that
        // becomes "".
        const char* const content = element.GetText();
        return content ? content : "";
    }

    static std::string withoutWhitespace(const std::string& s) {
        std::string kept;
        for (const char c : s)
            if (!std::isspace(static_cast<unsigned char>(c))) kept += c;
        return kept;
    }

    static bool onlySpacesFrom(const char* p) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        return *p == '\0';
    }

    int problems_ = 0;
    std::string firstProblem_;
};

// Three problems give one line: the first in words, "and 2 more problems" for the rest.
void report(const std::string& name, const Converter& converter) {
    if (converter.problems() == 0) return;
    if (converter.problems() == 1)
        log("plist %s: %s", name.c_str(), converter.firstProblem().c_str());
    else
        log("plist %s: %s, and %d more problems", name.c_str(), converter.firstProblem().c_str(),
            converter.problems() - 1);
}

// The container under <plist>; a bare <dict> or <array> document is taken as well.
const XMLElement* rootContainer(const tinyxml2::XMLDocument& document) {
    const XMLElement* root = document.RootElement();
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root || (std::strcmp(root->Name(), "dict") != 0 && std::strcmp(root->Name(), "array") != 0))
        return nullptr;
    return root;
}

// A cursor over "{a,b}" style text.
class GeometryText {
public:
    explicit GeometryText(const std::string& text) : p_(text.c_str()) {}

    // Leaves the cursor on the character when it does not match; only the spaces before it are
    // consumed.
    bool expect(char c) {
        skipSpaces();
        if (*p_ != c) return false;
        ++p_;
        return true;
    }
    bool number(float& out) {
        skipSpaces();
        char* end = nullptr;
        // `out` is written even when the parse fails, so callers must drop their partly filled
        // result.
        out = std::strtof(p_, &end);
        if (end == p_ || !std::isfinite(out)) return false;
        p_ = end;
        return true;
    }
    // && runs left to right and stops at the first failure, which keeps the reads in the order of
    // the text.
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }
    bool atEnd() {
        skipSpaces();
        return *p_ == '\0';
    }

private:
    void skipSpaces() {
        while (*p_ && std::isspace(static_cast<unsigned char>(*p_))) ++p_;
    }
    const char* p_;
};

}  // namespace

Value parsePlist(const std::string& xml, const std::string& nameForLog) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        const char* const detail = document.ErrorStr();
        log("plist %s: not a readable XML property list (%s)", nameForLog.c_str(), detail ? detail : "empty");
        return {};
    }
    const XMLElement* const root = rootContainer(document);
    if (!root) {
        log("plist %s: the root is not a dict or an array", nameForLog.c_str());
        return {};
    }
    // The elements belong to `document` and die with it; the values hold copies of their text, so
    // the result can be returned.
    Converter converter;
    std::optional<Value> value = converter.convert(*root, 0);
    report(nameForLog, converter);
    return value ? std::move(*value) : Value();
}

Value readPlist(const std::string& path) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(path);
    // readFile() resolves the name itself, so it gets `path`; fullPath serves the log lines.
    const std::optional<std::string> contents = files.readFile(path);
    if (!contents) {
        log("plist %s: cannot read the file", fullPath.c_str());
        return {};
    }
    return parsePlist(*contents, fullPath);
}

Vec2 pointFromString(const std::string& text) {
    GeometryText cursor(text);
    Vec2 point;
    // For "{3,x}" point.x is already 3 when the parse fails, so the zero constant is returned
    // instead of `point`. atEnd() also refuses trailing text, as in "{3,4}5".
    if (cursor.pair(point.x, point.y) && cursor.atEnd()) return point;
    return Vec2::ZERO;
}

Size sizeFromString(const std::string& text) {
    GeometryText cursor(text);
    Size size;
    if (cursor.pair(size.width, size.height) && cursor.atEnd()) return size;
    return Size::ZERO;
}

Rect rectFromString(const std::string& text) {
    GeometryText cursor(text);
    Rect rect;
    // Two pairs inside an outer pair of braces: "{{1,2},{30,40}}" gives origin (1, 2) and size 30
    // by 40, while "{{1,2}}" fails at the missing comma and gives zeros.
    if (cursor.expect('{') && cursor.pair(rect.origin.x, rect.origin.y) && cursor.expect(',') &&
        cursor.pair(rect.size.width, rect.size.height) && cursor.expect('}') && cursor.atEnd())
        return rect;
    return Rect::ZERO;
}

}  // namespace sprig
