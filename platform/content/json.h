#pragma once
// A JSON value built in code, for reports such as the --state output. The engine writes it out,
// so game code never needs the JSON library: objects, arrays, numbers, texts, true/false, null.
//
//   engine::Json j;
//   j["player"] = {{"x", 1.5}, {"alive", true}};
//   j["hints"] = engine::Json::array();
//   j["hints"].push_back("Turn the sword");
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Json {
public:
    Json() = default;  // null
    Json(std::nullptr_t) {}
    Json(bool v) : kind_(Kind::Bool), bool_(v) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
    Json(T v) : kind_(Kind::Int), int_(v) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>)
    Json(T v) : kind_(Kind::Unsigned), unsigned_(v) {}
    template <class T>
        requires std::is_floating_point_v<T>
    Json(T v) : kind_(Kind::Double), double_(static_cast<double>(v)) {}
    Json(const char* v) : kind_(Kind::String), string_(v) {}
    Json(std::string v) : kind_(Kind::String), string_(std::move(v)) {}
    Json(std::string_view v) : kind_(Kind::String), string_(v) {}
    // An object from its members: {{"x", 1}, {"y", 2}}.
    Json(std::initializer_list<std::pair<const std::string, Json>> members);

    static Json array() { Json j; j.kind_ = Kind::Array; return j; }
    static Json object() { Json j; j.kind_ = Kind::Object; return j; }

    // The member of that name, made null when absent; a null value becomes an object first.
    Json& operator[](const std::string& key);
    // Adds an element; a null value becomes an array first.
    void push_back(Json value);

    bool is_null() const { return kind_ == Kind::Null; }
    bool is_object() const { return kind_ == Kind::Object; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool contains(const std::string& key) const;
    size_t size() const;

    // The text, compact (indent < 0) or indented; object members come out sorted by name, and a
    // number that is not finite is written as null.
    std::string dump(int indent = -1) const;

private:
    enum class Kind { Null, Bool, Int, Unsigned, Double, String, Array, Object };
    friend struct JsonWriting;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;  // in the order they were set
};

}  // namespace engine
