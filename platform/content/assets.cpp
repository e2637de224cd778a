#include "platform/content/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/clip.h"
#include "platform/content/content.h"
#include "platform/render/sprite.h"

namespace engine {

namespace fs = std::filesystem;

Assets::Assets(std::string contentDir) : contentDir_(std::move(contentDir)) {}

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
    return (fs::path(contentDir_) / rel).string();
}

const nlohmann::json* Assets::Json(const std::string& relativePath, std::string& error) {
    auto it = json_.find(relativePath);
    if (it != json_.end()) return &it->second;
    std::string full = Resolve(relativePath);
    if (full.empty()) { error = relativePath + ": not a path inside the content folder"; return nullptr; }
    std::ifstream in(full, std::ios::binary);
    if (!in) { error = relativePath + ": file not found (looked in " + full + ")"; return nullptr; }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto [pos, ok] = json_.emplace(relativePath, nlohmann::json::parse(text.str()));
        return &pos->second;
    } catch (const nlohmann::json::parse_error& e) {
        error = relativePath + ": not valid JSON: " + e.what();
        return nullptr;
    }
}

Sprite* Assets::GetSprite(const SpriteSpec& request, std::string& error) {
    std::string key = request.image + "#" + std::to_string(request.x) + "," + std::to_string(request.y) + "," +
                      std::to_string(request.w) + "," + std::to_string(request.h) + "@" + std::to_string(request.pivot.x) +
                      "," + std::to_string(request.pivot.y) + "/" + std::to_string(request.pixelsPerUnit);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second;
    std::string full = Resolve(request.image);
    if (full.empty()) { error = "\"" + request.image + "\" is not a path inside the content folder"; return nullptr; }
    if (!fs::exists(full)) { error = "sprite image \"" + request.image + "\" not found"; return nullptr; }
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
    if (!fs::exists(full)) { error = "sound \"" + relativePath + "\" not found"; return nullptr; }
    std::unique_ptr<AudioClip> clip = LoadAudioClip(full, error);
    if (!clip) { error = "sound \"" + relativePath + "\": " + error; return nullptr; }
    AudioClip* raw = clip.release();
    clips_[relativePath] = raw;
    return raw;
}

DataAsset* Assets::GetData(const std::string& relativePath, const std::type_info& wanted, std::string& error) {
    auto it = data_.find(relativePath);
    if (it != data_.end()) {
        if (*dataTypes_[relativePath] != wanted) {
            error = relativePath + ": type: this data asset is not of the kind this field holds";
            return nullptr;
        }
        // An asset that refers back to itself through others is handed out while still loading.
        return it->second.get();
    }
    const nlohmann::json* doc = Json(relativePath, error);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
        error = relativePath + ": type: a data asset file needs a \"type\"";
        return nullptr;
    }
    std::string type = (*doc)["type"].get<std::string>();
    const std::type_info* made = nullptr;
    std::unique_ptr<DataAsset> asset = ComponentRegistry::Get().MakeAsset(type, &made);
    if (!asset) { error = relativePath + ": type: unknown data asset type \"" + type + "\""; return nullptr; }
    if (*made != wanted) {
        error = relativePath + ": type: a \"" + type + "\" is not the kind of data asset this field holds";
        return nullptr;
    }
    DataAsset* raw = asset.get();
    dataTypes_[relativePath] = made;
    raw->assetName = fs::path(relativePath).stem().string();
    data_[relativePath] = std::move(asset);
    LoadContext ctx;
    ctx.assets = this;
    ctx.file = relativePath;
    FieldReader reader(*doc, "", ctx);
    raw->Reflect(reader);
    reader.CheckUnknown({"type", "comment"});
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
