/*
 * Builds and converts dynamically typed values. The type tag decides which field is meaningful:
 * booleans, integers and reals share number_, while containers sit behind shared pointers to const
 * data. Look-ups that find nothing return references to file-wide empty constants, so calls can be
 * chained without null checks.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace sprig {

namespace {
const Value kNull;

// Numbers are kept as doubles, and a file may hold one beyond the integer's range: casting that
// is undefined, so it saturates at the nearest end (and NaN reads as 0).
template <typename Integer>
Integer saturated(double number) {
    if (std::isnan(number)) return 0;
    // Both limits as doubles are exact powers of two: -2^(n-1) and 2^(n-1).
    constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::min());
    // Negating the minimum is exact: for int it gives 2147483648.0, the first double too large to
    // cast.
    constexpr double beyondHighest = -lowest;
    if (number <= lowest) return std::numeric_limits<Integer>::min();
    if (number >= beyondHighest) return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(number);
}
const ValueVector kEmptyArray;
const ValueMap kEmptyDict;
}  // namespace

// Copies of a Value share this one array instead of duplicating it, which works because the
// contents are const.
Value::Value(ValueVector v) : type_(Type::Array), array_(std::make_shared<const ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Dict), dict_(std::make_shared<const ValueMap>(std::move(v))) {}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer:
        case Type::Real: return number_ != 0;
        // Only these exact spellings are true; "True" and "yes" give false.
        case Type::String: return string_ == "true" || string_ == "YES" || string_ == "1";
        default: return false;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer:
        case Type::Real: return number_;
        case Type::String: return std::strtod(string_.c_str(), nullptr);
        default: return 0;
    }
}

int Value::asInt() const {
    // Text is read up to the first non-digit, so "12.7" gives 12 and "abc" gives 0.
    if (type_ == Type::String) return saturated<int>(static_cast<double>(std::strtol(string_.c_str(), nullptr, 10)));
    return saturated<int>(asDouble());
}

std::string Value::asString() const {
    switch (type_) {
        case Type::String: return string_;
        case Type::Bool: return number_ != 0 ? "true" : "false";
        case Type::Integer: return std::to_string(saturated<long long>(number_));
        case Type::Real: {
            // std::to_string writes six decimals, so 1.5 becomes "1.500000".
            std::string s = std::to_string(number_);
            return s;
        }
        default: return {};
    }
}

const ValueVector& Value::asArray() const { return type_ == Type::Array ? *array_ : kEmptyArray; }
const ValueMap& Value::asDict() const { return type_ == Type::Dict ? *dict_ : kEmptyDict; }

const Value& Value::operator[](const std::string& key) const {
    if (type_ != Type::Dict) return kNull;
    const auto found = dict_->find(key);
    return found == dict_->end() ? kNull : found->second;
}

const Value& Value::operator[](std::size_t index) const {
    if (type_ != Type::Array || index >= array_->size()) return kNull;
    return (*array_)[index];
}

}  // namespace sprig
