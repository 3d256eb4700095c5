/*
 * Traces a word whose letters are all visible and coloured, and counts its strokes on a bar.
 * Initialize must precede CreateShapes, which draws colours from the picker made there and sizes
 * the bar by the strokes of the made letters. ShowPlayerAsync then brings in the bar and the
 * guide. For each finished letter CompleteShapeAsync runs the burst, sends stars that raise the
 * bar as they land, and only then advances; EndWordAsync and PlayerOutAsync animate the word and
 * the guide away.
 */
#include "games/tracing/common/word_trace_shape_system.hpp"

#include "engine/scene_loading/scene_document.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

namespace games::tracing {
namespace {

constexpr float WordPulseScale = 1.15f;
constexpr float WordPulseTime = 0.4f;
constexpr float WordMoveTime = 1.0f;
// Share of white mixed into the letter's colour: a channel at 0.2 becomes 0.2 * 0.55 + 0.45 =
// 0.56, and one at 1 stays 1.
constexpr float UntracedWhite = 0.45f;  // the untraced letter, paler
constexpr float UntracedAlpha = 0.7f;

}  // namespace

// The entries not marked Required either have a default value in the header or, like the base
// class's camera, are tested before use.
void WordTraceShapeSystem::Fields(engine::FieldTable<WordTraceShapeSystem>& t) {
    t.Inherit<WordShapeSystem>();
    t.Add("colors", &WordTraceShapeSystem::_colors).Required();
    t.Add("progressBar", &WordTraceShapeSystem::_progressBar).Required();
    t.Add("progressBarOffScreenPosition", &WordTraceShapeSystem::_progressBarOffScreenPosition);
    t.Add("starPrefab", &WordTraceShapeSystem::_starPrefab).Required();
    t.Add("starsHolder", &WordTraceShapeSystem::_starsHolder).Required();
    t.Add("starSpeed", &WordTraceShapeSystem::_starSpeed);
    t.Add("endWordPoint", &WordTraceShapeSystem::_endWordPoint).Required();
    t.Add("endWordSize", &WordTraceShapeSystem::_endWordSize);
}

void WordTraceShapeSystem::Initialize(engine::Ref<TracingTouchController> touchController,
                                      engine::Handle<PlayerSystem> playerSystem, engine::Handle<GameHints> hints,
                                      engine::EnumKey visualizePathAudioKey, bool isLoopAudio) {
    WordShapeSystem::Initialize(std::move(touchController), std::move(playerSystem), std::move(hints),
                                visualizePathAudioKey, isLoopAudio);
    // CreateShapes takes a colour for every letter, so an empty palette is refused here, before
    // the picker is built.
    if (_colors.empty()) throw std::runtime_error("The word's letters need a palette of colours");
    _randomColors.emplace(_colors);
    if (auto* bar = BarRect()) {
        // The authored place has to be read before the bar is moved out, as ShowPlayerAsync slides
        // back to it. A second call while the bar is out would store the off-screen place instead.
        _progressBarOriginalPosition = bar->AnchoredPosition();
        bar->SetAnchoredPosition(_progressBarOffScreenPosition);
    }
}

engine::RectTransform* WordTraceShapeSystem::BarRect() const {
    auto* bar = _progressBar.TryGet();
    return bar ? bar->Owner().GetComponent<engine::RectTransform>() : nullptr;
}

glm::vec3 WordTraceShapeSystem::BarWorldPosition() const {
    // The bar lies on a screen canvas, whose world units are screen pixels.
    auto* bar = _progressBar.TryGet();
    auto* camera = _camera.TryGet();
    glm::ivec2 screen = ScreenPixels();
    // Without a bar, a camera or a known screen size the result is the world origin, and the stars
    // fly there. Otherwise z is set to 0.
    if (!bar || !camera || screen == glm::ivec2(0)) return glm::vec3(0);
    glm::vec3 world = camera->ScreenToWorld(glm::vec2(bar->GetTransform().Position()), screen);
    return {world.x, world.y, 0};
}

float WordTraceShapeSystem::Progress() const { return _progressBar ? _progressBar->Value() : 0.0f; }
void WordTraceShapeSystem::CreateShapes(const std::vector<PositionedShapeData>& shapes,
                                        engine::Ref<engine::Sprite> fill) {
    // Holds the colours of this word only, in letter order; a letter whose view is gone adds no
    // entry.
    _currentShapeColors.clear();
    // Counted on the made letters: a template knows its strokes only once made.
    int strokes = 0;
    TakeGuide();
    MultipleShapeSystem::CreateShapes(shapes, std::move(fill));
    for (size_t i = 0; i < _shapes.size(); ++i) {
        auto* view = _shapes[i].TryGet();
        if (!view) continue;
        // A sorting group of its own, so that its reveal shows only its own fill.
        view->SetDrawingOrder(static_cast<int>(i));
        strokes += static_cast<int>(view->PathsData.size());
        glm::vec4 colour = _randomColors->Get();
        _currentShapeColors.push_back(colour);
        view->SetColor(colour);
        // The untraced letter shows its colour too.
        if (auto* container = view->_viewContainer.TryGet())
            if (auto* track = container->GetComponent<engine::SpriteRenderer>())
                track->style.tint = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1), UntracedWhite), UntracedAlpha);
        view->Owner().SetActive(true);
    }
    if (auto* bar = _progressBar.TryGet()) {
        bar->SetWholeNumbers(true);
        // Letters of 2, 1 and 3 strokes give a range of 0 to 6. The lower limit of 1 keeps the
        // range from being empty when the word has no strokes.
        bar->SetRange(0, static_cast<float>(std::max(strokes, 1)));
        bar->SetValue(0, false);
    }
}

