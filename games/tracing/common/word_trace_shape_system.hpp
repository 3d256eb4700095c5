#pragma once
// A short word traced letter by letter: every letter shows from the start in a colour of its own,
// a bar counts the strokes of the whole word, and for every stroke of a finished letter a star
// flies from the letter into the bar. A finished letter pulses while the game names it, then
// bursts; the whole word pulses, shrinks and moves aside at the end. The game moves on to the next
// letter by CompleteShapeAsync once it has named the finished one.

#include "engine/ui/slider.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/tracing/common/word_shape_system.hpp"

#include <optional>
#include <vector>

namespace games::tracing {

class WordTraceShapeSystem final : public WordShapeSystem {
public:
    static constexpr float LetterPulseScale = 1.2f;
    static constexpr float StarGrowTime = 0.3f;
    static constexpr float StarStagger = 0.2f;  // seconds between the stars of one letter
    static constexpr float BarMoveTime = 1.0f;

    static void Fields(engine::FieldTable<WordTraceShapeSystem>& t);
    WordTraceShapeSystem() : WordShapeSystem(LetterPulseScale) {}

    void Initialize(engine::Ref<TracingTouchController> touchController, engine::Handle<PlayerSystem> playerSystem,
                    engine::Handle<GameHints> hints, engine::EnumKey visualizePathAudioKey, bool isLoopAudio);
    using WordShapeSystem::Initialize;
    // Every letter shown in the next colour of the palette, the first one current, the bar at zero
    // of the word's strokes.
    void CreateShapes(const std::vector<PositionedShapeData>& shapes, engine::Ref<engine::Sprite> fill) override;
    void SetPath() override;

    // The finished letter pulses for `time` seconds (its name's length), bursts, and sends one star
    // a stroke into the bar; then the next letter is current, or ShapesCompleted is raised.
    engine::Task<> CompleteShapeAsync(float time);
    void IncreaseProgress();
    // An idle star, or a new one.
    engine::SceneObject& GetStar();
    // The word pulses, shrinks to the end size and moves to the end point (1.4 s).
    engine::Task<> EndWordAsync();

    // The bar slides in, the guide flies to the current stroke and its dots show.
    engine::Task<> ShowPlayerAsync();
    // The guide flies away and the bar slides out.
    engine::Task<> PlayerOutAsync();
    // The guide traces the current stroke beside the help hand, and the stroke counts.
    engine::Task<> ShowTutorialAsync() override;

    const std::vector<glm::vec4>& ShapeColors() const noexcept { return _currentShapeColors; }
    float Progress() const;

    std::vector<glm::vec4> _colors;
    engine::Handle<engine::Slider> _progressBar;
    glm::vec2 _progressBarOffScreenPosition{0, 200};
    engine::Handle<engine::SceneObject> _starPrefab;
    engine::Handle<engine::SceneObject> _starsHolder;
    float _starSpeed = 12;
    engine::Handle<engine::SceneObject> _endWordPoint;
    float _endWordSize = 0.5f;

protected:
    void OnDestroyed() override;

private:
    engine::RectTransform* BarRect() const;
    glm::vec3 BarWorldPosition() const;

    std::vector<engine::Handle<engine::SceneObject>> _usedStars;
    std::vector<glm::vec4> _currentShapeColors;
    std::optional<foundation::RandomList<glm::vec4>> _randomColors;
    glm::vec2 _progressBarOriginalPosition{0};
    engine::Ref<engine::Sequence> _starsSequence;
};

}  // namespace games::tracing
