/*
 * Runs the playing fields of the patterns game: a base that draws a skin and a task for each
 * level, a sea that fills grids with pooled creatures, and a Christmas scene that fills fixed toy
 * slots. The calls go Initialize, StartLevel, StartGameplayAsync, then one move per answered
 * choice, and ClearLevel before the next StartLevel. The overrides of StartLevel run the base
 * first, then fill the shared lists PatternElements, Holders and Choices from the current pattern;
 * ClearLevel unsubscribes and empties them. CurrentElementToFind indexes the holder being filled
 * and links the moves with the lookup of the right choice. ClearLevel also reserves the next skin,
 * which ShowNextBackgroundAsync can prepare early and StartLevel takes.
 */
#include "games/patterns/pattern_environments.hpp"

#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace games::patterns {

namespace {

// Sets the body to scale zero and returns its growth back to the scale it had.
engine::Ref<engine::Tween> GrowFromZero(engine::Transform& body, float seconds) {
    // The scale is read before it is zeroed, as it becomes the target of the growth. The body
    // vanishes at the call, not when the tween starts, so a whole sequence of these hides its
    // bodies up front. Calling it on a body that is still growing would take the half-grown scale
    // as the target.
    glm::vec3 scale = body.LocalScale();
    body.SetLocalScale(glm::vec3(0));
    return engine::DoScale(body, scale, seconds);
}

// The handle is taken by value, so the coroutine keeps its own copy while the tween runs. The root
// is shaken, not the body, so the holder's sprite and the creature or toy move together.
engine::Task<> Punch(engine::Handle<ElementBehaviour> choice) {
    co_await *engine::DoPunchPosition(choice->GetTransform(), glm::vec3(0.1f, 0, 0), 0.5f, 10, 1);
}

}  // namespace

// The quoted names in the field tables are what the data is bound by, so changing one means
// changing the data with it, while a member can be renamed freely.
void TaskDifficultySettings::Fields(engine::FieldTable<TaskDifficultySettings>& t) {
    t.Add("difficulty", &TaskDifficultySettings::Difficulty).Required();
    t.Add("elementsCounts", &TaskDifficultySettings::ElementsCounts).Required();
}

void EnvironmentSkin::Fields(engine::FieldTable<EnvironmentSkin>& t) {
    t.Add("backGround", &EnvironmentSkin::BackGround).Required();
    // Optional: a skin without a picture has nothing to wait for, and ShowNextBackgroundAsync then
    // just activates its background.
    t.Add("backGroundPicture", &EnvironmentSkin::BackGroundPicture);
    t.Add("elements", &EnvironmentSkin::Elements).Required();
}

void BaseEnvironment::Fields(engine::FieldTable<BaseEnvironment>& t) {
    t.Add("backgroundMusicKey", &BaseEnvironment::_backgroundMusicKey).Required();
    t.Add("patternCompletedKey", &BaseEnvironment::_patternCompletedKey).Required();
    t.Add("wrongTapKey", &BaseEnvironment::_wrongTapKey).Required();
    t.Add("patternsBackgroundElements", &BaseEnvironment::_patternsBackgroundElements).Required();
    t.Add("startAnimationTime", &BaseEnvironment::StartAnimationTime);
    t.Add("moveAnimationSpeed", &BaseEnvironment::MoveAnimationSpeed);
}

void BaseEnvironment::Initialize(std::vector<TaskDifficultySettings> settings) {
    if (_patternsBackgroundElements.empty()) throw std::invalid_argument(fmt::format("{} has no skin", Owner().Name()));
    _taskDifficultySettings = std::move(settings);
    // The lists are only emptied here. Unsubscribing the elements and resetting them is the work
    // of ClearLevel, which should have run for a level in play.
    PatternElements.clear();
    Holders.clear();
    Choices.clear();
    std::vector<EnvironmentSkin*> skins;
    for (auto& skin : _patternsBackgroundElements) {
        if (!skin.Elements) throw std::invalid_argument(fmt::format("A skin of {} has no elements", Owner().Name()));
        // The pointers lead into _patternsBackgroundElements and stay in use from level to level,
        // so that vector must not grow or be reordered after this.
        skins.push_back(&skin);
        if (skin.BackGround) skin.BackGround->SetActive(false);
    }
    _availableElements.emplace(std::move(skins));
    // A skin reserved earlier is forgotten, so the first level after this draws straight from the
    // new set.
    _nextSkin = nullptr;
}

