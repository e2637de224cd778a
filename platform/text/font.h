#pragma once
// The game's fonts, opened once per pixel size and weight and kept until the renderer goes.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Where the game's own font files are (the content's fonts/ folder); until it is set, or
    // when a file is not there, the system's copy of the same font is used.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }

    // The font at `pixelSize` (at least 1), or nullptr when the font file cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);
    void Clear();

    static const char* RegularPath();
    static const char* BoldPath();

private:
    TTF_Font* Open(const char* fileName, const char* systemPath, int pixelSize) const;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string folder_;
    bool warned_ = false;
};

}  // namespace engine
