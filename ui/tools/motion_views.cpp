/*
 * Moves scene objects a little each frame: bands of waves that drift sideways, a strip that
 * scrolls endlessly, a sprite shown frame by frame and a plain rotation. WaveAnimator clones wave
 * templates into its holder, stacks them downward and switches them on and off with itself; each
 * Wave then moves its own pieces and reuses those that leave on the right. The double strip works
 * in the same spirit with two equal copies that leapfrog each other. Authored values arrive
 * through the Fields tables, and the components are registered by name at the end.
 */
#include "ui/tools/motion_views.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/deferred_calls.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace ui::tools {

float MinMaxFloat::GetRandom() const { return foundation::PelloRandom::Range(min, max); }

engine::RectTransform& Wave::Root() const { return root.Get(); }

// Lays enough pieces side by side to cover the width, with two spare for the drift. For width
// 1000, a reference 300 wide and scale 0.5, a piece is 150 wide, 1000 / 150 = 6.67 rounds to 7,
// and 9 pieces are made. A width no larger than one piece gets MinViewsCount.
void Wave::Initialize(float width, float speed, float scale, glm::vec4 color) {
    _speed = speed;
    auto& reference = viewReference.Get();
    _views = {engine::Handle<engine::RectTransform>(&reference)};
    // Read before the loop resizes the reference: later copies are cloned from the resized one,
    // yet all take their size from this value, so the scale is applied once.
    glm::vec2 referenceSize = reference.SizeDelta();
    float pieceWidth = referenceSize.x * scale;
    int count = MinViewsCount;
    if (width > pieceWidth) count = static_cast<int>(std::nearbyint(width / pieceWidth)) + 2;
    auto& rootRect = Root();
    rootRect.SetSizeDelta({width, rootRect.SizeDelta().y});

    float x = 0;
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* piece = &reference;
        if (i > 0) {
            auto& copy = engine::CloneSceneObject(reference.Owner(), &rootRect.Owner());
            piece = &copy.RequireComponent<engine::RectTransform>();
            _views.emplace_back(piece);
        }
        if (auto* image = piece->GetComponent<engine::UiImage>()) image->color = color;
        piece->SetSizeDelta(referenceSize * scale);
        float pieceSize = piece->SizeDelta().x;
        // Positions are centres: with pieces 150 wide they stand at 75, 225, 375 and so on, edge
        // to edge.
        x += i == 0 ? pieceSize / 2 : pieceSize;
        piece->SetAnchoredPosition({x, piece->AnchoredPosition().y});
    }
}

void Wave::Activate() {
    _moving = true;
    _firstStep = true;
}

void Wave::Deactivate() { _moving = false; }

// Moves each piece whose left edge has passed the root's right edge to the left of the leftmost
// one. The leftmost is searched anew for every piece, so two that leave in the same frame queue up
// behind each other instead of landing on the same spot.
void Wave::Recycle() {
    float rootWidth = Root().SizeDelta().x;
    for (auto& handle : _views) {
        auto* piece = handle.TryGet();
        if (piece == nullptr) continue;
        glm::vec2 position = piece->AnchoredPosition();
        if (position.x - piece->SizeDelta().x / 2 <= rootWidth) continue;
        engine::RectTransform* leftMost = nullptr;
        for (auto& other : _views)
            if (auto* live = other.TryGet();
                live && (!leftMost || live->AnchoredPosition().x < leftMost->AnchoredPosition().x))
                leftMost = live;
        if (leftMost != piece)
            piece->SetAnchoredPosition({leftMost->AnchoredPosition().x - piece->SizeDelta().x, position.y});
    }
}