// Gives the roots of the pattern elements, then of the holders. The choices are left out, and
// elements that no longer live are skipped.
std::vector<engine::Handle<engine::SceneObject>> BaseEnvironment::Finished() const {
    std::vector<engine::Handle<engine::SceneObject>> finished;
    for (const auto* list : {&PatternElements, &Holders})
        for (const auto& element : *list)
            if (auto* shown = element.TryGet()) finished.emplace_back(&shown->Owner());
    return finished;
}

// Overrides call this first, because it makes the pattern they lay out. It throws std::logic_error
// before Initialize, and std::out_of_range for a difficulty that has no counts.
void BaseEnvironment::StartLevel(PatternType patternType, DifficultyType difficulty) {
    if (!_availableElements) throw std::logic_error("The environment starts a level before it is initialised");
    // The skin reserved by ClearLevel is taken and its place emptied in one step, so that the next
    // ClearLevel draws another. The first level has none reserved and draws its own.
    _currentSkin = _nextSkin ? std::exchange(_nextSkin, nullptr) : _availableElements->Get();
    if (_currentSkin->BackGround) _currentSkin->BackGround->SetActive(true);
    // The factory is kept while the pattern type stays the same and made anew only when it
    // changes.
    if (patternType != _currentPatternType || !_taskFactory) {
        _currentPatternType = patternType;
        _taskFactory = GetPatternsFactory(patternType);
    }
    auto settings = std::find_if(_taskDifficultySettings.begin(), _taskDifficultySettings.end(),
                                 [difficulty](const TaskDifficultySettings& s) { return s.Difficulty == difficulty; });
    if (settings == _taskDifficultySettings.end())
        throw std::out_of_range(fmt::format("The patterns have no counts for {}", engine::EnumName(difficulty)));
    _currentPattern = _taskFactory->GetPatternTask(settings->ElementsCounts, *_currentSkin->Elements);
    CurrentElementToFind = 0;
}

// Overrides await this before their intro, so the handlers are in place before anything grows.
// Each handler added here is removed in ClearLevel; without that a pooled creature would carry it
// into its next use and answer one tap twice.
engine::Task<> BaseEnvironment::StartGameplayAsync() {
    for (const auto& choice : Choices) choice->OnClicked.Add(this, &BaseEnvironment::ChoiceClicked);
    for (const auto& element : PatternElements) element->OnClicked.Add(this, &BaseEnvironment::ElementClicked);
    for (const auto& holder : Holders) holder->OnClicked.Add(this, &BaseEnvironment::ElementClicked);
    co_return;
}

// The choice is only passed on; whether it is right is not judged here.
void BaseEnvironment::ChoiceClicked(ElementBehaviour* element) { OnChoiceClicked.Raise(element); }

// Tapping an element or a holder plays its tap animation and has no effect on the answer.
void BaseEnvironment::ElementClicked(ElementBehaviour* element) {
    if (element) element->PlayTap();
}

void BaseEnvironment::ClearLevel() {
    for (auto* list : {&PatternElements, &Holders}) {
        for (const auto& element : *list) {
            if (!element.IsAlive()) continue;
            // The handler goes before Reset, because Reset hands a sea creature back to its pool,
            // after which it no longer belongs to this level.
            element->OnClicked.Remove(this, &BaseEnvironment::ElementClicked);
            element->Reset();
        }
        list->clear();
    }
    for (const auto& choice : Choices) {
        if (!choice.IsAlive()) continue;
        choice->OnClicked.Remove(this, &BaseEnvironment::ChoiceClicked);
        choice->Reset();
    }
    Choices.clear();
    if (_currentSkin && _currentSkin->BackGround) _currentSkin->BackGround->SetActive(false);
    // Holder indices start again at zero, which is why a move that ends after this must not
    // advance the index.
    CurrentElementToFind = 0;
    // The next level's background is decoded while the cover is up: shown, it is made at once.
    if (_availableElements && !_nextSkin) {
        // Drawn only when none is reserved, so clearing twice in a row keeps the same skin and its
        // prefetched picture.
        _nextSkin = _availableElements->Get();
        if (_nextSkin) _nextSkin->BackGroundPicture.Prefetch();
    }
}

