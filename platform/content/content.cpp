/*
 * Builds trees of game objects from scene and template files. Load gets the parsed JSON,
 * BuildObject walks it recursively, and FieldReader converts the fields while components come from
 * the registry by type name. References between objects are queued during the walk and resolved
 * once all objects of the file exist. Problems found on the way are collected in the LoadContext,
 * so one run can report many; Load then throws them together as one ContentError and the
 * unfinished tree is destroyed. Check runs follow the same path but look up images and sounds
 * without decoding them.
 */
#include "platform/content/content.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/content/assets.h"
#include "platform/content/json_node.h"
#include "platform/core/layers.h"

namespace engine {

namespace {

// Words the "got ..." half of the error texts. Numbers are printed as JSON, so 3 reads "the
// integer 3" and 1.5 "the number 1.5", which tells the two kinds apart.
std::string Describe(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "the string \"" + j.get<std::string>() + "\"";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "the integer " + j.dump();
        case nlohmann::json::value_t::number_float: return "the number " + j.dump();
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "something else";
    }
}

bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 255, so the short form is opaque: "#FF8000" gives 255, 128, 0, 255, which
    // becomes about 1, 0.502, 0, 1.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        std::string part = text.substr(1 + i * 2, 2);
        char* end = nullptr;
        unsigned long n = std::strtoul(part.c_str(), &end, 16);
        if (!end || *end != '\0') return false;
        v[i] = static_cast<unsigned>(n);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// A number that fits a float; a larger one would turn into infinity on the way in.
bool AsFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // 1e39 is finite as a double but above FLT_MAX, about 3.4e38, so it is refused before the
    // cast.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

// `out` needs room for maxCount numbers. Entries the array does not reach keep what the caller put
// there, which is how optional components get their defaults. A failure halfway has already
// overwritten the first entries, so callers read into a local array and copy it on success.
bool AsFloats(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!AsFloat(j[i], out[i])) return false;
    return true;
}

// An integer that fits 32 bits. Unsigned values are looked at as such: 2^64-1 read as a signed
// number would pass as -1.
bool AsInt32(const nlohmann::json& j, int& out) {
    // This must come first, since the library's is_number_integer is true for unsigned values as
    // well. 2147483648 is refused here, one above the largest int.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
        out = static_cast<int>(j.get<uint64_t>());
        return true;
    }
    // A number written with a fraction, even 3.0, is a float to the parser and does not pass as an
    // integer.
    if (!j.is_number_integer()) return false;
    int64_t v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- ContentNode

bool ContentNode::IsNull() const { return !value_ || JsonOf(*this).is_null(); }
// value_ is tested first because an absent node has no JSON to look at.
bool ContentNode::IsObject() const { return value_ && JsonOf(*this).is_object(); }
bool ContentNode::IsArray() const { return value_ && JsonOf(*this).is_array(); }
size_t ContentNode::Size() const { return IsArray() ? JsonOf(*this).size() : 0; }

// An index past the end, or a node that is no array, gives an absent node, so lookups can be
// chained without a test at each step.
ContentNode ContentNode::operator[](size_t index) const {
    if (!IsArray() || index >= JsonOf(*this).size()) return ContentNode();
    return NodeOf(JsonOf(*this)[index]);
}

// A missing field gives an absent node, while a field set to null gives a node that is there;
// IsNull is true for both.
ContentNode ContentNode::Field(const char* name) const {
    if (!IsObject()) return ContentNode();
    const nlohmann::json& j = JsonOf(*this);
    auto it = j.find(name);
    return it == j.end() ? ContentNode() : NodeOf(*it);
}

struct ContentDocument::Parsed {
    nlohmann::json json;
};

// The library's exception is turned into a ContentError, so callers need not know the JSON
// library.
ContentDocument::ContentDocument(const std::string& text) : parsed_(std::make_unique<Parsed>()) {
    try {
        parsed_->json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(std::string("not valid JSON: ") + e.what());
    }
}

// Defined here because destroying parsed_ needs the complete Parsed type.
ContentDocument::~ContentDocument() = default;
ContentNode ContentDocument::root() const { return NodeOf(parsed_->json); }

// ---------------------------------------------------------------- FieldReader

void FieldReader::Fail(const std::string& path, const std::string& expected, ContentNode got) {
    ctx_.Error(path, "expected " + expected + ", got " + Describe(JsonOf(got)));
}

