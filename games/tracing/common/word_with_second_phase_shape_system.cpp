/*
 * Lays a word's letters out in one row, lets each be traced, then runs a second pass in which
 * decorations grow along the strokes. CreateShapes measures and places the letters, and
 * InitializeShape must follow for a letter before its strokes can be traced. ActivateSecondPhase
 * resets the strokes, places decorations at zero scale and starts a polling loop that compares
 * stroke progress with the decorations kept per letter. The loop and CompletePath both grow them
 * through ShowSecondPhaseObjects. Complete and OnDestroyed stop the loop, which shares the current
 * letter and stroke indices with the tracing.
 */
#include "games/tracing/common/word_with_second_phase_shape_system.hpp"

#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

#include <algorithm>
#include <random>

namespace games::tracing {
namespace {

constexpr float MaxRowScale = 1.2f;
constexpr float MinRowScale = 0.1f;
constexpr float SmallLetterScale = 0.8f;
constexpr float LetterGap = 0.5f;      // world units a letter adds to the row, at scale one
constexpr float RowMargins = 2.0f;     // world units of the visible width left free
constexpr float RaisedLetterLift = 2;  // times the letter's scale

// An empty or reversed range gives min without a draw, because uniform_real_distribution requires
// its lower bound not to exceed the upper. Equal sizes or a zero rotation therefore work as fixed
// values.
float RandomBetween(float min, float max) {
    static thread_local auto random = foundation::PelloRandom::CreateRandom();
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(random);
}

}  // namespace

// A 2000 x 1000 screen with orthographic size 5 shows 2 * 2 * 5 = 20 units, leaving 18. The result
// can be negative: a screen of no height gives -2, which LayOutRow has to handle.
float FreeRowWidth(glm::vec2 screenPixels, float orthographicSize) {
    float visibleWidth = screenPixels.y > 0 ? screenPixels.x / screenPixels.y * 2 * orthographicSize : 0;
    return visibleWidth - RowMargins;
}

// Works in two passes, since the common scale and the shortest height must be known before a
// letter can be placed. The result holds one placement per input letter, in the same order; no
// letters give a default layout.
RowLayout LayOutRow(const std::vector<RowLetter>& letters, glm::vec2 screenPixels, float orthographicSize) {
    RowLayout layout;
    if (letters.empty()) return layout;
    float heightMin = letters.front().Size.y;
    float widthSum = 0;
    for (const auto& letter : letters) {
        heightMin = std::min(heightMin, letter.Size.y);
        widthSum += letter.Size.x;
    }
    auto count = static_cast<float>(letters.size());
    float free = FreeRowWidth(screenPixels, orthographicSize);
    // Eight letters 4 wide need 32 + 4 = 36 units at scale one; with 18 free the scale is 1.2 * 18
    // / 36 = 0.6. With no free width the quotient would be infinite or negative, so the minimum is
    // taken directly.
    float scale = free > 0 ? MaxRowScale / ((widthSum + LetterGap * count) / free) : MinRowScale;
    scale = std::clamp(scale, MinRowScale, MaxRowScale);
    layout.Scale = scale;
    // The shortest letter's height at small-letter size is the reference the other letters align
    // to.
    float baseline = heightMin * SmallLetterScale * scale;

    float x = 0;
    float previousWidth = 0;
    float yMax = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        const auto& letter = letters[i];
        float letterScale = letter.UpperCase ? scale : SmallLetterScale * scale;
        float height = letter.Size.y * letterScale;
        float width = letter.Size.x * letterScale;
        // With centred sprites, ordinary letters share their bottom edge at -baseline / 2 and
        // descenders their top edge at +baseline / 2. At scale 1 with a baseline of 1.6, a capital
        // 3 high gets y = 0.7 and its bottom at -0.8; a descender 2.4 high gets y = -0.4 and its
        // top at 0.8.
        float y = (height - baseline) * (letter.Descender ? -0.5f : 0.5f);
        if (letter.Raised) y += RaisedLetterLift * letterScale;
        // Positions are letter centres, so each step adds half of both neighbours' widths to the
        // gap.
        x += i == 0 ? LetterGap * letterScale : LetterGap * letterScale + width / 2 + previousWidth / 2;
        previousWidth = width;
        layout.Letters.push_back({letterScale, {x, y}});
        // The first letter sets the maximum, since a row made only of descenders can have negative
        // heights throughout and must not be measured against zero.
        yMax = i == 0 ? y : std::max(yMax, y);
    }
    float shift = (layout.Letters.front().Position.x - layout.Letters.back().Position.x) / 2;
    for (auto& placed : layout.Letters) placed.Position.x += shift;
    layout.HolderY = -yMax / 2;
    return layout;
}