// Prepares and shows the reserved background ahead of StartLevel. It can be overtaken at each
// wait, by the environment's destruction or by a StartLevel that takes the skin, so both are
// tested again after waiting. With no skin reserved, or one without a background, it does nothing.
engine::Task<> BaseEnvironment::ShowNextBackgroundAsync() {
    EnvironmentSkin* next = _nextSkin;
    if (!next || !next->BackGround) co_return;
    // next points into this component's own vector, so after a wait it may be followed only once
    // self is known to be alive.
    engine::Handle<BaseEnvironment> self(this);
    if (next->BackGroundPicture) {
        // A frame for the decoder threads before the picture is asked for. The waits hold copies
        // of the field, which name the same picture, in case the world goes meanwhile.
        co_await engine::NextFrame();
        engine::LazyAssetRef<engine::Sprite> pending = next->BackGroundPicture;
        co_await engine::WaitForResource({[pending] { return pending.IsReady(); }, [pending] { pending.WaitReady(); }});
        // The order of the two tests matters: _nextSkin is a member and can be read only while the
        // environment lives.
        if (!self.IsAlive() || _nextSkin != next) co_return;
        const auto& sprite = next->BackGroundPicture.Load();
        if (sprite) {
            // Sent as its renderer will draw it, so it stores only the levels the backdrop needs.
            if (auto* renderer = next->BackGround->GetComponent<engine::SpriteRenderer>())
                renderer->SendAhead(*sprite);
            else if (sprite->SourceTexture())
                sprite->SourceTexture()->Upload();
        }
        co_await engine::NextFrame();
        if (!self.IsAlive()) co_return;
        // StartLevel empties _nextSkin when it takes the skin and activates the background itself.
        // All that is left to do then is drop the hold that Load took above.
        if (_nextSkin != next) {
            next->BackGroundPicture.Release();
            co_return;
        }
    }
    // The renderer takes the picture made above, and the skin's own hold on it goes.
    if (next->BackGround) next->BackGround->SetActive(true);
    next->BackGroundPicture.Release();
}

// The answer key of the holder to fill next. It is empty once the index has passed the last
// holder: with two holders the indices 0 and 1 give keys and 2 gives none. A negative index turns
// into a huge size_t and fails the same test.
std::string BaseEnvironment::RightKey() const {
    auto index = static_cast<size_t>(CurrentElementToFind);
    return index < Holders.size() && Holders[index].IsAlive() ? Holders[index]->Key() : std::string();
}

// Matches by key, so when two choices share a key the first live one in the list is returned. Null
// when no choice fits.
ElementBehaviour* BaseEnvironment::RightChoice() const {
    std::string key = RightKey();
    for (const auto& choice : Choices)
        if (choice.IsAlive() && choice->Key() == key) return choice.TryGet();
    return nullptr;
}

void BaseEnvironment::AdvanceToNextHolder() {
    ++CurrentElementToFind;
    // With no right choice left, the helper keeps its last position.
    if (auto* choice = RightChoice()) _helperShowPosition = choice->Position();
}

// --- The sea.

void SeaElementsPoolTask::Fields(engine::FieldTable<SeaElementsPoolTask>& t) {
    t.Add("elementShape", &SeaElementsPoolTask::ElementShape).Required();
    t.Add("seaCreatureBehaviour", &SeaElementsPoolTask::Creature).Required();
    t.Add("poolCapacity", &SeaElementsPoolTask::PoolCapacity);
}

void SeaElementsFactory::Fields(engine::FieldTable<SeaElementsFactory>& t) {
    t.Add("poolController", &SeaElementsFactory::_poolController).Required();
    t.Add("elementsPoolTasks", &SeaElementsFactory::_elementsPoolTasks).Required();
}

// The pool group of a shape is made at the first request for it; later requests skip the search
// through the tasks. A shape with no task throws std::invalid_argument.
SeaCreatureBehaviour* SeaElementsFactory::GetPatternElement(SeaElementShape shape) {
    foundation::PoolKey key = engine::EnumKey(shape);
    if (!_poolController->GetPoolItemGroup(key)) {
        auto task = std::find_if(_elementsPoolTasks.begin(), _elementsPoolTasks.end(),
                                 [shape](const SeaElementsPoolTask& t) { return t.ElementShape == shape; });
        if (task == _elementsPoolTasks.end())
            throw std::invalid_argument(
                fmt::format("There is no matching pool task for element with shape {}", engine::EnumName(shape)));
        _poolController->AddGroupToPool(&*task);
    }
    // Null when the pool gives nothing or an object of another class; SetupElement turns that into
    // an exception.
    return dynamic_cast<SeaCreatureBehaviour*>(_poolController->GetObjectFromPool(key));
}

