#pragma once
// A dynamically typed value: what a property list holds.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sprig {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };

    Value() = default;
    explicit Value(bool v) : type_(Type::Bool), number_(v ? 1 : 0) {}
    explicit Value(int v) : type_(Type::Integer), number_(v) {}
    explicit Value(long long v) : type_(Type::Integer), number_(static_cast<double>(v)) {}
    explicit Value(double v) : type_(Type::Real), number_(v) {}
    explicit Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
    explicit Value(const char* v) : Value(std::string(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions never fail: a value of another type gives the natural empty result
    // (numbers from numeric strings, 0, "", an empty array or dictionary).
    bool asBool() const;
    int asInt() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    std::string asString() const;
    const ValueVector& asArray() const;
    const ValueMap& asDict() const;

    // Dictionary look-up; a missing key, or a value that is not a dictionary, gives a null value.
    const Value& operator[](const std::string& key) const;
    // Array element; out of range gives a null value.
    const Value& operator[](std::size_t index) const;

private:
    Type type_ = Type::Null;
    double number_ = 0;
    std::string string_;
    std::shared_ptr<const ValueVector> array_;
    std::shared_ptr<const ValueMap> dict_;
};

}  // namespace sprig