void WordWithSecondPhaseShapeSystem::SecondPhasePrefabsHolder::Fields(engine::FieldTable<SecondPhasePrefabsHolder>& t) {
    t.Add("secondPhasePrefabType", &SecondPhasePrefabsHolder::SecondPhasePrefabType).Required();
    t.Add("particle", &SecondPhasePrefabsHolder::Particle);
    t.Add("prefabs", &SecondPhasePrefabsHolder::Prefabs).Required();
}

void WordWithSecondPhaseShapeSystem::Fields(engine::FieldTable<WordWithSecondPhaseShapeSystem>& t) {
    t.Inherit<WordShapeSystem>();
    t.Add("secondPhasePrefabsHolders", &WordWithSecondPhaseShapeSystem::_secondPhasePrefabsHolders).Required();
    t.Add("distanceBetweenSprites", &WordWithSecondPhaseShapeSystem::_distanceBetweenSprites);
    t.Add("randomRotation", &WordWithSecondPhaseShapeSystem::_randomRotation);
    t.Add("maxSize", &WordWithSecondPhaseShapeSystem::_maxSize);
    t.Add("minSize", &WordWithSecondPhaseShapeSystem::_minSize);
    t.Add("raisedLetterMark", &WordWithSecondPhaseShapeSystem::_raisedLetterMark);
}

// Fills letters and _shapes in step, and later uses an index of _shapes to read the layout.
// _shapes must therefore be empty on entry; entries without a view are left out of both lists.
void WordWithSecondPhaseShapeSystem::CreateShapes(const std::vector<PositionedShapeData>& shapes,
                                                  engine::Ref<engine::Sprite>) {
    TakeGuide();
    _currentShapeIndex = 0;
    std::vector<RowLetter> letters;
    for (const auto& entry : shapes) {
        if (!entry.ShapeView) continue;
        auto& view = ShapeSystemBase::GetShape(*entry.ShapeView);
        // Has to come before the measurement, as a scale carried over from the template would
        // count in the size and then be replaced by the layout's.
        view.GetTransform().SetLocalScale(glm::vec3(1));
        _shapes.emplace_back(&view);
        glm::vec2 holderScale = glm::abs(glm::vec2(ShapeHolder->GetTransform().LossyScale()));
        // Dividing by the holder's world scale turns world bounds into the holder's own units, in
        // which the positions are set below. The small floor prevents a division by zero when the
        // holder is scaled flat.
        glm::vec2 size = view.SpriteBounds().Size / glm::max(holderScale, glm::vec2(1e-6f));
        // The check for an empty mark is needed because find returns 0 for an empty string, which
        // would raise every letter.
        bool raised = !_raisedLetterMark.empty() && view.Owner().Name().find(_raisedLetterMark) != std::string::npos;
        letters.push_back({size, entry.UpperCase, entry.Descender, raised});
    }
    glm::vec2 screen(ScreenPixels());
    // Without a camera the visible width is 0, so the row falls back to the minimum scale.
    float orthographic = _camera ? _camera->OrthographicSize() : 0;
    auto layout = LayOutRow(letters, screen, orthographic);
    for (size_t i = 0; i < _shapes.size(); ++i) {
        auto& transform = _shapes[i]->GetTransform();
        const auto& placed = layout.Letters[i];
        transform.SetLocalScale(glm::vec3(placed.Scale));
        transform.SetLocalPosition({placed.Position, 0});
        // A sorting group of its own, so that its reveal shows only its own fill.
        _shapes[i]->SetDrawingOrder(static_cast<int>(i));
        _shapes[i]->Owner().SetActive(true);
    }
    ShapeHolder->GetTransform().SetLocalPosition({0, layout.HolderY, 0});
}

