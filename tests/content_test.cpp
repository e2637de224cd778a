/*
 * Writes small content folders to a temporary directory and runs the engine on them, to pin down
 * how JSON becomes objects, components and references. Some tests load a scene and look at the
 * live objects; the others go through LoadError, which only runs the content check and hands back
 * its error text. Widget is the component both kinds fill, since its Reflect covers plain values,
 * lists and references. Files are written before the engine is asked to check or load them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "test_support.h"

namespace {

// The count and speed start at 1 and 2, not zero, so a test can tell a field that was left alone
// from one that was cleared.
struct Widget : engine::Component {
    int _count = 1;
    float _speed = 2;
    bool _on = false;
    std::string _label;
    engine::Vec3 _offset;
    engine::Color _tint;
    std::vector<int> _steps;
    // References are written as "@Name", or "@Name/Child" for an object further down, and resolve
    // to the component of the field's type on that object.
    engine::Ref<Widget> _partner;
    engine::Ref<engine::Transform> _marker;
    void Reflect(engine::FieldReader& r) override {
        r("_count", _count);
        r("_speed", _speed);
        r("_on", _on);
        r("_label", _label);
        r("_offset", _offset);
        r("_tint", _tint);
        r("_steps", _steps);
        r("_partner", _partner);
        r("_marker", _marker);
    }
};
REGISTER_COMPONENT(Widget);

class ContentTest : public ::testing::Test {
protected:
    TempDir dir_;
    // Overwrites the build list and scene but leaves other files in dir_ alone, so a test can
    // write a template first and have it checked too. The result is empty when the check finds
    // nothing wrong.
    std::string LoadError(const std::string& sceneText) {
        dir_.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
        dir_.Write("scenes/a.json", sceneText);
        engine::Engine e(TestEngineOptions(dir_.str()));
        try {
            e.ValidateContent();
        } catch (const engine::ContentError& err) {
            return err.what();
        }
        return {};
    }
};

TEST_F(ContentTest, FieldsAndReferencesAreFilledFromTheFile) {
    dir_.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    dir_.Write("scenes/a.json", R"({"objects": [
        {"name": "A", "position": [1, 2], "rotation": 90, "components": [{"type": "Widget",
            "_count": 3, "_speed": 4.5, "_on": true, "_label": "hi", "_offset": [1, 2, 3],
            "_tint": "#FF000080", "_steps": [1, 2, 3], "_partner": "@B", "_marker": "@B/Tip"}]},
        {"name": "B", "components": [{"type": "Widget"}], "children": [{"name": "Tip", "position": [0, 5]}]}]})");
    engine::Engine e(TestEngineOptions(dir_.str()));
    // The argument is the scene's position in the build list.
    e.LoadSceneNow(0);
    engine::Scene* scene = e.activeScene();
    ASSERT_EQ(scene->roots.size(), 2u);
    Widget* a = scene->roots[0]->GetComponent<Widget>();
    Widget* b = scene->roots[1]->GetComponent<Widget>();
    EXPECT_EQ(a->_count, 3);
    EXPECT_FLOAT_EQ(a->_speed, 4.5f);
    EXPECT_TRUE(a->_on);
    EXPECT_EQ(a->_label, "hi");
    EXPECT_EQ(a->_offset, engine::Vec3(1, 2, 3));
    // The last two hex digits of the colour are its alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(a->_tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->_steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->_partner.get(), b);
    // Has to stop the test when it fails, because the next line follows the reference.
    ASSERT_TRUE(a->_marker);
    EXPECT_FLOAT_EQ(a->_marker->position().y, 5);
    EXPECT_EQ(b->_count, 1);  // absent fields keep their defaults
    EXPECT_FLOAT_EQ(scene->roots[0]->transform().localRotation(), 90);
}

struct ErrorCase {
    const char* scene;
    const char* mustMention;
};
// Test names show the case, not its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << "mentions \"" << c.mustMention << "\""; }
// ContentTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ContentErrors : public ContentTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrors, NameTheFileAndThePathToTheField) {
    std::string error = LoadError(GetParam().scene);
    EXPECT_NE(error.find("scenes/a.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
}

// A misspelt key is an error rather than being ignored, and 2.5 is refused for an int rather than
// rounded. The last scene breaks off in the middle, so there is no field to name and only the file
// is mentioned.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        ErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Gizmo"}]}]})",
                  "objects[0].components[0].type: unknown component type \"Gizmo\""},
        ErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_cuont": 2}]}]})",
                  "objects[0].components[0]._cuont: unknown field"},
        ErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_count": "two"}]}]})",
                  "objects[0].components[0]._count: expected a 32-bit integer, got the string \"two\""},
        ErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_steps": [1, 2.5]}]}]})",
                  "objects[0].components[0]._steps[1]: expected a 32-bit integer"},
        ErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_partner": "@Nobody"}]}]})",
                  "_partner: refers to @Nobody"},
        ErrorCase{R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
                  "objects[0].children[0].colour: unknown field"},
        ErrorCase{R"({"objects": [{"name": "A", "layer": "Ceiling"}]})", "objects[0].layer: no layer named"},
        ErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "sprites/missing.png"}]}]})",
                  "objects[0].components[0].sprite: sprite image \"sprites/missing.png\" not found"},
        ErrorCase{R"({"objects": [{"name": "A"}, )", "not valid JSON"}));

// The message must be about the path, not about a missing file, so the answer does not depend on
// what exists outside the folder.
TEST_F(ContentTest, PathsMayNotLeaveTheContentFolder) {
    std::string error = LoadError(
        R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "../../etc/passwd"}]}]})");
    EXPECT_NE(error.find("not a path inside the content folder"), std::string::npos) << error;
}

TEST_F(ContentTest, TemplatesInstantiateFreshCopiesWithOverrides) {
    dir_.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    dir_.Write("templates/w.json", R"({"name": "W", "components": [{"type": "Widget", "_count": 5}],
                                       "children": [{"name": "Tip"}]})");
    // The scene's Widget is laid over the template's by type: _speed becomes 9 while _count stays
    // 5. Were it added as a second Widget, the first one found would still have a speed of 2.
    dir_.Write("scenes/a.json", R"({"objects": [{"template": "templates/w.json", "name": "W2", "position": [3, 0],
                                    "components": [{"type": "Widget", "_speed": 9}]}]})");
    engine::Engine e(TestEngineOptions(dir_.str()));
    e.ValidateContent();
    e.LoadSceneNow(0);
    engine::GameObject* placed = e.activeScene()->roots[0];
    EXPECT_EQ(placed->name, "W2");
    EXPECT_EQ(placed->GetComponent<Widget>()->_count, 5);
    EXPECT_FLOAT_EQ(placed->GetComponent<Widget>()->_speed, 9);
    engine::GameObject* spawned = e.Instantiate("templates/w.json", {7, 1});
    EXPECT_FLOAT_EQ(spawned->transform().position().x, 7);
    // The default again, not 9: what the scene overrides on its own copy must not reach the
    // template or later copies.
    EXPECT_EQ(spawned->GetComponent<Widget>()->_speed, 2);
    EXPECT_NE(spawned->transform().Find("Tip"), nullptr);
}

// The scene merely has the template's path in a comment and places no copy, yet the fault must be
// found. In a template the path to a field starts at "root" instead of "objects[0]".
TEST_F(ContentTest, ABrokenTemplateIsFoundByTheCheckBeforeAnythingRuns) {
    dir_.Write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "Widget", "_on": 1}]})");
    std::string error = LoadError(R"({"objects": [{"name": "Spawner", "comment": "templates/bad.json"}]})");
    EXPECT_NE(error.find("templates/bad.json: root.components[0]._on: expected true or false"), std::string::npos)
        << error;
}

}  // namespace