void BackGroundFishesBehaviour::Fields(engine::FieldTable<BackGroundFishesBehaviour>& t) {
    t.Add("moveSpeed", &BackGroundFishesBehaviour::_moveSpeed);
}

// The fishes are the children present at this call, and each sets off from where it stands.
// Children added later do not swim.
void BackGroundFishesBehaviour::Initialize(const engine::Transform& camera, float halfHeight, float aspect) {
    _backgroundFishes.clear();
    for (const auto& child : Owner().Children()) _backgroundFishes.emplace_back(child.Raw());
    // Half the visible width is the half height times the aspect, so 5 and 1.6 give 8, which
    // BeyondTheEdge then scales.
    float halfWidth = halfHeight * aspect * BeyondTheEdge;
    glm::vec3 centre = camera.Position();
    _leftBorder = {centre.x - halfWidth, centre.y, 0};
    _rightBorder = {centre.x + halfWidth, centre.y, 0};
    for (const auto& fish : _backgroundFishes) DoMove(fish);
}

// Swims one crossing and starts the next when it completes, so a fish goes back and forth for as
// long as it and this component live. A speed of zero or less leaves the fish still and keeps the
// division below from failing.
void BackGroundFishesBehaviour::DoMove(engine::Handle<engine::SceneObject> fish) {
    if (!fish.IsAlive() || _moveSpeed <= 0) return;
    auto& transform = fish->GetTransform();
    // The sign of the x scale is the only record of the direction: positive swims to the left
    // border, anything else to the right.
    float target = transform.LocalScale().x > 0 ? _leftBorder.x : _rightBorder.x;
    glm::vec3 end = transform.Position();
    // Time follows from distance, so the speed is the same on each crossing. With borders at -10
    // and 10 and a speed of 2, a fish at x = 2 heading left needs 12 / 2 = 6 seconds, and the full
    // crossing back takes 20 / 2 = 10.
    float seconds = std::abs(target - end.x) / _moveSpeed;
    end.x = target;
    engine::Handle<BackGroundFishesBehaviour> self(this);
    engine::DoMove(transform, end, seconds)->OnComplete([self, fish] {
        if (!self.IsAlive() || !fish.IsAlive()) return;
        glm::vec3 scale = fish->GetTransform().LocalScale();
        // Mirroring the fish also turns its course, since the next DoMove reads the direction from
        // this sign.
        scale.x = -scale.x;
        fish->GetTransform().SetLocalScale(scale);
        self->DoMove(fish);
    });
}

void SeaEnvironment::Fields(engine::FieldTable<SeaEnvironment>& t) {
    t.Inherit<BaseEnvironment>();
    t.Add("elementsGrid", &SeaEnvironment::_elementsGrid).Required();
    t.Add("choicesGrid", &SeaEnvironment::_choicesGrid).Required();
    t.Add("seaElementsFactory", &SeaEnvironment::_seaElementsFactory).Required();
    t.Add("backgroundFishes", &SeaEnvironment::_backgroundFishes);
}

void SeaEnvironment::Initialize(std::vector<TaskDifficultySettings> settings) {
    BaseEnvironment::Initialize(std::move(settings));
    // Top is kept in x and bottom in y. They are saved before any level changes the grid, because
    // StartLevel restores them each time.
    _authoredMargins = {_elementsGrid->top, _elementsGrid->bottom};
    _elementsGrid->InitializeGrid();
    _choicesGrid->InitializeGrid();
}

