#pragma once
// An entity template named in content: a path under templates/. A path that names no file is
// reported with the file and field at load time, instead of failing later when something spawns.
#include <filesystem>
#include <string>

#include "platform/content/assets.h"
#include "platform/content/content.h"

inline void ReadTemplate(engine::FieldReader& r, const char* name, std::string& path) {
    std::string before = path;
    r(name, path);
    if (path.empty() || path == before) return;
    engine::LoadContext& ctx = r.context();
    std::string full = ctx.assets ? ctx.assets->Resolve(path) : std::string();
    std::error_code ec;
    if (!ctx.assets) return;
    if (full.empty() || !std::filesystem::exists(full, ec))
        ctx.Error((r.path().empty() ? std::string() : r.path() + ".") + name, "no entity template at " + path);
}