// An index out of range or a letter that no longer exists is ignored. Call it once the letter is
// at its final place, since the strokes are sampled there; moving the letter afterwards leaves the
// samples behind.
void WordWithSecondPhaseShapeSystem::InitializeShape(int letterIndex, engine::Ref<engine::Sprite> fill) {
    if (letterIndex < 0 || letterIndex >= static_cast<int>(_shapes.size())) return;
    auto* view = _shapes[static_cast<size_t>(letterIndex)].TryGet();
    if (!view) return;
    view->InitializePaths();
    view->InitializeTextures(std::move(fill));
    if (letterIndex == 0) SetActiveShape(0);
}

// The absolute value keeps the scale positive under a mirrored parent. With no current letter it
// is 1, so callers can multiply without a check.
float WordWithSecondPhaseShapeSystem::LetterWorldScale() const {
    auto* shape = CurrentShape();
    return shape ? std::abs(shape->GetTransform().LossyScale().x) : 1.0f;
}

void WordWithSecondPhaseShapeSystem::SetPath() {
    MultipleShapeSystem::SetPath();
    // Reset even when no stroke is current, so the previous stroke's visualisation does not
    // remain.
    _wayVisualization->ResetVisualizePath();
    if (const auto* data = CurrentPathData())
        _wayVisualization->SetPath(engine::Handle<paths::Path>(&data->Path->Path()), LetterWorldScale());
}

// The event and the last growth run before the base class handles the end of the stroke, so
// neither depends on what that handling changes.
void WordWithSecondPhaseShapeSystem::CompletePath() {
    _pathCompleted();
    if (_isSecondPhase) ShowSecondPhaseObjects();
    WordShapeSystem::CompletePath();
}

// The qualified call runs the MultipleShapeSystem handling directly and passes by any override
// further down the hierarchy.
void WordWithSecondPhaseShapeSystem::CompleteShape() { MultipleShapeSystem::OnShapeCompleted(); }

engine::Task<> WordWithSecondPhaseShapeSystem::CompleteShapeAsync(float time) { co_await BurstLetterAsync(time); }

// Throws before any state changes when there are no sets. The strokes are reset and sampled again
// before PlaceSprites, which puts decorations on those samples.
void WordWithSecondPhaseShapeSystem::ActivateSecondPhase() {
    if (_secondPhasePrefabsHolders.empty())
        throw std::runtime_error("The second pass needs a set of decorations to grow");
    if (auto* helpers = _hints.TryGet()) helpers->SetEnabled(true);
    _isSecondPhase = true;
    for (auto& shape : _shapes) {
        auto* view = shape.TryGet();
        if (!view) continue;
        for (auto& data : view->PathsData)
            if (data.Path) data.Path->Path().ResetPathData();
        view->InitializePaths();
    }
    _currentShapeIndex = 0;
    SetActiveShape(0);
    // Only the type is handed to PlaceSprites, which takes the first set of that type, while the
    // particle comes from the set drawn here. Types should be unique among the sets for the two to
    // match.
    const auto& drawn = _secondPhasePrefabsHolders[static_cast<size_t>(
        foundation::PelloRandom::Range(0, static_cast<int32_t>(_secondPhasePrefabsHolders.size())))];
    _secondPhaseParticles = drawn.Particle;
    PlaceSprites(drawn.SecondPhasePrefabType);
    // An earlier loop is cancelled before its source is replaced, so a repeated call leaves one
    // loop running.
    StopReveal();
    _reveal.emplace();
    foundation::FrameTaskExtensions::Run(RevealLoopAsync(_reveal->Token()));
}

