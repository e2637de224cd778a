/*
 * Turns content-relative paths into loaded objects and keeps them, so a second request gets the
 * same pointer. Each getter looks in its map first, then has Resolve confine the path to the
 * content folder, loads the file and stores the result; data assets take their JSON through the
 * parsed-file cache. Failures come back as a null or absent result with a text in `error`, and
 * they are not cached, so the next request tries again.
 */
#include "platform/content/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/clip.h"
#include "platform/content/content.h"
#include "platform/content/json_node.h"
#include "platform/render/sprite.h"

namespace engine {

namespace fs = std::filesystem;

// The JSON type is named here and not in the header. A std::map does not move its entries when
// others are added, so references into one document survive the parsing of further files.
struct Assets::ParsedFiles {
    std::map<std::string, nlohmann::json> files;
};

Assets::Assets(std::string contentDir) : contentDir_(std::move(contentDir)), json_(std::make_unique<ParsedFiles>()) {}

// GetSprite and GetClip release their objects into these maps, so the pointers they hand out
// belong to this class: they last until this destructor, and callers must not delete them.
Assets::~Assets() {
    for (auto& [k, s] : sprites_) DestroySprite(s);
    for (auto& [k, c] : clips_) DestroyAudioClip(c);
}

std::string Assets::Resolve(const std::string& relativePath) const {
    if (relativePath.empty()) return {};
    fs::path rel(relativePath);
    if (rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    fs::path full = fs::path(contentDir_) / rel;
    // A link inside the folder may point anywhere: follow every link and check where it ends up.
    std::error_code ec;
    fs::path root = fs::weakly_canonical(contentDir_, ec);
    if (ec) return full.string();
    fs::path real = fs::weakly_canonical(full, ec);
    if (ec) return full.string();  // unreadable names are reported by whoever opens them
    // The paths are compared part by part, not as text: for the root /game/content, the file
    // /game/content2/a.png differs at the last root part and is refused, though its text starts
    // with the same letters. The file is inside when the root runs out first.
    auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (rootEnd != root.end()) return {};
    return full.string();
}

namespace {
// Whether a file exists, naming the reason when the name itself cannot be looked up (too long,
// a folder where a file should be).
bool FileThere(const std::string& full, const std::string& shown, const char* kind, std::string& error) {
    std::error_code ec;
    fs::file_status st = fs::status(full, ec);
    // These two codes simply mean that nothing is there, so they go on to the plain "not found"
    // text below.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        error = std::string(kind) + " \"" + shown + "\": cannot be looked up: " + ec.message();
        return false;
    }
    if (!fs::exists(st)) {
        error = std::string(kind) + " \"" + shown + "\" not found";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = std::string(kind) + " \"" + shown + "\" is not a file";
        return false;
    }
    return true;
}

// Walks the parser's events to know which field it is in when it fails.
struct JsonPathTracker {
    // index is the last element begun in an array, -1 before the first; key is the last field name
    // seen in an object.
    struct Level { bool array; int index; std::string key; };
    std::vector<Level> levels;
    bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            // Next comes before the push, because the new object is itself an element of the array
            // around it.
            case E::object_start: Next(); levels.push_back({false, -1, {}}); break;
            case E::array_start: Next(); levels.push_back({true, -1, {}}); break;
            case E::object_end:
            case E::array_end: if (!levels.empty()) levels.pop_back(); break;
            case E::key: if (!levels.empty()) levels.back().key = parsed.get<std::string>(); break;
            case E::value: Next(); break;
        }
        return true;
    }
    // A value begins: in an array it is the next element.
    void Next() {
        if (!levels.empty() && levels.back().array) ++levels.back().index;
    }
    // The field the parser is reading now, as the loader names fields.
    std::string Where() const {
        // For {"a": [1, 2, 1e400]} the parser fails before it reports the third value, so the
        // array's index is still 1; adding one gives "a[2]". Outer arrays counted their element
        // when it opened and need no correction.
        std::string path;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            // The innermost array has not counted the value that failed yet.
            int index = i + 1 == levels.size() ? l.index + 1 : l.index;
            if (l.array) path += "[" + std::to_string(index) + "]";
            else if (!l.key.empty()) path += (path.empty() ? "" : ".") + l.key;
        }
        return path.empty() ? "(top)" : path;
    }
};
}  // namespace

bool Assets::CheckFile(const std::string& relativePath, const char* kind, std::string& error) const {
    std::string full = Resolve(relativePath);
    if (full.empty()) { error = "\"" + relativePath + "\" is not a path inside the content folder"; return false; }
    return FileThere(full, relativePath, kind, error);
}

