#pragma once
// Content as data: scene files, entity templates and data assets are JSON under content/. A
// component lists its settable fields in Reflect(); a field's name in a file is its name in code:
//
//   void Reflect(FieldReader& r) override { BaseEntity::Reflect(r); r("_moveForce", _moveForce); }
//
// Every mistake (unknown type or field, a value of the wrong type, a missing file or a reference
// to an object that does not exist) is reported with the file and the path to the field.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace engine {

class Assets;

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

// A shared data object stored with the content (animations, drop tables, dialog). Files name
// their type: { "type": "SpriteAnimData", "_name": "Idle", ... }.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    virtual void Reflect(FieldReader& reader) {}
    std::string assetName;  // the file it came from
};

// What a content file asks to be resolved once all its objects exist.
struct PendingRef {
    std::string where;   // "file: path" for messages
    std::string target;  // "@id" or "@id/child/child"
    std::function<bool(GameObject*)> assign;  // false: the object lacks the wanted component
    std::string wanted;  // type name for messages
};

struct LoadContext {
    Assets* assets = nullptr;
    std::string file;
    // A check reads and reflects every field but decodes no image or sound: start-up checks
    // every scene this way without paying for the media of scenes it may never open.
    bool checkOnly = false;
    const std::vector<std::string>* buildList = nullptr;  // for fields that name a scene
    std::vector<std::string> errors;
    std::vector<PendingRef> refs;
    // Checks that need the file's objects built and its references resolved; they run then.
    std::vector<std::function<void()>> afterBuild;
    // Where each component reflected from this file sits, so a check can name its fields.
    std::unordered_map<const Component*, std::string> componentPaths;
    void Error(const std::string& path, const std::string& message) {
        errors.push_back(file + ": " + path + ": " + message);
    }
};

// One value of a content file as the reflection sees it: what kind of value it is, and the way
// into arrays and objects. The reader's parsed document stays behind it, out of every header.
class ContentNode {
public:
    ContentNode() = default;                                    // absent
    explicit ContentNode(const void* value) : value_(value) {}  // made by the content reader
    explicit operator bool() const { return value_ != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    size_t Size() const;                         // the elements of an array
    ContentNode operator[](size_t index) const;  // an element of an array
    ContentNode Field(const char* name) const;   // a member of an object; absent when it has none
    const void* raw() const { return value_; }

private:
    const void* value_ = nullptr;
};

// A content text parsed on its own, for tools and tests that read content without the loader.
class ContentDocument {
public:
    explicit ContentDocument(const std::string& text);  // throws ContentError when it is not JSON
    ~ContentDocument();
    ContentDocument(const ContentDocument&) = delete;
    ContentDocument& operator=(const ContentDocument&) = delete;
    ContentNode root() const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};

template <class T>
concept Reflectable = requires(T t, FieldReader& r) { t.Reflect(r); };

class FieldReader {
public:
    FieldReader(ContentNode node, std::string path, LoadContext& ctx)
        : node_(node), path_(std::move(path)), ctx_(ctx) {}

    // Reads one field when the file has it; an absent field keeps its construction default.
    template <class T>
    void operator()(const char* name, T& value) {
        seen_.push_back(name);
        if (!node_.IsObject()) return;
        ContentNode field = node_.Field(name);
        if (!field) return;
        Read(field, Join(name), value);
    }

    // For a field that names a scene: the scene must be in the build list (by path or name).
    void SceneInBuildList(const char* name, const std::string& scenePath);

