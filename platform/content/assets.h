#pragma once
// Loads and caches what content files point at: images as sprites, sounds as clips, JSON files
// and data assets. Paths are relative to the content folder and may not leave it.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/math.h"

namespace engine {

struct Sprite;
struct AudioClip;
class DataAsset;
class ContentNode;

// How a file names a sprite: "sprites/hero.png", or an object with a region and pivot:
// { "image": "sprites/tiles.png", "rect": [x, y, w, h], "pivot": [0.5, 0], "ppu": 32 }.
struct SpriteSpec {
    std::string image;
    int x = 0, y = 0, w = 0, h = 0;  // w == 0: the whole image
    Vec2 pivot{0.5f, 0.5f};          // 0..1 from the bottom left
    float pixelsPerUnit = 0;         // 0: the project default
};

// Implemented by the drawing and sound back ends.
std::unique_ptr<Sprite> LoadSprite(const std::string& fullPath, const SpriteSpec& request, float defaultPpu,
                                   std::string& error);
std::unique_ptr<AudioClip> LoadAudioClip(const std::string& fullPath, std::string& error);
void DestroySprite(Sprite* sprite);
void DestroyAudioClip(AudioClip* clip);

class Assets {
public:
    explicit Assets(std::string contentDir);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::string& contentDir() const { return contentDir_; }
    // The full path of a content-relative path, or empty when it is absolute, climbs out with
    // "..", or leads out through a symbolic link.
    std::string Resolve(const std::string& relativePath) const;
    // Whether a media file a field names is a readable file inside the content folder, without
    // decoding it; `kind` ("sprite image", "sound") starts the error text.
    bool CheckFile(const std::string& relativePath, const char* kind, std::string& error) const;

    // Each returns nullptr and fills `error` when the file is missing or unreadable.
    // A parsed JSON file, absent (and `error`) when it cannot be read; parsed once, kept.
    ContentNode Json(const std::string& relativePath, std::string& error);
    Sprite* GetSprite(const SpriteSpec& request, std::string& error);
    AudioClip* GetClip(const std::string& relativePath, std::string& error);
    // Data assets are built on first use and shared by every user.
    DataAsset* GetData(const std::string& relativePath, const std::type_info& wanted, std::string& error);

    float pixelsPerUnit = 32;  // the project's art scale

private:
    std::string contentDir_;
    struct ParsedFiles;
    std::unique_ptr<ParsedFiles> json_;
    std::map<std::string, Sprite*> sprites_;
    std::map<std::string, AudioClip*> clips_;
    std::map<std::string, std::unique_ptr<DataAsset>> data_;
    std::map<std::string, const std::type_info*> dataTypes_;
};

}  // namespace engine