void Wave::Update(const engine::FrameTime& time) {
    if (!_moving) return;
    // The first step after Activate moves the pieces from where they stand before any of them is
    // recycled.
    if (!_firstStep) Recycle();
    _firstStep = false;
    // Toward a point one unit away by at most speed x time: never more than a unit a frame, and a
    // negative speed steps away from that point, so every wave drifts right.
    float direction = _speed >= 0 ? 1.0f : -1.0f;
    // Speed 40 over 0.02 s gives 0.8, a step of 0.8 to the right. Speed -40 gives -0.8 toward a
    // target on the left, and -1 / 1 x -0.8 is again +0.8. Speed 80 over 0.05 s gives 4, which is
    // cut to the target one unit away.
    float maxDelta = _speed * time.deltaTime;
    for (auto& handle : _views) {
        auto* piece = handle.TryGet();
        if (piece == nullptr) continue;
        glm::vec2 position = piece->AnchoredPosition();
        float target = position.x + direction;
        float distance = std::abs(target - position.x);
        if (maxDelta >= 0 && distance <= maxDelta)
            position.x = target;
        else
            position.x += (target - position.x) / distance * maxDelta;
        piece->SetAnchoredPosition(position);
    }
}

void WaveAnimator::OnEnabled() {
    Component::OnEnabled();
    if (!_currentWaves.empty()) {
        for (auto& wave : _currentWaves)
            if (auto* live = wave.TryGet()) live->Activate();
        return;
    }
    // The waves are built one frame later. The handle covers a component destroyed in between, and
    // the check for empty keeps a second call, queued by enabling twice in a frame, from building
    // a second set.
    engine::Handle<WaveAnimator> self(this);
    foundation::NextFrameCall::Add([self] {
        if (auto* live = self.TryGet(); live && live->_currentWaves.empty()) live->Initialize();
    });
}

void WaveAnimator::OnDisabled() {
    for (auto& wave : _currentWaves)
        if (auto* live = wave.TryGet()) live->Deactivate();
    Component::OnDisabled();
}

// Estimates how many waves fill the height, from the lowest template at the smallest scale plus
// the average offset. With 100 x 0.5 + 10 = 60 per wave and a height of 400, 6.67 is floored to 6.
// Without a live template, or with a step of zero or less, the count is 0.
int WaveAnimator::CalculateWavesCount() const {
    float smallest = std::numeric_limits<float>::max();
    for (const auto& wave : waves)
        if (auto* live = wave.TryGet()) smallest = std::min(smallest, live->Root().SizeDelta().y);
    if (smallest == std::numeric_limits<float>::max()) return 0;
    float step = smallest * scaleRange.Min() + vertialOffset.GetAverage();
    if (step <= 0) return 0;
    float height = predefinedHeight != 0 ? predefinedHeight : holder->SizeDelta().y;
    return static_cast<int>(std::floor(height / step));
}

void WaveAnimator::Initialize() {
    // When the object was switched off before the deferred call came, nothing is built, and the
    // next OnEnabled queues the call again.
    if (!Owner().ActiveInHierarchy() || waves.empty()) return;
    int count = CalculateWavesCount();
    auto& panel = holder.Get();
    float level = predefinedHeight != 0 ? predefinedHeight : panel.SizeDelta().y / 2;
    float width = predefinedWight != 0 ? predefinedWight : panel.SizeDelta().x;
    _colorIndex = 0;
    for (int i = 0; i < count; ++i) {
        auto& model = waves[static_cast<size_t>(foundation::PelloRandom::Range(static_cast<int32_t>(waves.size())))];
        if (!model.IsAlive()) continue;
        auto& made = engine::CloneSceneObject(model->Owner(), &panel.Owner());
        made.SetActive(true);
        auto& wave = made.RequireComponent<Wave>();
        glm::vec4 color = colorsSequence.empty() ? glm::vec4(1) : colorsSequence[_colorIndex];
        wave.Initialize(width, speedRange.GetRandom(), scaleRange.GetRandom(), color);
        auto& root = wave.Root();
        float height = root.SizeDelta().y;
        // The first wave is raised by half its height, and a positive offset pushes later ones
        // further down. From level 200 with roots 100 high, the first stands at 200 - 100 + 50 =
        // 150 and the next, with offset 10, at 150 - 100 - 10 = 40.
        float overlap = i == 0 ? -height / 2 : vertialOffset.GetRandom();
        root.SetAnchoredPosition({0, level - height - overlap});
        root.Owner().SetSiblingIndex(static_cast<size_t>(i));
        level = root.AnchoredPosition().y;
        if (!colorsSequence.empty()) _colorIndex = (_colorIndex + 1) % colorsSequence.size();
        _currentWaves.emplace_back(&wave);
        wave.Activate();
    }
}

