/*
 * Builds a JSON value in memory as a tree and turns it into text in a single step. The mutators
 * change the value's kind and its lists in place, and dump copies the whole tree into the
 * library's own type, which does the formatting. Members sit in a vector of pairs, so finding a
 * name is a scan from the front.
 */
#include "platform/content/json.h"

#include <nlohmann/json.hpp>

namespace engine {

Json::Json(std::initializer_list<std::pair<const std::string, Json>> members) : kind_(Kind::Object) {
    // Going through operator[] makes a repeated name overwrite the earlier one: {{"x", 1}, {"x",
    // 2}} ends as one member with the value 2.
    for (const auto& [key, value] : members) (*this)[key] = value;
}

Json& Json::operator[](const std::string& key) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    for (auto& [name, value] : members_)
        if (name == key) return value;
    // Adding a member can move the vector's storage, so a reference returned earlier for this
    // object must not be used after a new name is added.
    members_.emplace_back(key, Json());
    return members_.back().second;
}

void Json::push_back(Json value) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    items_.push_back(std::move(value));
}

bool Json::contains(const std::string& key) const {
    for (const auto& [name, value] : members_)
        if (name == key) return true;
    return false;
}

size_t Json::size() const {
    if (kind_ == Kind::Array) return items_.size();
    if (kind_ == Kind::Object) return members_.size();
    // A single value counts as one whatever it holds: a text of three letters has size 1, not 3.
    return kind_ == Kind::Null ? 0 : 1;
}

// The JSON library writes the text, so numbers and escapes come out as they always have.
struct JsonWriting {
    static nlohmann::json Convert(const Json& v) {
        switch (v.kind_) {
            case Json::Kind::Null: return nullptr;
            case Json::Kind::Bool: return v.bool_;
            case Json::Kind::Int: return v.int_;
            case Json::Kind::Unsigned: return v.unsigned_;
            case Json::Kind::Double: return v.double_;
            case Json::Kind::String: return v.string_;
            case Json::Kind::Array: {
                nlohmann::json a = nlohmann::json::array();
                for (const Json& item : v.items_) a.push_back(Convert(item));
                return a;
            }
            case Json::Kind::Object: {
                nlohmann::json o = nlohmann::json::object();
                // The library's default object is a sorted map, so the order in which members were
                // set ends here.
                for (const auto& [key, value] : v.members_) o[key] = Convert(value);
                return o;
            }
        }
        return nullptr;
    }
};

std::string Json::dump(int indent) const { return JsonWriting::Convert(*this).dump(indent); }

}  // namespace engine