// Call this after the last field has been read: a key counts as known through seen_ or the
// reserved list, so one read later would be reported as unknown.
void FieldReader::CheckUnknown(std::initializer_list<const char*> reserved) {
    const nlohmann::json& node = JsonOf(node_);
    if (!node.is_object()) return;
    for (auto& item : node.items()) {
        const std::string& key = item.key();
        bool known = std::any_of(seen_.begin(), seen_.end(), [&](const char* n) { return key == n; }) ||
                     std::any_of(reserved.begin(), reserved.end(), [&](const char* n) { return key == n; });
        if (!known) ctx_.Error(Join(key.c_str()), "unknown field");
    }
}

// On a wrong type this and the following overloads record an error and leave `v` as it was, so the
// default or the template's value stays.
void FieldReader::Read(ContentNode node, const std::string& path, bool& v) {
    const nlohmann::json& j = JsonOf(node);
    if (j.is_boolean()) v = j.get<bool>();
    else Fail(path, "true or false", node);
}

void FieldReader::Read(ContentNode node, const std::string& path, int& v) {
    const nlohmann::json& j = JsonOf(node);
    if (!AsInt32(j, v)) Fail(path, "a 32-bit integer", node);
}

void FieldReader::Read(ContentNode node, const std::string& path, float& v) {
    const nlohmann::json& j = JsonOf(node);
    if (!AsFloat(j, v)) Fail(path, "a number within the range of floats", node);
}

void FieldReader::Read(ContentNode node, const std::string& path, std::string& v) {
    const nlohmann::json& j = JsonOf(node);
    if (j.is_string()) v = j.get<std::string>();
    else Fail(path, "a string", node);
}

void FieldReader::Read(ContentNode node, const std::string& path, Vec2& v) {
    const nlohmann::json& j = JsonOf(node);
    float f[2];
    if (AsFloats(j, 2, 2, f)) v = {f[0], f[1]};
    else Fail(path, "[x, y] (numbers within the range of floats)", node);
}

void FieldReader::Read(ContentNode node, const std::string& path, Vec3& v) {
    const nlohmann::json& j = JsonOf(node);
    // Two numbers are enough: [4, 5] gives z = 0, and this also replaces a z that came from a
    // template.
    float f[3] = {0, 0, 0};
    if (AsFloats(j, 2, 3, f)) v = {f[0], f[1], f[2]};
    else Fail(path, "[x, y] or [x, y, z] (numbers within the range of floats)", node);
}

void FieldReader::Read(ContentNode node, const std::string& path, Color& v) {
    const nlohmann::json& j = JsonOf(node);
    // A string that is no colour falls through to AsFloats, which refuses it as it is no array, so
    // both forms end in the same error text.
    if (j.is_string() && ParseHexColor(j.get<std::string>(), v)) return;
    float f[4] = {0, 0, 0, 1};
    if (AsFloats(j, 3, 4, f)) v = {f[0], f[1], f[2], f[3]};
    else Fail(path, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1)", node);
}

