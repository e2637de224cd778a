// Content may come from players making levels: every malformed value is a content error that
// names the file and the field, found by the start-up check, never a crash or a silent run.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "core/SceneField.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "test_support.h"

namespace {

// Each field has its own kind of type, so a case can send a bad value to the reader of just that
// kind. The strings in Reflect are the keys that the scenes below write and that the expected
// errors repeat, so renaming one means changing the cases too.
struct Gadget : engine::Component {
    int _id = 0;
    float _speed = 0;
    engine::Vec3 _offset;
    engine::Color _tint;
    std::vector<int> _steps;
    engine::Sprite* _sprite = nullptr;
    engine::AudioClip* _sound = nullptr;
    // Read from a nested object, so an error inside it carries one more step in its path:
    // "._scene._scenePath".
    SceneField _scene;
    void Reflect(engine::FieldReader& r) override {
        r("_id", _id);
        r("_speed", _speed);
        r("_offset", _offset);
        r("_tint", _tint);
        r("_steps", _steps);
        r("_sprite", _sprite);
        r("_sound", _sound);
        r("_scene", _scene);
    }
};
// Makes the type name "Gadget" known to the loader. Without it these scenes would stop at an
// unknown component type before a field was read.
REGISTER_COMPONENT(Gadget);

// The start-up check of a content folder: its error text, empty when all is well.
std::string CheckError(const TempDir& dir) {
    // Each call builds a new engine, so a test can rewrite a file in the folder and check again
    // without anything left from the last run. Only ContentError is turned into text: another
    // exception leaves this function and fails the test.
    engine::Engine e(TestEngineOptions(dir.str()));
    try {
        e.ValidateContent();
    } catch (const engine::ContentError& err) {
        return err.what();
    }
    return {};
}

// The fields are pasted as raw JSON after the type and a comma, so they must be one or more
// complete key and value pairs; an empty string would leave a trailing comma. The gadget is the
// first component of the first object, hence "objects[0].components[0]" in the expected errors.
std::string SceneWithGadget(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Gadget", )" + fields + "}]}]}";
}

struct FieldCase {
    // Becomes the last part of the test's name, so it must be unique within the list and hold only
    // letters and digits.
    const char* name;
    std::string fields;     // the Gadget's fields in the scene
    const char* mustMention;
};
// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class BadFieldValues : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BadFieldValues, AreContentErrorsWithFileAndField) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    // The file has to exist so that the rect and ppu cases fail on those values and not on a
    // missing image. Its content does not matter, as the check does not decode it.
    dir.Write("sprites/s.png", "not decoded by the check");
    dir.Write("scenes/a.json", SceneWithGadget(GetParam().fields));
    std::string error = CheckError(dir);
    // An empty error contains neither text, so a bad value that passes the check in silence fails
    // here as well.
    EXPECT_NE(error.find("scenes/a.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
}

// Longer than the 255 bytes that common file systems allow for one name, so looking the file up
// can itself fail instead of just finding nothing. That failure too must come back as a content
// error on the field.
const std::string kLongName(300, 'x');

// The numbers sit just past different limits. 1e39 fits a double but not a float, whose largest
// value is about 3.4e38, so it is read and then refused; 1e400 is beyond a double and cannot be
// read at all. 18446744073709551615 is 2^64 - 1, which would wrap to -1 in 32 bits, and 2147483648
// is one past the largest int. In the rects, 2147483647 + 16 would overflow a sum of x and width,
// and 4294967312 is 2^32 + 16, which would be cut down to a harmless 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldValues,
    ::testing::Values(
        FieldCase{"FloatOutOfRange", R"("_speed": 1e39)", "objects[0].components[0]._speed: expected a number within"},
        FieldCase{"DoubleOutOfRange", R"("_speed": 1e400)", "objects[0].components[0]._speed: cannot be read"},
        FieldCase{"DoubleOutOfRangeInArray", R"("_steps": [1, 2, 1e400])", "objects[0].components[0]._steps[2]: cannot be read"},
        FieldCase{"IntegerThatWouldWrap", R"("_id": 18446744073709551615)", "._id: expected a 32-bit integer"},
        FieldCase{"IntegerPastInt32", R"("_id": 2147483648)", "._id: expected a 32-bit integer"},
        FieldCase{"VectorOutOfRange", R"("_offset": [0, -1e39])", "._offset: expected [x, y]"},
        FieldCase{"ColourOutOfRange", R"("_tint": [1, 1, 1e300])", "._tint: expected a colour"},
        FieldCase{"SpriteRectWrapsTheBoundsCheck",
                  R"("_sprite": {"image": "sprites/s.png", "rect": [2147483647, 0, 16, 16]})", "._sprite.rect: expected [x, y, w, h]"},
        FieldCase{"SpriteRectNegative", R"("_sprite": {"image": "sprites/s.png", "rect": [0, 0, -4, 16]})", "._sprite.rect"},
        FieldCase{"SpriteRectBeyondInt32", R"("_sprite": {"image": "sprites/s.png", "rect": [0, 0, 4294967312, 16]})", "._sprite.rect"},
        FieldCase{"ZeroPixelsPerUnit", R"("_sprite": {"image": "sprites/s.png", "ppu": 0})", "._sprite.ppu: expected pixels per unit above 0"},
        FieldCase{"NegativePixelsPerUnit", R"("_sprite": {"image": "sprites/s.png", "ppu": -32})", "._sprite.ppu: expected pixels per unit above 0"},
        FieldCase{"SpriteNameTooLong", R"("_sprite": "sprites/)" + kLongName + R"(.png")", "._sprite: sprite image"},
        FieldCase{"SoundNameTooLong", R"("_sound": "sounds/)" + kLongName + R"(.wav")", "._sound: sound"},
        FieldCase{"SpriteIsAFolder", R"("_sprite": "sprites")", "._sprite: sprite image \"sprites\" is not a file"},
        FieldCase{"SceneNotInTheBuildList", R"("_scene": {"_scenePath": "scenes/elsewhere.json"})",
                  "._scene._scenePath: the scene \"scenes/elsewhere.json\" is not in the build list"}),
    [](const ::testing::TestParamInfo<FieldCase>& p) { return std::string(p.param.name); });

TEST(ContentFaults, GoodValuesPassTheCheck) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    dir.Write("sprites/s.png", "not decoded by the check");
    // Values at the inner side of the same limits: the largest int, and -3.4e38, just within a
    // float's range of about -3.4028e38. The scene is given by its short name "a", which has to
    // match "scenes/a.json" in the build list.
    dir.Write("scenes/a.json", SceneWithGadget(R"("_id": 2147483647, "_speed": -3.4e38, "_offset": [1, 2, 3],
        "_sprite": {"image": "sprites/s.png", "rect": [0, 0, 16, 16], "ppu": 16},
        "_scene": {"_scenePath": "a"})"));
    EXPECT_EQ(CheckError(dir), "");
}

struct BuildCase {
    const char* name;
    const char* build;
    const char* mustMention;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class BadBuildFiles : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BadBuildFiles, AreContentErrorsWithTheField) {
    TempDir dir;
    dir.Write("build.json", GetParam().build);
    // A well-formed scene without objects, so the expected error can only come from build.json.
    dir.Write("scenes/a.json", R"({"objects": []})");
    std::string error = CheckError(dir);
    EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
}

// List positions count from zero, so the 7 in second place is reported as scenes[1]. 0 and -64 are
// readable numbers refused for their value, while 1e999 is too large for a double and fails on
// reading, which is why its message differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBuildFiles,
    ::testing::Values(
        BuildCase{"NonStringScene", R"({"scenes": ["scenes/a.json", 7]})", "build.json: scenes[1]: expected a scene path, got 7"},
        BuildCase{"ScenesNotAList", R"({"scenes": "scenes/a.json"})", "build.json: scenes: expected an array"},
        BuildCase{"ZeroPixelsPerUnit", R"({"scenes": ["scenes/a.json"], "pixelsPerUnit": 0})", "build.json: pixelsPerUnit: expected"},
        BuildCase{"NegativePixelsPerUnit", R"({"scenes": ["scenes/a.json"], "pixelsPerUnit": -64})", "build.json: pixelsPerUnit: expected"},
        BuildCase{"PixelsPerUnitBeyondDouble", R"({"scenes": ["scenes/a.json"], "pixelsPerUnit": 1e999})",
                  "build.json: pixelsPerUnit: cannot be read"}),
    [](const ::testing::TestParamInfo<BuildCase>& p) { return std::string(p.param.name); });