void WordTraceShapeSystem::SetPath() {
    // The base class picks the stroke first, so that the dots below are laid on the new one; when
    // no stroke is left they are cleared.
    MultipleShapeSystem::SetPath();
    if (const auto* data = CurrentPathData())
        _wayVisualization->SetPath(engine::Handle<paths::Path>(&data->Path->Path()), 1);
    else
        _wayVisualization->ResetVisualizePath();
}

void WordTraceShapeSystem::IncreaseProgress() {
    if (auto* bar = _progressBar.TryGet()) bar->SetValue(bar->Value() + 1, false);
}

// A star counts as idle while its object is inactive, so the caller must activate it before asking
// for another, or it gets the same one again. Letters of 3 and then 2 strokes need three clones in
// all, since the landed ones are reused.
engine::SceneObject& WordTraceShapeSystem::GetStar() {
    for (auto& star : _usedStars)
        if (auto* idle = star.TryGet(); idle && !idle->ActiveSelf()) return *idle;
    auto& star = engine::CloneSceneObject(*_starPrefab, _starsHolder.TryGet());
    star.SetActive(false);
    _usedStars.emplace_back(&star);
    return star;
}

// Each await may outlive the system, so self is tested before members are touched again.
engine::Task<> WordTraceShapeSystem::CompleteShapeAsync(float time) {
    engine::Handle<WordTraceShapeSystem> self(this);
    co_await BurstLetterAsync(time);
    if (!self) co_return;

    // The finished letter is still current here, because OnShapeCompleted only reported it; the
    // index moves on further down.
    auto* letter = CurrentShape();
    glm::vec3 at = letter ? letter->GetTransform().Position() : glm::vec3(0);

    auto sequence = engine::New<engine::Sequence>();
    // Read once for all the stars, so the bar should already be at rest: they fly to where it is
    // now and do not follow it.
    glm::vec3 bar = BarWorldPosition();
    int strokes = letter ? static_cast<int>(letter->PathsData.size()) : 0;
    for (int i = 0; i < strokes; ++i) {
        auto& star = GetStar();
        star.SetActive(true);
        auto& transform = star.GetTransform();
        // The full scale is kept before it is zeroed, and the landing callback puts it back.
        // Without that, a reused star would read 0 here and grow to nothing.
        glm::vec3 scale = transform.LocalScale();
        transform.SetLocalScale(glm::vec3(0));
        transform.SetPosition(at);
        auto grow = engine::DoScale(transform, scale, StarGrowTime);
        auto fly = foundation::TweenExtensions::DoMoveWithSpeed(transform, bar, _starSpeed);
        engine::Handle<engine::SceneObject> flying(&star);
        // Runs when the star lands. It holds handles because the system or the star may be gone by
        // then, and the stroke is counted even if only the star is lost.
        fly->OnComplete([self, flying, scale] {
            if (auto* system = self.TryGet()) system->IncreaseProgress();
            if (auto* live = flying.TryGet()) {
                live->SetActive(false);
                live->GetTransform().SetLocalScale(scale);
            }
        });
        // Growth and flight share one start time, so a star swells while already moving. Three
        // strokes start at 0, 0.2 and 0.4 seconds.
        float start = static_cast<float>(i) * StarStagger;
        sequence->Insert(start, grow);
        sequence->Insert(start, fly);
    }
    sequence->SetTarget(Owner());
    // Kept so that OnDestroyed can stop stars still in flight.
    _starsSequence = sequence;
    co_await AwaitTween(sequence);
    if (!self) co_return;
    _starsSequence = {};

    if (auto* particles = _endShapeParticles.TryGet()) particles->Owner().SetActive(false);
    MultipleShapeSystem::OnShapeCompleted();
    _wayVisualization->ResetVisualizePath();
    // BurstLetterAsync hid the guide. It returns after the last letter too, so that GuideOutAsync
    // has a visible guide to fly off.
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(true);
    // After the last of three letters the index is 3, equal to the size, and there is no stroke
    // left to show dots for.
    if (_currentShapeIndex != static_cast<int>(_shapes.size())) _wayVisualization->VisualizePath();
}