engine::Task<> WordWithSecondPhaseShapeSystem::RevealLoopAsync(engine::CancellationToken token) {
    // The system may be destroyed during a delay, so the loop goes through this handle and checks
    // it after each wait. The token is a copy in the coroutine and outlives the reset in
    // StopReveal.
    engine::Handle<WordWithSecondPhaseShapeSystem> self(this);
    while (!token.IsCancelled() && self) {
        if (!self->_pathDataInstantiatedObjects.empty()) self->ShowSecondPhaseObjects();
        co_await engine::Delay(RevealInterval);
    }
}

void WordWithSecondPhaseShapeSystem::StopReveal() {
    if (_reveal) _reveal->Cancel();
    _reveal.reset();
}

void WordWithSecondPhaseShapeSystem::PlaceSprites(SecondPhaseItemType type) {
    auto holder = std::find_if(_secondPhasePrefabsHolders.begin(), _secondPhasePrefabsHolders.end(),
                               [type](const auto& entry) { return entry.SecondPhasePrefabType == type; });
    if (holder == _secondPhasePrefabsHolders.end() || holder->Prefabs.empty())
        throw std::runtime_error("No decorations of the kind " + engine::EnumName(type) + " to grow");
    for (auto& shape : _shapes) {
        auto* view = shape.TryGet();
        if (!view) continue;
        // Made anew for each letter, so one letter's draws do not affect the next.
        foundation::RandomList<engine::Handle<engine::SpriteRenderer>> templates(holder->Prefabs);
        // Carried over from stroke to stroke within a letter, so a stroke beginning where the last
        // decoration stands does not crowd it.
        glm::vec2 lastPlaced(0);
        int sortingOrder = 10;
        // Spacing shrinks with the letter: 0.5 at a letter scale of 0.6 means samples more than
        // 0.3 apart.
        float spacing = _distanceBetweenSprites * view->GetTransform().LocalScale().x;
        auto& entries = _pathDataInstantiatedObjects[view];
        entries.clear();
        for (auto& data : view->PathsData) {
            PathDataInstantiatedObjects placed;
            if (data.Path) {
                const auto& samples = data.Path->Path().PathPoints;
                // The last five samples of a stroke get no decoration: of 40 samples, 0 to 34 are
                // considered, and a stroke of five or fewer stays bare. Adding on the left avoids
                // unsigned underflow for short strokes.
                for (size_t k = 0; k + UnplacedEndSamples < samples.size(); ++k) {
                    if (glm::distance(lastPlaced, samples[k]) <= spacing) continue;
                    lastPlaced = samples[k];
                    auto prefab = templates.Get();
                    if (!prefab) continue;
                    auto& copy = engine::CloneSceneObject(prefab->Owner(), &view->Owner());
                    copy.SetActive(true);
                    auto& transform = copy.GetTransform();
                    // Samples are world points, so the world position is set although the copy is
                    // a child of the letter.
                    transform.SetPosition({samples[k], 0});
                    transform.SetEulerAngles({0, 0, RandomBetween(-_randomRotation, _randomRotation)});
                    float size = RandomBetween(_minSize, _maxSize);
                    // Zero scale both hides the decoration and marks it as not yet grown for
                    // ShowSecondPhaseObjects; the drawn size is kept beside the handle as the
                    // target.
                    transform.SetLocalScale(glm::vec3(0));
                    if (auto* renderer = copy.GetComponent<engine::SpriteRenderer>())
                        renderer->SetSortingOrder(++sortingOrder);
                    placed.Objects.emplace_back(&copy, glm::vec3(size));
                }
            }
            // Added even for a stroke without a path, so that the entries keep the order and
            // indices of PathsData, by which _currentPathIndex selects them.
            entries.push_back(std::move(placed));
        }
    }
}

const std::vector<WordWithSecondPhaseShapeSystem::PathDataInstantiatedObjects>*
WordWithSecondPhaseShapeSystem::Decorations(const ShapeView& letter) const {
    // The vector stays inside the map: PlaceSprites refills it in place and Complete destroys it,
    // so the pointer should not be kept across either.
    auto found = _pathDataInstantiatedObjects.find(&letter);
    return found == _pathDataInstantiatedObjects.end() ? nullptr : &found->second;
}

