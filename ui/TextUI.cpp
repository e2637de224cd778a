#include "ui/TextUI.h"

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/ui/text.h"
#include "ui/WidgetFade.h"

REGISTER_COMPONENT(TextUI);

void TextUI::Reflect(engine::FieldReader& r) {
    r("_text", _text);
    r("_visibleOnAwake", _visibleOnAwake);
    // The format is the label's text, read by the label itself and reached through a reference
    // that resolves only once the whole file is built: it is checked then.
    engine::LoadContext& ctx = r.context();
    std::string where = r.path();
    ctx.afterBuild.push_back([this, &ctx, where] {
        engine::UIText* label = _text ? _text.get() : gameObject().GetComponent<engine::UIText>();
        if (!label) return;
        std::string problem = FormatProblem(label->text);
        if (problem.empty()) return;
        auto reflected = ctx.componentPaths.find(label);
        ctx.Error(reflected != ctx.componentPaths.end() ? reflected->second + ".text" : where + "._text", problem);
    });
}

// The label is looked up on first use as well as on creation: SetText may reach a widget whose
// object has never been active, and so never created.
engine::UIText* TextUI::Label() {
    if (!_text) _text.Reset(gameObject().GetComponent<engine::UIText>());
    return _text.get();
}

void TextUI::OnCreate() {
    Label();
    gameObject().SetActive(_visibleOnAwake);
    SetAlpha(_visibleOnAwake ? 1.0f : 0.0f);
    Init();
}

void TextUI::Init() {
    if (_initialized) return;
    _initialized = true;
    if (engine::UIText* label = Label()) _formatting = label->text;
}

void TextUI::SetText(std::span<const FormatArg> values) {
    Init();
    engine::UIText* label = Label();
    if (!label) return;
    // The values may be views of the label's own text, so the new one is written beside it.
    FormatTextInto(_spare, _formatting, values);
    std::swap(label->text, _spare);
}

void TextUI::SetTextOverride(const std::string& txt) {
    if (engine::UIText* label = Label()) label->SetText(txt);
}

void TextUI::SetAlpha(float t) {
    if (engine::UIText* label = Label()) label->SetAlpha(t);
}

void TextUI::SetTextColor(engine::Color c, bool replaceAlpha) {
    engine::UIText* label = Label();
    if (!label) return;
    if (!replaceAlpha) c.a = label->alpha();
    label->color = c;
}

std::string TextUI::text() const { return _text ? _text->text : std::string(); }

float TextUI::alpha() const { return _text ? _text->alpha() : 0.0f; }

void TextUI::FadeOut(float time, float delay, std::function<void()> onComplete) {
    FadeWidgetOut(gameObject(), AlphaOf(this), time, delay, std::move(onComplete));
}

void TextUI::FadeIn(float time, float delay, std::function<void()> onComplete) {
    FadeWidgetIn(gameObject(), AlphaOf(this), time, delay, std::move(onComplete));
}

void TextUI::Flicker(float duration, std::function<void()> onComplete) {
    engine::StartRoutine(this, HandleFlickering(duration, std::move(onComplete)));
}

engine::Routine TextUI::HandleFlickering(float duration, std::function<void()> onComplete) {
    float t = 0;
    while (t < duration) {
        t += engine::DeltaTime();
        SetAlpha(engine::Current().random.Value() > 0.5f ? 1.0f : 0.0f);
        co_await engine::WaitEndOfFrame{};
    }
    SetAlpha(1);
    if (onComplete) onComplete();
}
