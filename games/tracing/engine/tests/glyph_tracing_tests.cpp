// Every glyph of the stroke file, traced through the real touch path: a finger that wobbles as a
// child's does, strays to either side, stalls and slips back a little finishes each stroke; a
// scribble over the glyph or a stroke drawn from its end does not.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "games/elements/paths/linear_paths.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"
#include "games/tracing/engine/tests/tracing_test_world.hpp"

#include <fmt/format.h>

#include <cmath>
#include <random>

namespace games::tracing::testing {
namespace {

class GlyphTracingTest : public TracingTestWorld {
protected:
    void SetUp() override {
        TracingTestWorld::SetUp();
        glyphs = StrokeGlyphs::Load(*engine::ContentPack::Open(PELLO_CONTENT_DIR));
        auto& holder = scene->CreateObject("Shapes");
        controller = engine::New<TracingTouchController>(engine::Handle<GameHints>(), input);
        controller->SetEnabled(true);
        system = &scene->CreateObject("System").AddComponent<SingleShapeSystem>();
        system->ShapeHolder = &holder;
        system->_playerPointer = &MakePointer("Pointer", PointerRadius);
        system->Initialize(controller, {});
        system->ShapeCompleted().Add([this] { completed = true; });
    }

    // A point `along` world units down the samples, and the direction there.
    static std::pair<glm::vec2, glm::vec2> Along(const std::vector<glm::vec2>& samples, float along) {
        for (size_t i = 1; i < samples.size(); ++i) {
            float length = glm::distance(samples[i - 1], samples[i]);
            if (along <= length && length > 0)
                return {glm::mix(samples[i - 1], samples[i], along / length), (samples[i] - samples[i - 1]) / length};
            along -= length;
        }
        auto n = samples.size();
        glm::vec2 direction = n > 1 ? glm::normalize(samples[n - 1] - samples[n - 2]) : glm::vec2(1, 0);
        return {samples.back(), direction};
    }

    // A child's finger along the current stroke: a sway across it, jitter, and now and then a
    // small slip back. When the guide runs off from under the finger, the child puts the finger back
    // on it, twice at the most; a dot is tapped. Returns whether the stroke was taken from the finger.
    bool WobblyStroke(std::mt19937& random) {
        auto* path = system->CurrentPath();
        auto samples = path->PathPoints;
        std::vector<float> lengths{0};
        for (size_t i = 1; i < samples.size(); ++i)
            lengths.push_back(lengths.back() + glm::distance(samples[i - 1], samples[i]));
        int stroke = system->CurrentPathIndex();
        auto done = [&] { return completed || system->CurrentPathIndex() != stroke; };
        std::uniform_real_distribution<float> jitter(-0.03f, 0.03f);
        float along = 0, length = lengths.back();
        int grabs = 0;
        Down(path->StartPoint() + glm::vec2(jitter(random), jitter(random)));
        if (dynamic_cast<paths::SingleTapPath*>(path)) {
            Up(path->StartPoint());
            return done();
        }
        for (int step = 0; along < length + 0.2f && step < 2000 && !done(); ++step) {
            if (!controller->IsHolding()) {
                if (++grabs > 2) break;
                Up(glm::vec2(0));
                auto index = std::min(static_cast<size_t>(path->CurrentDistance * paths::Path::PathDistanceSamples),
                                      samples.size() - 1);
                along = lengths[index];
                Down(glm::vec2(system->PlayerPointer()->GetTransform().Position()));
            }
            along += step % 23 == 22 ? -0.06f : 0.035f;
            auto [at, direction] = Along(samples, std::max(along, 0.0f));
            glm::vec2 across(-direction.y, direction.x);
            float sway = 0.08f * std::sin(along * 9.0f);
            Hold(at + across * sway + glm::vec2(jitter(random), jitter(random)));
        }
        Up(glm::vec2(0));
        return done();
    }

    void Start(const StrokeGlyph& glyph) {
        system->Complete();
        completed = false;
        shape = std::make_unique<GlyphShape>(glyph, GlyphLook{.Height = 3.2f, .MaxPathDelta = 0.2f});
        system->CreateShape(*shape, {});
        // The game shows its pointer once the shape is in.
        system->PlayerPointer()->Owner().SetActive(true);
    }

    static constexpr float PointerRadius = 0.45f;
    std::shared_ptr<const StrokeGlyphs> glyphs;
    engine::Ref<TracingTouchController> controller;
    engine::Handle<SingleShapeSystem> system;
    std::unique_ptr<GlyphShape> shape;
    bool completed = false;
};

constexpr const char* Sets[] = {"digits", "latin", "ru", "uk", "shapes"};

TEST_F(GlyphTracingTest, AWobblyChildsFingerFinishesEveryGlyph) {
    std::mt19937 random(12);
    std::vector<std::string> unfinished;
    size_t traced = 0, all = 0;
    for (const char* set : Sets)
        for (const auto& character : glyphs->Characters(set)) {
            ++all;
            const auto& glyph = *glyphs->Find(set, character);
            Start(glyph);
            for (size_t stroke = 0; stroke < glyph.Strokes.size(); ++stroke)
                if (!WobblyStroke(random)) {
                    unfinished.push_back(fmt::format("{} {} stroke {}", set, character, stroke + 1));
                    break;
                }
            if (completed) ++traced;
        }
    EXPECT_EQ(unfinished, std::vector<std::string>{});
    EXPECT_EQ(traced, all);
    EXPECT_GT(all, 190u);  // digits, both cases of three alphabets
}

TEST_F(GlyphTracingTest, AScribbleOrAStrokeFromItsEndFinishesNoGlyph) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anywhere(-1.6f, 1.6f);
    std::vector<std::string> finished;
    for (const char* set : Sets)
        for (const auto& character : glyphs->Characters(set)) {
            Start(*glyphs->Find(set, character));
            auto* path = system->CurrentPath();
            // Scribbling from the pointer across the glyph's box.
            Down(path->StartPoint());
            for (int i = 0; i < 60; ++i) Hold({anywhere(random) * 0.6f, anywhere(random)});
            Up({0, 0});
            // The stroke drawn backwards, from its end to its start.
            auto samples = path->PathPoints;
            Down(samples.back());
            for (auto it = samples.rbegin(); it != samples.rend(); it += 10) {
                Hold(*it);
                if (samples.rend() - it <= 10) break;
            }
            Up(samples.front());
            if (system->CurrentPathIndex() != 0 || completed) finished.push_back(fmt::format("{} {}", set, character));
        }
    EXPECT_EQ(finished, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::tracing::testing
