// Laying out text whose glyphs are all drawn already: what a label costs each time its words
// change (a clock every frame, a speech bubble per line) and what warming a new label costs once
// another label has drawn the same glyphs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_options.h"
#include "platform/app/engine.h"
#include "platform/render/render.h"
#include "platform/ui/text.h"

namespace {

struct Label {
    engine::Engine engine{BenchOptions()};
    engine::UIText* text = nullptr;
    Label() {
        text = engine.CreateObject("label")->AddComponent<engine::UIText>();
        text->fontSize = 32;
        text->bold = true;
        // Every glyph a later layout meets is in the atlas, as it is for every label but the first.
        text->WarmLayout(engine.renderer(), 0.65f, 900);
    }
};

// A speech bubble's line, wrapped, and laid out afresh as a new line comes.
void BM_LayOutALineWithKnownGlyphs(benchmark::State& state) {
    Label label;
    label.text->wrap = true;
    const std::string lines[2] = {"The dragon sleeps beyond the bridge. Mind the <color=#FF8000>fire</color>, it burns.",
                                  "Come back with a longer blade and we will talk again, little knight."};
    size_t n = 0;
    for (auto _ : state) {
        label.text->text = lines[n++ % 2];
        benchmark::DoNotOptimize(label.text->LayOut(label.engine.renderer(), 0.65f, 900));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines[0].size()));
}
BENCHMARK(BM_LayOutALineWithKnownGlyphs);

// A new hint or bubble warms its label as it comes into play; the glyphs are there already.
void BM_WarmANewLabelWhoseGlyphsAreDrawn(benchmark::State& state) {
    Label label;
    for (auto _ : state) {
        state.PauseTiming();
        engine::UIText* fresh = label.engine.CreateObject("hint")->AddComponent<engine::UIText>();
        fresh->fontSize = label.text->fontSize;
        fresh->bold = true;
        state.ResumeTiming();
        fresh->WarmLayout(label.engine.renderer(), 0.65f, 900);
    }
}
BENCHMARK(BM_WarmANewLabelWhoseGlyphsAreDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