SeaCreatureBehaviour& SeaEnvironment::SetupElement(const ElementDescriptor& descriptor) {
    // The value is cast to the sea's own enumeration below, so a shape of another theme has to be
    // refused first; its number could otherwise pass for a creature.
    if (!descriptor.Shape.Is<SeaElementShape>())
        throw std::invalid_argument(fmt::format("The sea has no creature of the shape {}", descriptor.Shape.Name()));
    auto* creature = _seaElementsFactory->GetPatternElement(static_cast<SeaElementShape>(descriptor.Shape.Value()));
    if (!creature) throw std::logic_error(fmt::format("The pool gave no creature of {}", descriptor.Shape.Name()));
    creature->SetSkin(descriptor.Color);
    // This overload multiplies the body's scale, so it runs once for each creature taken from the
    // pool. A second call would compound: a factor of 0.5 would end at 0.25.
    creature->SetSize(descriptor.Size);
    creature->SetKey(descriptor.Key);
    return *creature;
}

void SeaEnvironment::StartLevel(PatternType patternType, DifficultyType difficulty) {
    BaseEnvironment::StartLevel(patternType, difficulty);
    const auto& task = CurrentPattern();
    bool oneRow = patternType == PatternType::WhatNext;
    // Each centring mode keeps the margins across it as the last level left them: the rows start
    // from the authored ones, centred across for this level's columns, and a single row down too.
    auto& grid = *_elementsGrid;
    grid.top = _authoredMargins.x;
    grid.bottom = _authoredMargins.y;
    grid.SetGridMode(layout::GridConfiguration::HorizontalCentre);
    grid.SetHorizontalCellsCount(task.ElementsCount);
    // WhatNext is laid out in one row, other types in two. Five columns thus give five cells or
    // ten.
    grid.SetVerticalCellsCount(oneRow ? 1 : 2);
    if (oneRow) grid.SetGridMode(layout::GridConfiguration::VerticalCentre);
    _choicesGrid->SetHorizontalCellsCount(static_cast<int>(task.Choices.size()));
    // The placing order decides who gets which cell, so the pattern elements go in before the
    // holders.
    Lay(task.PatternElements, *_elementsGrid, ElementsOrder, false, PatternElements);
    Lay(task.Holders, *_elementsGrid, ElementsOrder, true, Holders);
    Lay(task.Choices, *_choicesGrid, ChoicesOrder, false, Choices);
}

void SeaEnvironment::Lay(const std::vector<Element>& descriptors, layout::WorldSpaceGrid& grid, int order,
                         bool emptyHolders, ElementList& into) {
    for (const auto& descriptor : descriptors) {
        auto& creature = SetupElement(*descriptor);
        grid.PlaceObjectToGrid(creature);
        if (emptyHolders) {
            // Has to follow SetupElement, because setting the skin shows the creature. The holder
            // already carries its skin, size and key, so filling it later only means showing its
            // body.
            creature.ActivateElement(false);
            creature.ShowHolderSprite(true);
        }
        creature.SetSortingOrder(order);
        into.emplace_back(&creature);
    }
}

engine::Task<> SeaEnvironment::StartGameplayAsync() {
    co_await BaseEnvironment::StartGameplayAsync();
    auto intro = engine::New<engine::Sequence>();
    // The pattern elements grow together and the choices then follow one at a time. With a
    // StartAnimationTime of 0.5 and three choices that is 0.5 + 3 * 0.5 = 2 seconds after the
    // delay of one. Holders are left out, as their bodies are hidden.
    for (const auto& element : PatternElements)
        intro->Join(GrowFromZero(element->PatternElementTransform(), StartAnimationTime));
    intro->SetDelay(1);
    for (const auto& choice : Choices)
        intro->Append(GrowFromZero(choice->PatternElementTransform(), StartAnimationTime));
    intro->SetTarget(*this);
    co_await *intro;
    if (auto* choice = RightChoice()) SetHelperShowPosition(glm::vec2(choice->PatternElementTransform().Position()));
}

engine::Task<> SeaEnvironment::DoWrongChoiceAsync(engine::Handle<ElementBehaviour> choice) { return Punch(choice); }

