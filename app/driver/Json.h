#pragma once
// Just enough JSON for the trace: objects built field by field, strings escaped, numbers short.
#include <string>

namespace driver {

std::string jsonString(const std::string& text);
// Shortest form that reads back as the same float-sized value; never NaN or infinite in output.
std::string jsonNumber(double value);

class JsonObject {
public:
    JsonObject& field(const std::string& name, const std::string& value);
    JsonObject& field(const std::string& name, const char* value) { return field(name, std::string(value)); }
    JsonObject& field(const std::string& name, double value);
    JsonObject& field(const std::string& name, int value) { return field(name, static_cast<double>(value)); }
    JsonObject& field(const std::string& name, bool value);
    // A value already in JSON form (an array, an object).
    JsonObject& raw(const std::string& name, const std::string& json);
    std::string str() const { return body_ + "}"; }

private:
    void key(const std::string& name);
    std::string body_ = "{";
};

}  // namespace driver
