#pragma once
// A hint in the world. It fades in when the run starts or when the player walks into its area,
// and fades out for good once the player has done what it teaches: left the area, touched its
// completion trigger, or ended the stage. A hint that names a control is written with "{0}",
// "{1}", ... and `_controls` lists the bindings, so it always shows the keys as bound now.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "ui/CanvasScaleWatch.h"

class TextUI;
namespace engine { class UICanvas; }

class TutorialTrigger : public engine::Component {
public:
    engine::Ref<TextUI> _text;
    float _showDelay = 0;
    bool _showOnGameState = false;
    bool _showOnEntry = true;
    bool _completeOnExit = true;
    bool _shown = false;
    bool _completed = false;
    // Settings-table names of the bindings the text names, in placeholder order ("SwordRight").
    std::vector<std::string> _controls;
    // Canvas pixels kept free at the box's sides: the box widens to hold its words with this to
    // spare, so a long key name after a rebinding never runs past it.
    float _margin = 24;

    // Every live hint, for the state report.
    static inline std::vector<TutorialTrigger*> s_all;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnGameStart();
    void Show();
    void Complete();

    // The hint's text while it can be seen (fading in, up, or fading out), else "".
    std::string VisibleText() const;

private:
    std::vector<int> _shownKeys;
    float _authoredWidth = 0;
    float _warmScale = 0;
    engine::Ref<engine::UICanvas> _canvas;  // the label's, found once
    CanvasScaleWatch _scaleWatch;
    void FillControls();
    void FitWords();
    void KeepWarm();
    engine::UICanvas* Canvas();  // the label's
};