// A null clears the sprite. A bad setting inside the object form is reported with its own path,
// such as "sprite.rect", and the loop goes on, so one run shows the faults of several settings.
void FieldReader::Read(ContentNode node, const std::string& path, Sprite*& v) {
    const nlohmann::json& j = JsonOf(node);
    if (j.is_null()) { v = nullptr; return; }
    SpriteSpec request;
    if (j.is_string()) {
        request.image = j.get<std::string>();
    } else if (j.is_object() && j.contains("image") && j["image"].is_string()) {
        request.image = j["image"].get<std::string>();
        for (auto& [key, value] : j.items()) {
            if (key == "image") continue;
            std::string where = path + "." + key;
            if (key == "rect") {
                int r[4] = {0, 0, 0, 0};
                bool ok = value.is_array() && value.size() == 4;
                // The loop stops at the first entry that is no 32-bit integer or is negative; the
                // sum below relies on both having been checked.
                for (size_t i = 0; ok && i < 4; ++i) ok = AsInt32(value[i], r[i]) && r[i] >= 0;
                // The far edges are summed in 64 bits: x + w must not wrap past the image's bounds check.
                if (ok && (int64_t{r[0]} + r[2] > INT32_MAX || int64_t{r[1]} + r[3] > INT32_MAX)) ok = false;
                if (!ok) {
                    ctx_.Error(where, "expected [x, y, w, h], whole pixels from 0 whose far edges stay within 32 bits, got " +
                                          Describe(value));
                    continue;
                }
                request.x = r[0]; request.y = r[1]; request.w = r[2]; request.h = r[3];
            } else if (key == "pivot") {
                float f[2];
                if (AsFloats(value, 2, 2, f)) request.pivot = {f[0], f[1]};
                else ctx_.Error(where, "expected [x, y] from 0 to 1, got " + Describe(value));
            } else if (key == "ppu") {
                float ppu = 0;
                if (AsFloat(value, ppu) && ppu > 0) request.pixelsPerUnit = ppu;
                else ctx_.Error(where, "expected pixels per unit above 0, got " + Describe(value));
            } else {
                ctx_.Error(where, "unknown sprite setting");
            }
        }
    } else {
        Fail(path, "a sprite (an image path or { \"image\": ... })", node);
        return;
    }
    std::string error;
    // A check reports a missing or misplaced image without decoding it, and leaves the field null.
    if (ctx_.checkOnly) {
        v = nullptr;
        if (ctx_.assets && !ctx_.assets->CheckFile(request.image, "sprite image", error)) ctx_.Error(path, error);
        return;
    }
    // Without assets the field is null and no error is recorded, since there was nowhere to look.
    v = ctx_.assets ? ctx_.assets->GetSprite(request, error) : nullptr;
    if (!v && ctx_.assets) ctx_.Error(path, error);
}

void FieldReader::Read(ContentNode node, const std::string& path, AudioClip*& v) {
    const nlohmann::json& j = JsonOf(node);
    if (j.is_null()) { v = nullptr; return; }
    if (!j.is_string()) { Fail(path, "a sound file path", node); return; }
    std::string error;
    if (ctx_.checkOnly) {
        v = nullptr;
        if (ctx_.assets && !ctx_.assets->CheckFile(j.get<std::string>(), "sound", error)) ctx_.Error(path, error);
        return;
    }
    v = ctx_.assets ? ctx_.assets->GetClip(j.get<std::string>(), error) : nullptr;
    if (!v && ctx_.assets) ctx_.Error(path, error);
}

// Accepts a scene by its path or its bare file name: "scenes/level1.json" in the list matches
// "level1" as well. Without a build list, or with an empty path, nothing is checked.
void FieldReader::SceneInBuildList(const char* name, const std::string& scenePath) {
    if (!ctx_.buildList || scenePath.empty()) return;
    for (const std::string& p : *ctx_.buildList)
        if (p == scenePath || std::filesystem::path(p).stem().string() == scenePath) return;
    ctx_.Error(Join(name), "the scene \"" + scenePath + "\" is not in the build list (build.json: scenes)");
}

void FieldReader::ReadAsset(ContentNode node, const std::string& path, DataAsset*& v, const std::type_info& type) {
    const nlohmann::json& j = JsonOf(node);
    if (j.is_null()) { v = nullptr; return; }
    if (!j.is_string()) { Fail(path, "a data asset path", node); return; }
    std::string error;
    // Data assets have no shortcut for check runs: the asset is built in a check too, so faults
    // inside its file are reported as well.
    v = ctx_.assets ? ctx_.assets->GetData(j.get<std::string>(), type, error) : nullptr;
    if (!v && ctx_.assets) ctx_.Error(path, error);
}

// The reference is only queued, because its target may stand further down in the file. ResolveRefs
// calls `assign` later; a null calls nothing and leaves the field alone.
void FieldReader::ReadRef(ContentNode node, const std::string& path, std::function<bool(GameObject*)> assign,
                          const std::string& wanted) {
    const nlohmann::json& j = JsonOf(node);
    if (j.is_null()) return;
    // The test for an empty string guards the [0], and ResolveRefs relies on the leading '@' when
    // it cuts off the first character.
    if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>()[0] != '@') {
        Fail(path, "a reference \"@objectId\" or \"@objectId/child\"", node);
        return;
    }
    ctx_.refs.push_back({path, j.get<std::string>(), std::move(assign), wanted});
}

// ---------------------------------------------------------------- registry