// Can be called as often as wanted: a decoration that has left zero scale is skipped, so the loop
// and CompletePath may overlap.
void WordWithSecondPhaseShapeSystem::ShowSecondPhaseObjects() {
    auto* letter = CurrentShape();
    if (!letter) return;
    auto found = _pathDataInstantiatedObjects.find(letter);
    if (found == _pathDataInstantiatedObjects.end()) return;
    auto grow = [](std::pair<engine::Handle<engine::SceneObject>, glm::vec3>& entry) {
        auto* object = entry.first.TryGet();
        if (!object) return;
        auto& transform = object->GetTransform();
        // Not yet growing: a decoration on its way is left to finish.
        if (glm::dot(transform.LocalScale(), transform.LocalScale()) >= 1e-10f) return;
        engine::DoScale(transform, entry.second, DecorationGrowTime);
    };
    auto& paths = found->second;
    // An index past the last stroke means the letter is finished, so whatever has not grown yet is
    // grown now.
    if (_currentPathIndex >= static_cast<int>(paths.size())) {
        for (auto& path : paths)
            for (auto& entry : path.Objects) grow(entry);
        return;
    }
    const auto* data = CurrentPathData();
    float progress = data && data->Path ? std::clamp(data->Path->Path().CurrentDistance, 0.0f, 1.0f) : 0.0f;
    auto& objects = paths[static_cast<size_t>(_currentPathIndex)].Objects;
    // Rounds down, so a decoration waits until its whole share is passed: with 8 decorations,
    // progress 0.6 gives 4.8 and grows 4; progress 1 grows all 8.
    auto reached = static_cast<size_t>(std::floor(progress * static_cast<float>(objects.size())));
    for (size_t i = 0; i < reached && i < objects.size(); ++i) grow(objects[i]);
}

engine::Task<> WordWithSecondPhaseShapeSystem::ShowPlayerAsync() {
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(true);
    // The floor applies below a letter world scale of 0.5: at 0.3 the guide would be 0.36 and is
    // held at 0.6.
    _playerSystem->SetPlayerScale(glm::vec3(std::max(GuideScale * LetterWorldScale(), MinGuideScale)));
    if (auto* path = CurrentPath()) co_await _playerSystem->PlayerInAnimationAsync(path);
    // Shown only after the guide's entrance has ended; without a current stroke there is no
    // entrance to wait for.
    _wayVisualization->VisualizePath();
}

engine::Task<> WordWithSecondPhaseShapeSystem::PlayerOutAsync() { co_await GuideOutAsync(); }

engine::Task<> WordWithSecondPhaseShapeSystem::ShowTutorialAsync() {
    // A demonstration still running is cancelled first, so two do not move the guide at once.
    if (_tutorialCancellationTokenSource) _tutorialCancellationTokenSource->Cancel();
    _tutorialCancellationTokenSource.emplace();
    auto token = _tutorialCancellationTokenSource->Token();
    co_await DemonstrateStrokeAsync(engine::Handle<ShapeSystemBase>(this), token);
}

engine::Task<> WordWithSecondPhaseShapeSystem::HideTutorialAsync() {
    // The cancelled source stays in place until the next ShowTutorialAsync puts a fresh one there.
    if (_tutorialCancellationTokenSource) _tutorialCancellationTokenSource->Cancel();
    co_await HideHelpAsync();
}

void WordWithSecondPhaseShapeSystem::Complete() {
    WordShapeSystem::Complete();
    _pathDataInstantiatedObjects.clear();
    StopReveal();
    // From here CompletePath no longer grows decorations, until ActivateSecondPhase sets the flag
    // again.
    _isSecondPhase = false;
}

// Cancels both the reveal loop and a running demonstration, since either may still be waiting when
// the object goes.
void WordWithSecondPhaseShapeSystem::OnDestroyed() {
    WordShapeSystem::OnDestroyed();
    StopReveal();
    if (_tutorialCancellationTokenSource) _tutorialCancellationTokenSource->Cancel();
}

}  // namespace games::tracing
