#pragma once
// The HUD's split: when a segment of the run ends, its time and its difference to the same
// segment of the best run show for a moment, the difference green when faster and red when
// slower. The label's authored text is the format: {0} the segment's number, {1} its time,
// {2} the coloured difference (empty when there is no best run to compare with).
#include "platform/core/object.h"

class TextUI;

class SplitHUD : public engine::Component {
public:
    engine::Ref<TextUI> _splitText;  // on a child object, since a faded label deactivates its own
    float _showTime = 3.5f;          // seconds of game time the split stays
    float _fadeTime = 0.5f;

    void Reflect(engine::FieldReader& r) override;
    void OnUpdate() override;

    // Shows segment `index` (from 0) of the current run.
    void ShowSplit(int index);

private:
    int _shown = 0;       // segments of the run already shown
    float _timer = 0;     // left of the current split's moment
};