ComponentRegistry& ComponentRegistry::Get() {
    // Built at the first call, so types that register during static initialisation find it
    // whichever source file is initialised first.
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::MakeComponent(const std::string& name) const {
    auto it = components_.find(name);
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> c = it->second();
    // The loader compares this name to find the component that an entry overrides.
    c->typeName_ = name;
    return c;
}

std::unique_ptr<DataAsset> ComponentRegistry::MakeAsset(const std::string& name, const std::type_info** type) const {
    auto it = assets_.find(name);
    if (it == assets_.end()) return nullptr;
    // `type` may be null, and it is left untouched when the name is unknown.
    if (type) *type = it->second.type;
    return it->second.make();
}

// ---------------------------------------------------------------- loader

namespace {
// Roots have depth 0, so depth 64 is still built and 65 is refused. A template starts again from
// 0; templates containing each other are stopped by openTemplates_ instead.
constexpr int kMaxDepth = 64;
// A new object field has to be added here as well as read in BuildObject, or files that use it are
// rejected.
const char* const kObjectKeys[] = {"name", "id", "active", "layer", "position", "rotation", "scale",
                                   "components", "children", "template", "comment"};
}  // namespace

// Makes one object and, through recursion, its children. It returns null just for a node that is
// no object or lies too deep; other problems are recorded and the work goes on, so that later
// faults are found too. The tree owns the objects, and the returned pointer and the ids merely
// point at them.
GameObject* ContentLoader::BuildObject(ContentNode node, const std::string& path, LoadContext& ctx,
                                       ObjectTree& tree, std::unordered_map<std::string, GameObject*>& ids,
                                       int depth) {
    const nlohmann::json& j = JsonOf(node);
    if (!j.is_object()) {
        ctx.Error(path, "expected an object, got " + Describe(j));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        ctx.Error(path, "objects nest too deeply");
        return nullptr;
    }
    for (auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::none_of(std::begin(kObjectKeys), std::end(kObjectKeys), [&](const char* k) { return key == k; }))
            ctx.Error(path + "." + key, "unknown field");
    }

    GameObject* obj = nullptr;
    // An object may start from a template and then add to or override it.
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            ctx.Error(path + ".template", "expected a template path, got " + Describe(j["template"]));
        } else {
            try {
                // The template is loaded with its own context and ids. Its inner references are
                // resolved by the time it returns, and its ids are not visible to this file.
                ObjectTree sub = LoadTemplate(j["template"].get<std::string>(), ctx.checkOnly);
                // A root exists here: when the template's root cannot be built an error is
                // recorded, and Load throws instead of returning. Moving the owning pointers below
                // leaves the object where it is, so `obj` stays valid.
                obj = sub.roots.front();
                for (auto& o : sub.objects) tree.objects.push_back(std::move(o));
            } catch (const ContentError& e) {
                // The template's own error text is kept and extended with the file and place that
                // asked for it, so a fault in nested templates shows the whole way to it.
                ctx.errors.push_back(std::string(e.what()) + " (used by " + ctx.file + ": " + path + ")");
            }
        }
    }
    // Also reached after a failed template: a blank object stands in, so the rest of this node can
    // still be checked. The recorded error makes Load throw in the end.
    if (!obj) {
        tree.objects.push_back(std::make_unique<GameObject>());
        obj = tree.objects.back().get();
    }

    // The transform and flags of the object itself.
    FieldReader own(node, path, ctx);
    // Name, position, rotation and scale start from the object's present values, so a field the
    // file leaves out keeps what the template gave.
    std::string name = obj->name, id;
    bool active = true;
    Vec3 position = obj->transform().localPosition(), scale = obj->transform().localScale();
    float rotation = obj->transform().localRotation();
    std::string layerName;
    own("name", name);
    own("id", id);
    own("active", active);
    own("position", position);
    own("rotation", rotation);
    own("scale", scale);
    // Reading two numbers into a Vec3 sets z to 0, which suits a position but would flatten the
    // object here: [2, 2] has to become 2, 2, 1.
    if (j.contains("scale") && j["scale"].is_array() && j["scale"].size() == 2) scale.z = 1;
    own("layer", layerName);
    obj->name = name;
    obj->id = id.empty() ? name : id;
    obj->SetActive(active);
    obj->transform().SetLocalPosition(position);
    obj->transform().SetLocalRotation(rotation);
    obj->transform().SetLocalScale(scale);
    if (!layerName.empty()) {
        int layer = LayerTable::NameToLayer(layerName);
        if (layer < 0) ctx.Error(path + ".layer", "no layer named \"" + layerName + "\"");
        else obj->layer = layer;
    }
    // An explicit id must be unique; a name is only an id while no other object shares it.
    if (!id.empty()) {
        // A null entry marks a name shared by several objects; an explicit id may take it over
        // without an error.
        if (ids.count(id) && ids[id]) ctx.Error(path + ".id", "the id \"" + id + "\" is used twice in this file");
        ids[id] = obj;
    } else if (!obj->id.empty()) {
        // With two objects named "coin", the first registers the name and the second sets the
        // entry to null. The entry stays in the map, so a reference to "@coin" is reported as
        // ambiguous rather than as missing.
        auto it = ids.find(obj->id);
        if (it == ids.end()) ids[obj->id] = obj;
        else it->second = nullptr;  // ambiguous from now on
    }

    if (j.contains("components")) {
        const auto& comps = j["components"];
        if (!comps.is_array()) {
            ctx.Error(path + ".components", "expected an array, got " + Describe(comps));
        } else {
            for (size_t i = 0; i < comps.size(); ++i) {
                std::string cpath = path + ".components[" + std::to_string(i) + "]";
                const auto& cj = comps[i];
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.Error(cpath, "a component needs a \"type\"");
                    continue;
                }
                std::string type = cj["type"].get<std::string>();
                // With a template, a component of a type the template has is overridden in place.
                Component* target = nullptr;
                for (auto& existing : obj->components())
                    if (existing->typeName() == type) target = existing.get();
                std::unique_ptr<Component> made;
                if (!target) {
                    made = ComponentRegistry::Get().MakeComponent(type);
                    if (!made) {
                        ctx.Error(cpath + ".type", "unknown component type \"" + type + "\"");
                        continue;
                    }
                    target = made.get();
                }
                FieldReader reader(NodeOf(cj), cpath, ctx);
                target->Reflect(reader);
                ctx.componentPaths[target] = cpath;
                bool enabled = target->enabled();
                reader("enabled", enabled);
                if (!enabled) target->SetEnabled(false);
                // This follows the read of "enabled", which would otherwise be reported as an
                // unknown field.
                reader.CheckUnknown({"type", "comment"});
                // A new component joins the object after its fields are set. One that was
                // overridden in place is attached already, and `made` is empty for it.
                if (made) obj->AttachComponent(std::move(made));
            }
        }
    }

    if (j.contains("children")) {
        const auto& children = j["children"];
        if (!children.is_array()) {
            ctx.Error(path + ".children", "expected an array, got " + Describe(children));
        } else {
            for (size_t i = 0; i < children.size(); ++i) {
                GameObject* child = BuildObject(NodeOf(children[i]), path + ".children[" + std::to_string(i) + "]", ctx,
                                                tree, ids, depth + 1);
                // A child that could not be built has left its error in the context and is
                // skipped.
                if (child) child->transform().SetParent(&obj->transform(), false);
            }
        }
    }
    return obj;
}