engine::Task<> WordTraceShapeSystem::EndWordAsync() {
    if (!ShapeHolder) co_return;
    auto& holder = ShapeHolder->GetTransform();
    glm::vec3 scale = holder.LocalScale();
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(
        foundation::TweenExtensions::DoPulsation(holder, glm::vec2(scale) * WordPulseScale, WordPulseTime, 1));
    // The end size is an absolute scale and not a factor, and z keeps its value. The Join below
    // runs the move beside this tween, so both span 0.4 to 1.4 seconds.
    sequence->Append(engine::DoScale(holder, glm::vec3(_endWordSize, _endWordSize, scale.z), WordMoveTime));
    // Without an end point the target is the holder's own position, so the word shrinks where it
    // is.
    glm::vec3 end = _endWordPoint ? _endWordPoint->GetTransform().Position() : holder.Position();
    sequence->Join(engine::DoMove(holder, end, WordMoveTime));
    sequence->SetTarget(Owner());
    co_await AwaitTween(sequence);
}

engine::Task<> WordTraceShapeSystem::ShowPlayerAsync() {
    if (auto* bar = BarRect()) {
        auto slide = DoAnchorPos(*bar, _progressBarOriginalPosition, BarMoveTime);
        slide->SetEase(engine::Ease::OutCubic);
        co_await AwaitTween(slide);
    }
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(true);
    if (auto* path = CurrentPath()) co_await _playerSystem->PlayerInAnimationAsync(path);
    // The dots come last, once the guide has arrived at the stroke.
    _wayVisualization->VisualizePath();
}

engine::Task<> WordTraceShapeSystem::PlayerOutAsync() {
    // The guide is gone before the bar starts to slide, as the two are awaited in turn.
    co_await GuideOutAsync();
    if (auto* bar = BarRect()) {
        auto slide = DoAnchorPos(*bar, _progressBarOffScreenPosition, BarMoveTime);
        slide->SetEase(engine::Ease::OutCubic);
        co_await AwaitTween(slide);
    }
}

engine::Task<> WordTraceShapeSystem::ShowTutorialAsync() {
    co_await DemonstrateStrokeAsync(engine::Handle<ShapeSystemBase>(this));
}

void WordTraceShapeSystem::OnDestroyed() {
    WordShapeSystem::OnDestroyed();
    // Ends the star flights along with the system; the sequence is empty when no letter is being
    // completed.
    foundation::TweenExtensions::KillIfPlaying(_starsSequence, false);
}

}  // namespace games::tracing
