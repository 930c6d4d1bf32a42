#include "engine/base/Value.h"

#include <cstdlib>

namespace sprig {

namespace {
const Value kNull;
const ValueVector kEmptyArray;
const ValueMap kEmptyDict;
}  // namespace

Value::Value(ValueVector v) : type_(Type::Array), array_(std::make_shared<const ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Dict), dict_(std::make_shared<const ValueMap>(std::move(v))) {}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer:
        case Type::Real: return number_ != 0;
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
    if (type_ == Type::String) return static_cast<int>(std::strtol(string_.c_str(), nullptr, 10));
    return static_cast<int>(asDouble());
}

std::string Value::asString() const {
    switch (type_) {
        case Type::String: return string_;
        case Type::Bool: return number_ != 0 ? "true" : "false";
        case Type::Integer: return std::to_string(static_cast<long long>(number_));
        case Type::Real: {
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