// Runs once per file, after the build, when `ids` is complete. Failures are recorded one by one,
// so a bad reference does not hide the next.
void ContentLoader::ResolveRefs(LoadContext& ctx, const std::unordered_map<std::string, GameObject*>& ids) {
    for (PendingRef& ref : ctx.refs) {
        std::string target = ref.target.substr(1);
        // "@door/hinge/bolt" loses its '@' and gives the head "door", looked up in ids; the
        // remaining "hinge/bolt" is searched for below that object. Without a slash the head is
        // the whole target.
        std::string head = target.substr(0, target.find('/'));
        auto it = ids.find(head);
        if (it != ids.end() && !it->second) {
            ctx.Error(ref.where, "refers to " + ref.target + ", but several objects are named \"" + head +
                                     "\"; give one an \"id\" or refer through a parent");
            continue;
        }
        GameObject* obj = it == ids.end() ? nullptr : it->second;
        if (obj && head.size() < target.size()) {
            Transform* t = obj->transform().Find(target.substr(head.size() + 1));
            obj = t ? &t->gameObject() : nullptr;
        }
        if (!obj) {
            ctx.Error(ref.where, "refers to " + ref.target + ", which is not an object of this file");
            continue;
        }
        // The assign function looks for what the field needs on the object and returns false when
        // it is not there.
        if (!ref.assign(obj)) ctx.Error(ref.where, ref.target + " has no component of the wanted kind");
    }
    ctx.refs.clear();
}