ContentNode Assets::Json(const std::string& relativePath, std::string& error) {
    // The key is the path as written, so two spellings of one file are parsed and kept separately.
    auto it = json_->files.find(relativePath);
    if (it != json_->files.end()) return NodeOf(it->second);
    std::string full = Resolve(relativePath);
    if (full.empty()) { error = relativePath + ": not a path inside the content folder"; return {}; }
    std::ifstream in(full, std::ios::binary);
    if (!in) { error = relativePath + ": file not found (looked in " + full + ")"; return {}; }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto [pos, ok] = json_->files.emplace(relativePath, nlohmann::json::parse(text.str()));
        return NodeOf(pos->second);
    } catch (const nlohmann::json::parse_error& e) {
        error = relativePath + ": not valid JSON: " + e.what();
        return {};
    } catch (const nlohmann::json::exception& e) {
        // Such as a number beyond what a double holds (1e400): parse again, watching the fields,
        // to name the one that failed.
        JsonPathTracker tracker;
        try {
            // The parser takes its callback by value. Passing the tracker itself would fill a copy
            // and leave this one empty, so the lambda reaches it by reference.
            auto watch = [&tracker](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return tracker(depth, event, parsed);
            };
            nlohmann::json partial = nlohmann::json::parse(text.str(), watch);
        } catch (const nlohmann::json::exception&) {
        }
        error = relativePath + ": " + tracker.Where() + ": cannot be read: " + e.what();
        return {};
    }
}

Sprite* Assets::GetSprite(const SpriteSpec& request, std::string& error) {
    // All the settings of the request are in the key, so one image cut into two regions gives two
    // sprites. The project default scale is not: a sprite already cached stays as it was built
    // when pixelsPerUnit changes.
    std::string key = request.image + "#" + std::to_string(request.x) + "," + std::to_string(request.y) + "," +
                      std::to_string(request.w) + "," + std::to_string(request.h) + "@" + std::to_string(request.pivot.x) +
                      "," + std::to_string(request.pivot.y) + "/" + std::to_string(request.pixelsPerUnit);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    std::string full = Resolve(request.image);
    if (full.empty()) { error = "\"" + request.image + "\" is not a path inside the content folder"; return nullptr; }
    if (!FileThere(full, request.image, "sprite image", error)) return nullptr;
    std::unique_ptr<Sprite> sprite = LoadSprite(full, request, pixelsPerUnit, error);
    if (!sprite) { error = "sprite image \"" + request.image + "\": " + error; return nullptr; }
    Sprite* raw = sprite.release();
    sprites_[key] = raw;
    return raw;
}

AudioClip* Assets::GetClip(const std::string& relativePath, std::string& error) {
    auto it = clips_.find(relativePath);
    if (it != clips_.end()) return it->second;
    std::string full = Resolve(relativePath);
    if (full.empty()) { error = "\"" + relativePath + "\" is not a path inside the content folder"; return nullptr; }
    if (!FileThere(full, relativePath, "sound", error)) return nullptr;
    std::unique_ptr<AudioClip> clip = LoadAudioClip(full, error);
    if (!clip) { error = "sound \"" + relativePath + "\": " + error; return nullptr; }
    AudioClip* raw = clip.release();
    clips_[relativePath] = raw;
    return raw;
}

DataAsset* Assets::GetData(const std::string& relativePath, const std::type_info& wanted, std::string& error) {
    auto it = data_.find(relativePath);
    if (it != data_.end()) {
        // The caller is going to use the pointer as the wanted type, so a cached asset must pass
        // the same check as a new one.
        if (*dataTypes_[relativePath] != wanted) {
            error = relativePath + ": type: this data asset is not of the kind this field holds";
            return nullptr;
        }
        // An asset that refers back to itself through others is handed out while still loading.
        return it->second.get();
    }
    ContentNode node = Json(relativePath, error);
    if (!node) return nullptr;
    const nlohmann::json* doc = &JsonOf(node);
    if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
        error = relativePath + ": type: a data asset file needs a \"type\"";
        return nullptr;
    }
    std::string type = (*doc)["type"].get<std::string>();
    const std::type_info* made = nullptr;
    std::unique_ptr<DataAsset> asset = ComponentRegistry::Get().MakeAsset(type, &made);
    if (!asset) { error = relativePath + ": type: unknown data asset type \"" + type + "\""; return nullptr; }
    // This compares exact types: an asset of a class derived from the wanted one is refused too.
    if (*made != wanted) {
        error = relativePath + ": type: a \"" + type + "\" is not the kind of data asset this field holds";
        return nullptr;
    }
    DataAsset* raw = asset.get();
    // The asset and its type are entered before its fields are read. If A refers to B and B back
    // to A, the inner request finds A in the map; otherwise the two would load each other without
    // end.
    dataTypes_[relativePath] = made;
    raw->assetName = fs::path(relativePath).stem().string();
    data_[relativePath] = std::move(asset);
    LoadContext ctx;
    ctx.assets = this;
    ctx.file = relativePath;
    FieldReader reader(NodeOf(*doc), "", ctx);
    raw->Reflect(reader);
    reader.CheckUnknown({"type", "comment"});
    // References are resolved against the objects of one scene or template file, and a shared
    // asset belongs to none of them.
    if (!ctx.refs.empty()) ctx.Error("", "data assets cannot refer to scene objects");
    if (!ctx.errors.empty()) {
        data_.erase(relativePath);
        error.clear();
        for (auto& e : ctx.errors) error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    return raw;
}

}  // namespace engine