    // Reports every key of the object that no field claimed.
    void CheckUnknown(std::initializer_list<const char*> reserved = {});
    LoadContext& context() { return ctx_; }
    const std::string& path() const { return path_; }

private:
    std::string Join(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    void Fail(const std::string& path, const std::string& expected, ContentNode got);

    void Read(ContentNode j, const std::string& path, bool& v);
    void Read(ContentNode j, const std::string& path, int& v);
    void Read(ContentNode j, const std::string& path, float& v);
    void Read(ContentNode j, const std::string& path, std::string& v);
    void Read(ContentNode j, const std::string& path, Vec2& v);
    void Read(ContentNode j, const std::string& path, Vec3& v);
    void Read(ContentNode j, const std::string& path, Color& v);
    void Read(ContentNode j, const std::string& path, Sprite*& v);
    void Read(ContentNode j, const std::string& path, AudioClip*& v);
    void ReadAsset(ContentNode j, const std::string& path, DataAsset*& v, const std::type_info& type);
    void ReadRef(ContentNode j, const std::string& path, std::function<bool(GameObject*)> assign,
                 const std::string& wanted);

    template <class E>
        requires std::is_enum_v<E>
    void Read(ContentNode j, const std::string& path, E& v) {
        int raw = static_cast<int>(v);
        Read(j, path, raw);
        v = static_cast<E>(raw);
    }

    template <class T>
        requires std::is_base_of_v<DataAsset, T>
    void Read(ContentNode j, const std::string& path, T*& v) {
        DataAsset* base = v;
        ReadAsset(j, path, base, typeid(T));
        v = static_cast<T*>(base);
    }

    template <class T>
    void Read(ContentNode j, const std::string& path, Ref<T>& v) {
        ReadRef(j, path,
                [&v](GameObject* go) {
                    if constexpr (std::is_same_v<T, GameObject>) { v.Reset(go); return true; }
                    else if constexpr (std::is_same_v<T, Transform>) { v.Reset(&go->transform()); return true; }
                    else { T* c = go->GetComponent<T>(); v.Reset(c); return c != nullptr; }
                },
                typeid(T).name());
    }

    template <class T>
    void Read(ContentNode j, const std::string& path, std::vector<T>& v) {
        if (!j.IsArray()) { Fail(path, "an array", j); return; }
        v.clear();
        v.resize(j.Size());
        for (size_t i = 0; i < j.Size(); ++i) Read(j[i], path + "[" + std::to_string(i) + "]", v[i]);
    }

    template <class T>
        requires(Reflectable<T> && !std::is_pointer_v<T>)
    void Read(ContentNode j, const std::string& path, T& v) {
        if (!j.IsObject()) { Fail(path, "an object", j); return; }
        FieldReader nested(j, path, ctx_);
        v.Reflect(nested);
        nested.CheckUnknown();
    }

    ContentNode node_;
    std::string path_;
    LoadContext& ctx_;
    std::vector<const char*> seen_;
};

// Maps the type names used in files to component and data asset factories.
class ComponentRegistry {
public:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::unique_ptr<DataAsset>()>;

    static ComponentRegistry& Get();
    void AddComponent(const std::string& name, ComponentFactory f) { components_[name] = std::move(f); }
    void AddAsset(const std::string& name, const std::type_info& type, AssetFactory f) {
        assets_[name] = {std::move(f), &type};
    }
    // A new component with its type name set, or nullptr for an unknown name.
    std::unique_ptr<Component> MakeComponent(const std::string& name) const;
    std::unique_ptr<DataAsset> MakeAsset(const std::string& name, const std::type_info** type) const;
    bool HasComponent(const std::string& name) const { return components_.count(name) != 0; }

private:
    struct AssetEntry { AssetFactory make; const std::type_info* type; };
    std::map<std::string, ComponentFactory> components_;
    std::map<std::string, AssetEntry> assets_;
};

template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        ComponentRegistry::Get().AddComponent(name, [] { return NewComponent<T>(); });
    }
};
template <class T>
struct AssetRegistration {
    explicit AssetRegistration(const char* name) {
        ComponentRegistry::Get().AddAsset(name, typeid(T), [] { return std::make_unique<T>(); });
    }
};

// Put once in the .cpp of a component or data asset type, so files can name it.
#define REGISTER_COMPONENT(Type) static ::engine::ComponentRegistration<Type> s_register_##Type(#Type)
#define REGISTER_ASSET(Type) static ::engine::AssetRegistration<Type> s_register_asset_##Type(#Type)

// Objects built from a file: owns them all until the engine adopts them.
struct ObjectTree {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
};

// Builds object trees from content files. Objects come out detached and not yet created: the
// caller places them in a scene and hands them to the engine, which runs their OnCreate.
class ContentLoader {
public:
    explicit ContentLoader(Assets& assets) : assets_(assets) {}
    // A whole scene file. Throws ContentError listing every problem found.
    ObjectTree LoadSceneFile(const std::string& relativePath);
    // An entity template file: one root. Throws ContentError.
    ObjectTree LoadTemplate(const std::string& relativePath);
    // Read and reflect a file as the loads above do, without decoding its media; throw
    // ContentError listing every problem found.
    void CheckSceneFile(const std::string& relativePath);
    void CheckTemplate(const std::string& relativePath);
    void SetBuildList(const std::vector<std::string>* buildList) { buildList_ = buildList; }

private:
    template <class Build>
    ObjectTree Load(const std::string& relativePath, bool checkOnly, Build build);
    ObjectTree LoadScene(const std::string& relativePath, bool checkOnly);
    ObjectTree LoadTemplate(const std::string& relativePath, bool checkOnly);
    GameObject* BuildObject(ContentNode j, const std::string& path, LoadContext& ctx, ObjectTree& tree,
                            std::unordered_map<std::string, GameObject*>& ids, int depth);
    void ResolveRefs(LoadContext& ctx, const std::unordered_map<std::string, GameObject*>& ids);
    Assets& assets_;
    const std::vector<std::string>* buildList_ = nullptr;
    std::vector<std::string> openTemplates_;  // the templates being built, outermost first
};

}  // namespace engine