void SpriteRendererFrameAnimation::ShowFrame(const FrameData& frame) {
    auto& renderer = spriteRenderer.Get();
    renderer.sprite = frame.Sprite;
    if (!frame.Sprite) renderer.picture = frame.picture;
}

engine::Task<> SpriteRendererFrameAnimation::PlayAnimationAsync(std::function<void()> completeCallback) {
    // Frames and renderer are copied because the component may be destroyed or its list changed
    // during the waits; nothing below touches a member. A renderer found dead before a frame ends
    // the run without the callback, while an empty list calls it straight away.
    auto frames = framesData;
    auto renderer = spriteRenderer;
    for (const auto& frame : frames) {
        if (!renderer.IsAlive()) co_return;
        renderer->sprite = frame.Sprite;
        if (!frame.Sprite) renderer->picture = frame.picture;
        co_await engine::Delay(frame.Duration);
    }
    if (completeCallback) completeCallback();
}

void SpriteRendererFrameAnimation::Reset() {
    if (!spriteRenderer.IsAlive()) return;
    if (framesData.empty()) throw std::logic_error("SpriteRendererFrameAnimation has no frames");
    ShowFrame(framesData.front());
}

engine::RectTransform* InfiniteGridDoubleStrip::StripB() const { return _stripB.TryGet(); }

namespace {
// Set while a strip is being copied: the copy of the component is made too, and must not copy again.
bool copyingStrip = false;
}  // namespace

void InfiniteGridDoubleStrip::OnCreated() {
    Component::OnCreated();
    if (copyingStrip) return;
    auto* strip = content.IsSet() ? content.TryGet() : GetComponent<engine::RectTransform>();
    if (strip == nullptr) return;
    _stripA = strip;
    // The height is measured only after a forced layout, since it sets both the copy's offset and
    // the wrap distance.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*strip);
    _stripHeight = strip->Rect().Size().y;
    copyingStrip = true;
    engine::SceneObject* made = nullptr;
    try {
        made = &engine::CloneSceneObject(strip->Owner(), strip->Owner().Parent());
    } catch (...) {
        // Left set after a failed copy, the flag would make every later strip return early and
        // never scroll.
        copyingStrip = false;
        throw;
    }
    copyingStrip = false;
    auto& copyObject = *made;
    copyObject.SetName(strip->Owner().Name() + "_copy");
    // The copy must not scroll a strip of its own.
    for (auto* own : copyObject.GetComponents<InfiniteGridDoubleStrip>()) own->Destroy();
    auto& copy = copyObject.RequireComponent<engine::RectTransform>();
    copy.SetAnchors(strip->AnchorMin(), strip->AnchorMax());
    copy.SetPivot(strip->Pivot());
    copy.SetSizeDelta(strip->SizeDelta());
    copy.GetTransform().SetLocalRotation(strip->GetTransform().LocalRotation());
    copy.GetTransform().SetLocalScale(glm::vec3(1));
    _stripB = &copy;
    strip->SetAnchoredPosition({0, 0});
    copy.SetAnchoredPosition({0, -_stripHeight});
    _sign = direction == StripDirection::BottomToTop ? 1.0f : -1.0f;
}