// Plays an answer: the choice swims to the holder, jumps back to its own place while the holder's
// hidden body is shown in the same step, and grows in again. The choice itself is never handed
// over, so it can be picked for a later holder too.
engine::Task<> SeaEnvironment::MoveChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                               engine::CancellationToken level) {
    // Looked up before the wait and kept as a handle, because the index may have changed by the
    // time the creature arrives. An index past the last holder throws std::out_of_range.
    engine::Handle<ElementBehaviour> holder = Holders.at(static_cast<size_t>(CurrentElementToFind));
    // The creature travels one sorting order lower and gets that step back on arrival.
    choice->SetSortingOrder(choice->SortingOrder() - 1);
    choice->PlayMove();
    auto& body = choice->PatternElementTransform();
    glm::vec3 start = body.Position();
    glm::vec3 end = holder->PatternElementTransform().Position();
    // A creature faces right: one swimming left turns about.
    if (end.x < start.x) body.SetLocalEulerAngles(glm::vec3(0, 180, 0));
    // A distance of 6 at a speed of 3 takes 2 seconds. A speed of zero or less gives no travel
    // time instead of a division by zero.
    float seconds = MoveAnimationSpeed > 0 ? glm::distance(start, end) / MoveAnimationSpeed : 0;
    co_await *engine::DoMove(body, end, seconds);
    // Being alive is not enough for pooled creatures: after a cleared level they still exist but
    // may already serve the next one, so the level's token is tested as well.
    if (level.IsCancelled() || !choice.IsAlive() || !holder.IsAlive()) co_return;
    choice->PlayIdle();
    body.SetPosition(start);
    choice->SetSortingOrder(choice->SortingOrder() + 1);
    holder->ActivateElement(true);
    holder->ShowHolderSprite(false);
    // Undoes the half turn of a creature that swam left, before it grows back in its place.
    body.SetLocalRotation(glm::quat(1, 0, 0, 0));
    co_await *GrowFromZero(body, StartAnimationTime);
}

engine::Task<> SeaEnvironment::DoRightChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                                  engine::CancellationToken level) {
    co_await MoveChoiceAsync(std::move(choice), level);
    // ClearLevel sets the index back to 0. Without this test a move ending late would push the new
    // level on to holder 1 before anything was answered.
    if (!level.IsCancelled()) AdvanceToNextHolder();
}

// The same move without the step to a next holder, so the index stays on the last one filled.
engine::Task<> SeaEnvironment::DoEndChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                                engine::CancellationToken level) {
    return MoveChoiceAsync(std::move(choice), level);
}

void SeaEnvironment::ClearLevel() {
    // The grids are cleared first, while the creatures are still this level's; the base then
    // returns them to the pool.
    _elementsGrid->ClearGrid();
    _choicesGrid->ClearGrid();
    BaseEnvironment::ClearLevel();
}

// --- Christmas.

void ChristmasEnvironment::Fields(engine::FieldTable<ChristmasEnvironment>& t) {
    t.Inherit<BaseEnvironment>();
    t.Add("oneLineView", &ChristmasEnvironment::_oneLineView).Required();
    t.Add("twoLineView", &ChristmasEnvironment::_twoLineView).Required();
    t.Add("choicesContainer", &ChristmasEnvironment::_choicesContainer).Required();
    t.Add("topLine", &ChristmasEnvironment::_topLine).Required();
    t.Add("middleLine", &ChristmasEnvironment::_middleLine).Required();
    t.Add("bottomLine", &ChristmasEnvironment::_bottomLine).Required();
    t.Add("choices", &ChristmasEnvironment::_choices).Required();
    t.Add("choicesGrid", &ChristmasEnvironment::_choicesGrid).Required();
    t.Add("toysStorage", &ChristmasEnvironment::_toysStorage).Required();
    t.Add("endGameGlow", &ChristmasEnvironment::_endGameGlow);
}

void ChristmasEnvironment::Initialize(std::vector<TaskDifficultySettings> settings) {
    _choicesGrid->InitializeGrid();
    _activeElements.clear();
    BaseEnvironment::Initialize(std::move(settings));
}

// Replaces the base's list of whole roots. It takes the children of the visible row that are not
// toy slots, then the bare picture of each toy in use, so glows and holder sprites stay out.
std::vector<engine::Handle<engine::SceneObject>> ChristmasEnvironment::Finished() const {
    std::vector<engine::Handle<engine::SceneObject>> finished;
    for (const auto* view : {&_oneLineView, &_twoLineView})
        if (auto* row = view->TryGet(); row && row->ActiveSelf())
            for (const auto& child : row->Children())
                if (child->GetComponent<ToyBehaviour>() == nullptr) finished.emplace_back(child.Raw());
    for (const auto& toy : _activeElements)
        if (auto* picture = toy ? toy->Picture() : nullptr) finished.emplace_back(picture);
    return finished;
}