// The egg has the hen as a child and the hen is built from the egg, so the cycle runs through both
// ways of using a template. The self template is the shortest cycle. One check has to report both,
// along with the place in the scene that uses them, so it may not stop at the first error.
TEST(ContentFaults, TemplatesThatContainEachOtherAreReportedWithTheFiles) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    dir.Write("templates/egg.json", R"({"name": "Egg", "children": [{"template": "templates/hen.json"}]})");
    dir.Write("templates/hen.json", R"({"name": "Hen", "template": "templates/egg.json"})");
    dir.Write("templates/self.json", R"({"name": "Self", "template": "templates/self.json"})");
    dir.Write("scenes/a.json", R"({"objects": [{"template": "templates/egg.json"}, {"template": "templates/self.json"}]})");
    std::string error = CheckError(dir);
    EXPECT_NE(error.find("templates/egg.json -> templates/hen.json -> templates/egg.json"), std::string::npos) << error;
    EXPECT_NE(error.find("templates/self.json -> templates/self.json"), std::string::npos) << error;
    EXPECT_NE(error.find("used by scenes/a.json: objects[0]"), std::string::npos) << error;

    // Spawning one at run time is refused the same way.
    engine::Engine e(TestEngineOptions(dir.str()));
    // Enters the cycle from the hen, the other end from the scene's. The refusal must be an
    // exception the caller can catch, not endless recursion.
    EXPECT_THROW(e.Instantiate("templates/hen.json", {0, 0}), engine::ContentError);
    // A template used twice side by side is no cycle.
    dir.Write("templates/twice.json", R"({"name": "Two", "children": [{"template": "templates/leaf.json"},
                                                                     {"template": "templates/leaf.json"}]})");
    // Both files are written after the engine was made, so Instantiate has to find them in the
    // folder when asked. The leaf is opened twice, but never inside itself: only a template that
    // is still being expanded counts towards a cycle.
    dir.Write("templates/leaf.json", R"({"name": "Leaf"})");
    EXPECT_NO_THROW(e.Instantiate("templates/twice.json", {0, 0}));
}