void InfiniteGridDoubleStrip::LateUpdate(const engine::FrameTime& time) {
    auto* a = _stripA.TryGet();
    auto* b = _stripB.TryGet();
    if (a == nullptr || b == nullptr) return;
    float step = (useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speedPxPerSec * _sign;
    // Both strips move before either is wrapped, so each wrap reads the other's position for this
    // frame.
    a->SetAnchoredPosition(a->AnchoredPosition() + glm::vec2(0, step));
    b->SetAnchoredPosition(b->AnchoredPosition() + glm::vec2(0, step));
    // Places a strip that has run a full height beyond the other one, measured from the other's
    // position so that the overshoot is kept and no gap opens. With height 500 moving up, strips
    // at 503 and 3 become -497 and 3. Moving down, the copy starts at -500 and wraps on the first
    // step: at -3 and -503 it goes to 497.
    auto wrap = [this](engine::RectTransform& strip, const engine::RectTransform& other) {
        float y = strip.AnchoredPosition().y;
        if (_sign > 0 && y >= _stripHeight)
            strip.SetAnchoredPosition({0, other.AnchoredPosition().y - _stripHeight});
        else if (_sign < 0 && y <= -_stripHeight)
            strip.SetAnchoredPosition({0, other.AnchoredPosition().y + _stripHeight});
    };
    wrap(*a, *b);
    wrap(*b, *a);
}

void Rotate::Update(const engine::FrameTime& time) {
    auto* item = itemToRotate.TryGet();
    if (item == nullptr) return;
    auto& transform = item->GetTransform();
    // Unscaled time keeps the item turning while game time is slowed or paused. The x and y angles
    // are written as zero, so a tilt set elsewhere does not last.
    transform.SetLocalEulerAngles({0, 0, transform.LocalEulerAngles().z + rotationSpeed * time.unscaledDeltaTime});
}

void MinMaxFloat::Fields(engine::FieldTable<MinMaxFloat>& t) {
    t.Add("min", &MinMaxFloat::min);
    t.Add("max", &MinMaxFloat::max);
}

void Wave::Fields(engine::FieldTable<Wave>& t) {
    t.Add("root", &Wave::root);
    t.Add("viewReference", &Wave::viewReference);
}

void WaveAnimator::Fields(engine::FieldTable<WaveAnimator>& t) {
    t.Add("holder", &WaveAnimator::holder);
    t.Add("predefinedHeight", &WaveAnimator::predefinedHeight);
    t.Add("predefinedWight", &WaveAnimator::predefinedWight);
    t.Add("speedRange", &WaveAnimator::speedRange);
    t.Add("scaleRange", &WaveAnimator::scaleRange);
    t.Add("vertialOffset", &WaveAnimator::vertialOffset);
    t.Add("colorsSequence", &WaveAnimator::colorsSequence);
    t.Add("waves", &WaveAnimator::waves);
}

// Sprite is not in the table, so a frame filled only from data relies on its picture, which
// ShowFrame uses when Sprite is empty.
void FrameData::Fields(engine::FieldTable<FrameData>& t) {
    t.Add("picture", &FrameData::picture);
    t.Add("Duration", &FrameData::Duration);
}

void SpriteRendererFrameAnimation::Fields(engine::FieldTable<SpriteRendererFrameAnimation>& t) {
    t.Add("framesData", &SpriteRendererFrameAnimation::framesData);
    t.Add("spriteRenderer", &SpriteRendererFrameAnimation::spriteRenderer);
}

void InfiniteGridDoubleStrip::Fields(engine::FieldTable<InfiniteGridDoubleStrip>& t) {
    t.Add("viewport", &InfiniteGridDoubleStrip::viewport);
    t.Add("content", &InfiniteGridDoubleStrip::content);
    t.Add("speedPxPerSec", &InfiniteGridDoubleStrip::speedPxPerSec);
    t.Add("direction", &InfiniteGridDoubleStrip::direction);
    t.Add("useUnscaledTime", &InfiniteGridDoubleStrip::useUnscaledTime);
}

void Rotate::Fields(engine::FieldTable<Rotate>& t) {
    t.Add("itemToRotate", &Rotate::itemToRotate);
    t.Add("rotationSpeed", &Rotate::rotationSpeed);
}

void RegisterMotionTypes(engine::TypeRegistry& registry) {
    registry.Add<Wave>("Wave");
    registry.Add<WaveAnimator>("WaveAnimator");
    registry.Add<SpriteRendererFrameAnimation>("SpriteRendererFrameAnimation");
    registry.Add<InfiniteGridDoubleStrip>("InfiniteGridDoubleStrip");
    registry.Add<Rotate>("Rotate");
}

}  // namespace ui::tools