namespace {
std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string all;
    for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
    return all;
}
}  // namespace

// Reads a file, lets `build` make its objects, resolves the references and reports every problem.
template <class Build>
ObjectTree ContentLoader::Load(const std::string& relativePath, bool checkOnly, Build build) {
    LoadContext ctx;
    ctx.assets = &assets_;
    ctx.file = relativePath;
    ctx.checkOnly = checkOnly;
    ctx.buildList = buildList_;
    std::string error;
    ContentNode node = assets_.Json(relativePath, error);
    // Without a readable document there is nothing to collect, so this error is thrown at once.
    if (!node) throw ContentError(error);
    // The document is kept by the assets' cache, so it outlives this call and the nested template
    // loads made by `build`.
    const nlohmann::json* doc = &JsonOf(node);
    ObjectTree tree;
    std::unordered_map<std::string, GameObject*> ids;
    build(*doc, ctx, tree, ids);
    // The order matters: references need all the objects, the checks in afterBuild may look at
    // fields that references have filled, and both can still add errors before the throw below.
    ResolveRefs(ctx, ids);
    for (auto& check : ctx.afterBuild) check();
    if (!ctx.errors.empty()) throw ContentError(JoinErrors(ctx.errors));
    return tree;
}

ObjectTree ContentLoader::LoadScene(const std::string& relativePath, bool checkOnly) {
    return Load(relativePath, checkOnly, [&](const nlohmann::json& doc, LoadContext& ctx, ObjectTree& tree, auto& ids) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw ContentError(relativePath + ": objects: a scene file needs an \"objects\" array");
        for (auto& [key, value] : doc.items())
            if (key != "objects" && key != "comment") ctx.Error(key, "unknown field");
        // The roots keep the order of the file.
        const auto& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            if (GameObject* root = BuildObject(NodeOf(objects[i]), "objects[" + std::to_string(i) + "]", ctx, tree, ids, 0))
                tree.roots.push_back(root);
    });
}

ObjectTree ContentLoader::LoadTemplate(const std::string& relativePath, bool checkOnly) {
    // A template that contains itself, directly or through others, would never end.
    if (std::find(openTemplates_.begin(), openTemplates_.end(), relativePath) != openTemplates_.end()) {
        // The text starts at the first use of the repeated path: with x, a and b open and a asked
        // for again, it reads "a -> b -> a" and leaves out x, which is not part of the circle.
        std::string cycle;
        auto first = std::find(openTemplates_.begin(), openTemplates_.end(), relativePath);
        for (auto it = first; it != openTemplates_.end(); ++it) cycle += *it + " -> ";
        throw ContentError(relativePath + ": template: the templates contain each other: " + cycle + relativePath);
    }
    openTemplates_.push_back(relativePath);
    // Closes the path on every way out, exceptions included. If it stayed in the list after a
    // failure, the next use of that template would be reported as a circle. Using one template
    // twice side by side is fine for the same reason.
    struct Close {
        std::vector<std::string>& open;
        ~Close() { open.pop_back(); }
    } close{openTemplates_};
    // A template file is itself one object, so the whole document is built as the root and error
    // paths begin with "root".
    return Load(relativePath, checkOnly, [&](const nlohmann::json& doc, LoadContext& ctx, ObjectTree& tree, auto& ids) {
        if (GameObject* root = BuildObject(NodeOf(doc), "root", ctx, tree, ids, 0)) tree.roots.push_back(root);
    });
}

ObjectTree ContentLoader::LoadSceneFile(const std::string& relativePath) { return LoadScene(relativePath, false); }
ObjectTree ContentLoader::LoadTemplate(const std::string& relativePath) { return LoadTemplate(relativePath, false); }
// The checks build the objects as a load does and throw the same ContentError; the finished tree
// is simply discarded.
void ContentLoader::CheckSceneFile(const std::string& relativePath) { LoadScene(relativePath, true); }
void ContentLoader::CheckTemplate(const std::string& relativePath) { LoadTemplate(relativePath, true); }

}  // namespace engine