// None of these paths contains "..", so looking at the text alone would accept them. The links
// have to be resolved before the path is compared with the content folder.
TEST(ContentFaults, SymbolicLinksLeadingOutOfTheContentFolderAreRefused) {
    TempDir outside;
    outside.Write("secret.png", "x");
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    dir.Write("sprites/inside.png", "x");
    std::filesystem::create_symlink(outside.path / "secret.png", dir.path / "sprites" / "out.png");
    // Here the file itself is no link, but a folder on the way to it is, so resolving just the
    // last part of the path would not be enough.
    std::filesystem::create_directory_symlink(outside.path, dir.path / "elsewhere");
    std::filesystem::create_symlink(dir.path / "sprites" / "inside.png", dir.path / "sprites" / "alias.png");

    dir.Write("scenes/a.json", SceneWithGadget(R"("_sprite": "sprites/out.png")"));
    EXPECT_NE(CheckError(dir).find("\"sprites/out.png\" is not a path inside the content folder"), std::string::npos);
    dir.Write("scenes/a.json", SceneWithGadget(R"("_sprite": "elsewhere/secret.png")"));
    EXPECT_NE(CheckError(dir).find("\"elsewhere/secret.png\" is not a path inside the content folder"), std::string::npos);
    // A link that stays inside is fine.
    dir.Write("scenes/a.json", SceneWithGadget(R"("_sprite": "sprites/alias.png")"));
    EXPECT_EQ(CheckError(dir), "");
}

// A label's text is its format: a placeholder that would overflow or that is not understood stops
// the game at the check, naming the label's text field, wherever the label sits.
struct LabelCase {
    const char* name;
    std::string objects;  // the scene's objects
    const char* mustMention;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class BadLabelFormats : public ::testing::TestWithParam<LabelCase> {};

// The template is written for each case and is itself faulty, so its error may appear beside the
// one a case is after. The expected texts therefore begin with the file name, which keeps one
// error from passing for another.
TEST_P(BadLabelFormats, AreContentErrorsWithFileAndField) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    dir.Write("templates/label.json", R"({"name": "L", "components": [{"type": "UIText", "text": "{0,-99999999999}"},
                                                                     {"type": "TextUI"}]})");
    // The objects are pasted between the brackets of the list, so a case gives them without
    // brackets of its own.
    dir.Write("scenes/a.json", R"({"objects": [)" + GetParam().objects + "]}");
    std::string error = CheckError(dir);
    EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
}

// The width 99999999999 does not fit a 32-bit int, with or without the minus sign. In
// ThroughAReference the TextUI sits on A but the text belongs to its child, and the error must
// name the child's field, where the text has to be mended. WinUI keeps a format in a field of its
// own, so that case needs neither a UIText nor a TextUI.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLabelFormats,
    ::testing::Values(
        LabelCase{"OnItsOwnObject",
                  R"({"name": "A", "components": [{"type": "UIText", "text": "{0,99999999999}"}, {"type": "TextUI"}]})",
                  "scenes/a.json: objects[0].components[0].text: the width in \"{0,99999999999}\""},
        LabelCase{"ThroughAReference",
                  R"({"name": "A", "components": [{"type": "TextUI", "_text": "@A/Words"}],
                      "children": [{"name": "Words", "components": [{"type": "UIText", "text": "Buy {name}"}]}]})",
                  "scenes/a.json: objects[0].children[0].components[0].text: \"{name}\" is not a placeholder"},
        LabelCase{"InATemplate", R"({"template": "templates/label.json"})",
                  "templates/label.json: root.components[0].text: the width in \"{0,-99999999999}\""},
        LabelCase{"SplitLinesOfTheWinScreen", R"({"name": "A", "components": [{"type": "WinUI", "_splitLineFormat": "{0,99999999999}"}]})",
                  "scenes/a.json: objects[0].components[0]._splitLineFormat: the width in"}),
    [](const ::testing::TestParamInfo<LabelCase>& p) { return std::string(p.param.name); });

// Object A has the very text that fails in OnItsOwnObject, only without the TextUI. B has one, and
// its width of 3 and its number format 00.000 are both accepted.
TEST(ContentFaults, AFormatOnlyAppliesToTextsThatServeAsOne) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    // Without a TextUI a label's text is shown as written, braces and all.
    dir.Write("scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "UIText", "text": "{0,99999999999}"}]},
        {"name": "B", "components": [{"type": "UIText", "text": "Stage {0,3}   {1:00.000}"}, {"type": "TextUI"}]}]})");
    EXPECT_EQ(CheckError(dir), "");
}

}  // namespace
