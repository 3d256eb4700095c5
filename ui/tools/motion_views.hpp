#pragma once
// Decorative motion for screens and game scenes: panels of stacked coloured waves drifting sideways
// without end, short frame-by-frame sprite animations, a tall strip that scrolls for ever by
// leap-frogging a copy of itself, and a steady spin. All run on the main thread, driven by frames.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace ui::tools {

struct MinMaxFloat {
    static void Fields(engine::FieldTable<MinMaxFloat>& t);
    MinMaxFloat() = default;
    MinMaxFloat(float min, float max) : min(min), max(max) {}
    float min = 0;
    float max = 0;
    float Min() const noexcept { return min; }
    float Max() const noexcept { return max; }
    float GetAverage() const noexcept { return (min + max) / 2; }
    float GetRandom() const;
};

// One wave: a row of repeated pieces under its root, anchored at the root's left edge with their
// pivot at their centre, each with an image. Moving, the pieces drift right and a piece past the
// right edge comes back just left of the left-most one.
class Wave final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Wave>& t);
    static constexpr int MinViewsCount = 2;

    engine::Handle<engine::RectTransform> root;
    engine::Handle<engine::RectTransform> viewReference;  // the first piece and the model of the others

    engine::RectTransform& Root() const;
    // Makes enough pieces, of the reference's size times `scale` and tinted `color`, to stand edge to
    // edge over `width` with two to spare, and gives the root that width.
    void Initialize(float width, float speed, float scale, glm::vec4 color);
    void Activate();
    void Deactivate();
    bool IsMoving() const noexcept { return _moving; }
    const std::vector<engine::Handle<engine::RectTransform>>& Views() const noexcept { return _views; }

protected:
    void Update(const engine::FrameTime& time) override;

private:
    void Recycle();
    std::vector<engine::Handle<engine::RectTransform>> _views;
    float _speed = 0;
    bool _moving = false;
    bool _firstStep = true;
};

// Fills its holder with waves made from random templates, the first at the top, each following one
// hanging below the one before and overlapping it; made once, a frame after first being shown.
class WaveAnimator final : public engine::Component {
public:
    static void Fields(engine::FieldTable<WaveAnimator>& t);
    engine::Handle<engine::RectTransform> holder;
    float predefinedHeight = 0;  // 0: the holder's height
    float predefinedWight = 0;   // the width of each wave; 0: the holder's width
    MinMaxFloat speedRange;
    MinMaxFloat scaleRange{1, 1};
    MinMaxFloat vertialOffset;
    std::vector<glm::vec4> colorsSequence;
    std::vector<engine::Handle<Wave>> waves;  // templates

    // Makes the waves and starts them, while the object is active in the hierarchy.
    void Initialize();
    int CalculateWavesCount() const;
    const std::vector<engine::Handle<Wave>>& CurrentWaves() const noexcept { return _currentWaves; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<engine::Handle<Wave>> _currentWaves;
    size_t _colorIndex = 0;
};

struct FrameData {
    static void Fields(engine::FieldTable<FrameData>& t);
    engine::Ref<engine::Sprite> Sprite;  // given from code; else `picture` is shown
    std::string picture;
    float Duration = 0.1f;  // seconds
};

class SpriteRendererFrameAnimation final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpriteRendererFrameAnimation>& t);
    std::vector<FrameData> framesData;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    // Shows each frame for its duration (scaled time), then calls `completeCallback`; ends at once,
    // without the call, when the renderer is gone.
    engine::Task<> PlayAnimationAsync(std::function<void()> completeCallback = {});
    // Shows the first frame. Throws std::logic_error when there is none.
    void Reset();

private:
    void ShowFrame(const FrameData& frame);
};

PELLO_ENUM(StripDirection, int, TopToBottom, BottomToTop)

// Scrolls its strip (its own rectangle when none is given) and a copy of it vertically for ever.
class InfiniteGridDoubleStrip final : public engine::Component {
public:
    static void Fields(engine::FieldTable<InfiniteGridDoubleStrip>& t);
    engine::Handle<engine::RectTransform> viewport;  // authored; not used
    engine::Handle<engine::RectTransform> content;
    float speedPxPerSec = 220;
    StripDirection direction = StripDirection::TopToBottom;
    bool useUnscaledTime = true;

    engine::RectTransform* StripB() const;

protected:
    void OnCreated() override;
    void LateUpdate(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::RectTransform> _stripA;
    engine::Handle<engine::RectTransform> _stripB;
    float _stripHeight = 0;
    float _sign = -1;
};

// Spins an object about the view axis by real time, so also while the game is paused.
class Rotate final : public engine::Component {
public:
    static void Fields(engine::FieldTable<Rotate>& t);
    engine::Handle<engine::SceneObject> itemToRotate;
    float rotationSpeed = 40;  // degrees a second

protected:
    void Update(const engine::FrameTime& time) override;
};

void RegisterMotionTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