// Picks the slots for the level and checks them against the task. It needs the current pattern, so
// it runs after the base's StartLevel.
void ChristmasEnvironment::SetObjectsState(PatternType patternType, DifficultyType difficulty) {
    bool oneRow = patternType == PatternType::WhatNext;
    _oneLineView->SetActive(oneRow);
    _twoLineView->SetActive(!oneRow);
    // Easy levels leave out the slot at each end of a line: of seven slots, indices 1 to 5 are
    // used.
    size_t margin = difficulty == DifficultyType::Easy ? 1 : 0;
    auto take = [&](const std::vector<engine::Handle<ToyBehaviour>>& line) {
        // Written as i + margin < size, since size - margin would wrap round to a huge number for
        // an empty line.
        for (size_t i = margin; i + margin < line.size(); ++i) _activeElements.push_back(line[i]);
    };
    if (oneRow) {
        take(_middleLine);
    } else {
        take(_topLine);
        take(_bottomLine);
    }
    const auto& task = CurrentPattern();
    size_t used = task.PatternElements.size() + task.Holders.size();
    // The counts must agree exactly, because StartLevel walks these slots by index without
    // checking. A task of eight elements and two holders needs ten slots, such as two lines of
    // five.
    if (_activeElements.size() != used)
        throw std::out_of_range(
            fmt::format("The Christmas rows use {} slots for a task of {}", _activeElements.size(), used));
    if (_choices.size() < task.Choices.size())
        throw std::out_of_range(
            fmt::format("The Christmas choices have {} slots for {} choices", _choices.size(), task.Choices.size()));
    _choicesGrid->SetHorizontalCellsCount(static_cast<int>(task.Choices.size()));
    for (size_t i = 0; i < task.Choices.size(); ++i) _choicesGrid->PlaceObjectToGrid(*_choices[i]);
}

// Dresses a slot for a descriptor. It throws for a shape that is not a Christmas one, for a shape
// and colour missing from the storage, and for a shape the slot has no variant of.
void ChristmasEnvironment::Setup(ToyBehaviour& slot, const ElementDescriptor& descriptor) const {
    if (!descriptor.Shape.Is<ChristmasElementShape>())
        throw std::invalid_argument(fmt::format("Christmas has no toy of the shape {}", descriptor.Shape.Name()));
    auto shape = static_cast<ChristmasElementShape>(descriptor.Shape.Value());
    slot.Owner().SetActive(true);
    slot.SetToy(_toysStorage->Find(shape, descriptor.Color), descriptor.Size);
    slot.SetKey(descriptor.Key);
}

void ChristmasEnvironment::StartLevel(PatternType patternType, DifficultyType difficulty) {
    BaseEnvironment::StartLevel(patternType, difficulty);
    SetObjectsState(patternType, difficulty);
    const auto& task = CurrentPattern();
    // One counter runs through both loops, so the holders take the slots after the pattern
    // elements: eight elements use 0 to 7 and the first holder gets 8.
    size_t slot = 0;
    for (const auto& descriptor : task.PatternElements) {
        auto& toy = *_activeElements[slot++];
        Setup(toy, *descriptor);
        toy.ActivateElement(true);
        toy.ShowHolderSprite(false);
        PatternElements.emplace_back(&toy);
    }
    for (const auto& descriptor : task.Holders) {
        auto& toy = *_activeElements[slot++];
        Setup(toy, *descriptor);
        // The holder's toy and key are set already and only hidden here, so a right answer merely
        // has to show it.
        toy.ActivateElement(false);
        toy.ShowHolderSprite(true);
        Holders.emplace_back(&toy);
    }
    for (size_t i = 0; i < task.Choices.size(); ++i) {
        auto& toy = *_choices[i];
        Setup(toy, *task.Choices[i]);
        toy.ActivateElement(true);
        Choices.emplace_back(&toy);
    }
}

engine::Task<> ChristmasEnvironment::StartGameplayAsync() {
    co_await BaseEnvironment::StartGameplayAsync();
    auto intro = engine::New<engine::Sequence>();
    intro->SetDelay(1);
    // Only the choices grow in; the toys in the rows stand at full size from StartLevel on.
    for (const auto& choice : Choices)
        intro->Append(GrowFromZero(choice->PatternElementTransform(), StartAnimationTime));
    intro->SetTarget(*this);
    co_await *intro;
    if (auto* choice = RightChoice()) SetHelperShowPosition(glm::vec2(choice->PatternElementTransform().Position()));
}

engine::Task<> ChristmasEnvironment::DoWrongChoiceAsync(engine::Handle<ElementBehaviour> choice) {
    return Punch(choice);
}

// Works like the sea's move, without the turning about. It takes no token: after the wait it tests
// only that both slots are alive, and its callers check for a cancelled level once it returns.
engine::Task<> ChristmasEnvironment::MoveChoiceAsync(engine::Handle<ElementBehaviour> choice) {
    choice->PlayMove();
    // Kept as a handle from before the wait, so the toy arrives at the holder it set out for.
    engine::Handle<ElementBehaviour> holder = Holders.at(static_cast<size_t>(CurrentElementToFind));
    choice->SetSortingOrder(choice->SortingOrder() - 1);
    auto& toy = choice->PatternElementTransform();
    glm::vec3 start = toy.Position();
    glm::vec3 end = holder->PatternElementTransform().Position();
    float seconds = MoveAnimationSpeed > 0 ? glm::distance(start, end) / MoveAnimationSpeed : 0;
    co_await *engine::DoMove(toy, end, seconds);
    if (!choice.IsAlive() || !holder.IsAlive()) co_return;
    choice->PlayIdle();
    toy.SetPosition(start);
    holder->ActivateElement(true);
    holder->ShowHolderSprite(false);
    choice->SetSortingOrder(choice->SortingOrder() + 1);
    co_await *GrowFromZero(toy, StartAnimationTime);
}

engine::Task<> ChristmasEnvironment::DoRightChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                                        engine::CancellationToken level) {
    co_await MoveChoiceAsync(std::move(choice));
    if (!level.IsCancelled()) AdvanceToNextHolder();
}

engine::Task<> ChristmasEnvironment::DoEndChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                                      engine::CancellationToken level) {
    co_await MoveChoiceAsync(std::move(choice));
    if (level.IsCancelled()) co_return;
    // The toys light up one after another while the game goes on to the level's end.
    _glowSequence = engine::New<engine::Sequence>();
    // Appended, so each glow waits for the one before: ten toys at 0.2 seconds take 2 seconds.
    // Nothing awaits the sequence here, so it is held in a member for ClearLevel to stop.
    for (const auto& toy : _activeElements)
        if (toy.IsAlive()) _glowSequence->Append(toy->EnableGlow(_endGameGlow));
    _glowSequence->SetTarget(*this);
}

void ChristmasEnvironment::ClearLevel() {
    // Stopped first, as the sequence still works on toys that are reset below.
    if (_glowSequence) _glowSequence->Kill(false);
    _glowSequence = {};
    // Goes through all the choice slots, not just those of this level. They are fixed and used
    // again, so they return to their container before the grid is cleared.
    for (const auto& choice : _choices)
        if (choice.IsAlive()) choice->Owner().SetParent(_choicesContainer.TryGet(), true);
    _choicesGrid->ClearGrid();
    // The base resets the listed elements and holders once more, and these are the same slots, so
    // a toy's Reset has to bear being called twice. This pass also reaches slots picked by a
    // StartLevel that threw before listing them.
    for (const auto& toy : _activeElements)
        if (toy.IsAlive()) toy->Reset();
    _activeElements.clear();
    BaseEnvironment::ClearLevel();
}

void EnvironmentData::Fields(engine::FieldTable<EnvironmentData>& t) {
    t.Add("environment", &EnvironmentData::Environment).Required();
    t.Add("type", &EnvironmentData::Type).Required();
}

void PatternsEnvironmentStorage::Fields(engine::FieldTable<PatternsEnvironmentStorage>& t) {
    t.Add("environments", &PatternsEnvironmentStorage::Environments).Required();
}

// The first record of the type wins. The result is null both for a type without a record and for a
// record whose environment is gone, so callers have to test it.
BaseEnvironment* PatternsEnvironmentStorage::GetEnvironment(EnvironmentType type) const {
    for (const auto& record : Environments)
        if (record.Type == type) return record.Environment.TryGet();
    return nullptr;
}

}  // namespace games::patterns
