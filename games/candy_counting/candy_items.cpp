/*
 * Carries candies from the pool through a level and animates them in their holder. CandyFactory
 * hands out candies, AddVariableItems lays them in the grid at zero scale, and
 * GetStartLevelSequence pops them in one by one. After that a holder either fades its candies or
 * merges them into the first one and flies it to the mouth. The order of _items is the order of
 * filling the grid, and the layout, the pops and the merge all rely on it. Running animations are
 * kept in _tweens and _startScaleSequence so that they can be killed before the candies go.
 */
#include "games/candy_counting/candy_items.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>

namespace games::candy_counting {

namespace {

void KillAll(std::vector<engine::Ref<engine::Tween>>& tweens) {
    for (auto& tween : tweens)
        if (tween && tween->IsActive()) tween->Kill();
    tweens.clear();
}

}  // namespace

// --- pooled items ---

void PoolableItem::Fields(engine::FieldTable<PoolableItem>& t) {
    t.Add("spriteRenderer", &PoolableItem::_spriteRenderer).Required();
}

void PoolableItem::InitializeItem() {
    // ResetPoolItem returns the item to this parent, so it has to be recorded before the item is
    // moved to another one.
    _baseParent = Owner().Parent();
    Enable(false);
}

void PoolableItem::ResetPoolItem() {
    Owner().SetParent(_baseParent.TryGet(), true);
    Enable(false);
}

void PoolableItem::Enable(bool enabled) {
    Owner().SetActive(enabled);
    // The tint goes back to opaque white on both enabling and disabling. This undoes the zero
    // alpha that a fade or a merge leaves, so a reused candy is visible again.
    if (auto* renderer = _spriteRenderer.TryGet()) renderer->style.tint = glm::vec4(1);
}

// --- candies ---

glm::ivec2 CandyGridShape(int count, glm::ivec2 most) {
    if (count <= 0 || most.x <= 0 || most.y <= 0) return {0, 0};
    // Rows are rounded up first, then columns are made just wide enough for them. With at most 3
    // by 3 cells, 5 candies give 2 rows and 3 columns, and 4 candies give 2 by 2. Twelve candies
    // would need 4 rows and are capped at 3 by 3, which has cells for only 9.
    int rows = std::min((count + most.x - 1) / most.x, most.y);
    int columns = std::min((count + rows - 1) / rows, most.x);
    return {columns, rows};
}

void CandyBehaviour::Fields(engine::FieldTable<CandyBehaviour>& t) { t.Inherit<PoolableItem>(); }

void CandyBehaviour::SetSprite(engine::Ref<engine::Sprite> sprite) {
    auto& renderer = *_spriteRenderer;
    renderer.style.size.reset();
    if (sprite) {
        glm::vec2 size = sprite->Size();
        float longer = std::max(size.x, size.y);
        // The factor makes the picture's longer side one unit while keeping its proportions: a 2
        // by 1 picture gets 0.5. A picture of zero size gets 1 to avoid dividing by zero, and a
        // null sprite keeps the former factor.
        _deltaSize = longer > 0 ? 1 / longer : 1;
    }
    renderer.sprite = std::move(sprite);
}

// This is the local scale, with the picture's factor already in it, and not the value given to
// SetSize. With a factor of 0.5, SetSize({3, 3}) makes Size() return 1.5 by 1.5.
glm::vec2 CandyBehaviour::Size() const { return glm::vec2(GetTransform().LocalScale()); }

void CandyBehaviour::SetSize(glm::vec2 size) { GetTransform().SetLocalScale({size * _deltaSize, 0}); }

glm::vec2 CandyBehaviour::Position() const { return glm::vec2(GetTransform().Position()); }

void CandyBehaviour::SetPosition(glm::vec2 position) { GetTransform().SetPosition({position, 0}); }

void CandyBehaviour::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

// --- holders ---

void CandyChoiseItem::Fields(engine::FieldTable<CandyChoiseItem>& t) {
    t.Inherit<PoolableItem>();
    t.Add("grid", &CandyChoiseItem::_grid).Required();
    t.Add("collider2D", &CandyChoiseItem::_collider2D).Required();
    t.Add("highlighter", &CandyChoiseItem::_highlighter).Required();
    t.Add("startLevelAnimationDuration", &CandyChoiseItem::startLevelAnimationDuration);
    t.Add("scaleDuration", &CandyChoiseItem::scaleDuration);
    t.Add("scaleModificator", &CandyChoiseItem::scaleModificator);
    t.Add("endLevelMoveDuration", &CandyChoiseItem::endLevelMoveDuration);
    t.Add("endLevelScaleDuration", &CandyChoiseItem::endLevelScaleDuration);
    t.Add("endGameScaleModificator", &CandyChoiseItem::endGameScaleModificator);
    t.Add("endGameFlyTime", &CandyChoiseItem::endGameFlyTime);
    t.Add("highlightTime", &CandyChoiseItem::highlightTime);
    t.Add("highliterColor", &CandyChoiseItem::highliterColor);
}

void CandyChoiseItem::InitializeItem() {
    PoolableItem::InitializeItem();
    _grid->InitializeGrid();
}

void CandyChoiseItem::ResetPoolItem() {
    PoolableItem::ResetPoolItem();
    _grid->ClearGrid();
    _collider2D->SetSize(_grid->Size());
    _highlighter->style.tint = glm::vec4(1, 1, 1, 0);
}

// Until this has run, a wrong tap fades the candies without a voice line, as there is neither a
// controller nor a list of lines.
void CandyChoiseItem::InitializeAudio(engine::Handle<core::audio::AudioController> audio,
                                      services::localization::Language language) {
    _audioController = std::move(audio);
    _language = language;
    _wrongTypeSounds.emplace(std::vector<CandyCountingAudioEnum>{CandyCountingAudioEnum::dont_give_up,
                                                                 CandyCountingAudioEnum::lets_try_again,
                                                                 CandyCountingAudioEnum::one_more_time});
}

void CandyChoiseItem::AddVariableItems(const std::vector<engine::Handle<CandyBehaviour>>& candies, int count) {
    // The key is the count asked for; it is not derived from the handles that turn out to be
    // alive.
    _savedKey = count;
    _items.clear();
    for (const auto& candy : candies)
        if (candy.IsAlive()) _items.push_back(candy);
    LayOutCandies();
    for (const auto& candy : _items) {
        candy->Enable(true);
        // Zero scale hides the candies until the start sequence pops them in.
        candy->SetSize({0, 0});
    }
    glm::vec4 color = highliterColor;
    // The authored colour is kept and only its alpha is cleared, so the win highlight just has to
    // fade the alpha in and out.
    color.a = 0;
    _highlighter->style.tint = color;
    // A single candy has no second one to read, so its own position is the meeting point. With no
    // candies the former point stays.
    if (_items.size() == 1)
        _centrePosition = _items.front()->Position();
    else if (_items.size() > 1)
        _centrePosition = {(_items.front()->Position().x + _items.back()->Position().x) / 2,
                           (_items[0]->Position().y + _items[1]->Position().y) / 2};
}

void CandyChoiseItem::LayOutCandies() {
    // The authored cell counts are taken once, because the lines below overwrite them in the grid.
    // Read again after a layout of one candy, the limit would be 1 by 1.
    if (_mostCells.x == 0) _mostCells = {_grid->HorizontalCellsCount(), _grid->VerticalCellsCount()};
    glm::ivec2 shape = CandyGridShape(static_cast<int>(_items.size()), _mostCells);
    _grid->SetHorizontalCellsCount(shape.x);
    _grid->SetVerticalCellsCount(shape.y);
    for (const auto& candy : _items) _grid->PlaceObjectToGrid(candy.Get());
    if (!_grid->horizontalPlacing || shape.x == 0) return;
    // Centres a short last row. Five candies in 3 by 2 cells fill one row of 3 and leave 2, which
    // move by half a cell; seven in 3 by 3 leave 1, which moves by a whole cell. A full last row,
    // or more candies than cells, is left as placed.
    int full = shape.x * (shape.y - 1);
    int last = static_cast<int>(_items.size()) - full;
    if (last <= 0 || last >= shape.x) return;
    // Half the width of the empty cells: the cells' centres run in the grid's filling direction.
    glm::vec2 shift =
        (_grid->GetCellCentrePos(shape.x - 1, shape.y - 1) - _grid->GetCellCentrePos(last - 1, shape.y - 1)) / 2.0f;
    // Rows are filled in list order, so the last row's candies start at index full.
    for (size_t i = static_cast<size_t>(full); i < _items.size(); ++i)
        _items[i]->SetPosition(_items[i]->Position() + shift);
}

void CandyChoiseItem::RemoveVariableItems() {
    // The animations drive these candies' transforms and renderers, so they are stopped before the
    // candies are destroyed.
    KillAll(_tweens);
    if (_startScaleSequence && _startScaleSequence->IsActive()) _startScaleSequence->Kill();
    for (const auto& candy : _items)
        if (candy.IsAlive()) candy->Destroy();
    _items.clear();
    _grid->ClearGrid();
}

engine::Ref<engine::Sequence> CandyChoiseItem::GetStartLevelSequence() {
    // Taps are switched on when the sequence is built, not when it ends. This also brings back a
    // holder that a wrong tap switched off.
    _collider2D->SetEnabled(true);
    glm::vec2 cell = _grid->CellSize();
    // The pitch climbs by one step per candy and the last pop is always one step below normal.
    // Three candies sound at 1 minus three, two and one steps.
    float pitch = 1 - PitchStep * static_cast<float>(_items.size());
    auto sequence = engine::New<engine::Sequence>();
    for (const auto& candy : _items) {
        auto& transform = candy->GetTransform();
        auto pop = engine::DoScale(transform, glm::vec3(cell * candy->DeltaSize(), 0), scaleDuration);
        pop->SetEase(engine::Ease::OutBack);
        // The callback holds its own handle and pitch instead of this holder, and checks the
        // handle because the controller may be gone when the pop ends.
        engine::Handle<core::audio::AudioController> audio = _audioController;
        pop->OnComplete([audio, pitch] {
            if (auto* controller = audio.TryGet())
                if (auto stream = controller->PlaySound(CandyCountingAudioEnum::Bubble_Destroy))
                    stream->SetPitch(pitch);
        });
        sequence->Append(pop);
        pitch += PitchStep;
    }
    sequence->SetTarget(*this);
    return sequence;
}

engine::Ref<engine::Sequence> CandyChoiseItem::ScaleSequence(glm::vec2 size, float duration) {
    auto sequence = engine::New<engine::Sequence>();
    // Joined tweens run side by side, so all candies change size together, each by its own
    // picture's factor.
    for (const auto& candy : _items)
        if (candy.IsAlive())
            sequence->Join(engine::DoScale(candy->GetTransform(), glm::vec3(size * candy->DeltaSize(), 0), duration));
    return sequence;
}

void CandyChoiseItem::PlayStartScaleSequence() {
    glm::vec2 cell = _grid->CellSize();
    // One pass has two steps, so it takes two thirds of the set duration: 0.9 s gives steps of 0.3
    // s and a pass of 0.6 s.
    float step = startLevelAnimationDuration / 3;
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(ScaleSequence(cell * scaleModificator, step));
    sequence->Append(ScaleSequence(cell, step));
    sequence->SetLoops(PulseLoops, engine::LoopType::Yoyo);
    sequence->SetTarget(*this);
    // Kept apart from _tweens so that the win sequence can stop the pulse alone.
    _startScaleSequence = sequence;
}

engine::Ref<engine::Sequence> CandyChoiseItem::FadeCandies() {
    auto sequence = engine::New<engine::Sequence>();
    for (const auto& candy : _items)
        if (candy.IsAlive()) sequence->Join(engine::DoFade(candy->SpriteRenderer(), 0, endLevelMoveDuration));
    sequence->SetTarget(*this);
    // Tracked so that removing the candies or destroying the holder also ends the fade. The
    // candies stay in _items, invisible, until they are removed.
    _tweens.push_back(sequence);
    return sequence;
}

engine::Ref<engine::Sequence> CandyChoiseItem::GetWrongClickSequence() {
    // The holder takes no more taps while its candies fade. The returned sequence lets the caller
    // wait for the fade.
    _collider2D->SetEnabled(false);
    // The former line is cut off first, so two voice lines of this holder do not overlap.
    _wrongAudioStream.Stop();
    if (auto* audio = _audioController.TryGet(); audio && _wrongTypeSounds)
        _wrongAudioStream = audio->PlayLocalizedSound(_wrongTypeSounds->Get(), _language);
    return FadeCandies();
}

void CandyChoiseItem::StartEndGameSequence() { FadeCandies(); }

engine::Task<> CandyChoiseItem::StartWinGameSequenceAsync(glm::vec2 mouthPosition,
                                                          engine::Handle<engine::ParticleSystem> particles,
                                                          std::function<void()> flyToMouth,
                                                          std::function<void()> complete) {
    // Without candies there is nothing to fly, and neither callback runs.
    if (_items.empty()) co_return;
    auto highlight = engine::New<engine::Sequence>();
    highlight->Append(engine::DoFade(*_highlighter, HighlightAlpha, highlightTime));
    highlight->Append(engine::DoFade(*_highlighter, 0, highlightTime));
    _tweens.push_back(highlight);
    // The pulse has to stop before the size is read below; left running, it would also fight the
    // merge over the same scales.
    if (_startScaleSequence && _startScaleSequence->IsActive()) _startScaleSequence->Kill();

    engine::Handle<CandyBehaviour> first = _items.front();
    glm::vec2 size = first->Size();
    // Size() already contains the picture's factor, so DeltaSize is not applied again. A scale of
    // 0.5 with a modificator of 2 merges at 1.
    glm::vec3 merged(size * endGameScaleModificator, 0);
    first->SpriteRenderer().SetSortingOrder(MergedCandySortingOrder);

    auto main = engine::New<engine::Sequence>();
    main->SetTarget(*this);
    // A single candy has nothing to merge with and goes straight to the growth step.
    if (_items.size() > 1) {
        bool firstStep = true;
        for (const auto& candy : _items) {
            auto& transform = candy->GetTransform();
            auto grow = engine::DoScale(transform, merged, endLevelMoveDuration);
            grow->SetEase(engine::Ease::InSine);
            auto move = engine::DoMove(transform, glm::vec3(_centrePosition, 0), endLevelMoveDuration);
            move->SetEase(engine::Ease::InSine);
            // The other candies vanish on reaching the centre, which leaves the first one standing
            // for them all.
            if (candy != first) {
                engine::Handle<CandyBehaviour> merging = candy;
                move->OnComplete([merging] {
                    if (auto* live = merging.TryGet()) live->SpriteRenderer().style.tint.a = 0;
                });
            }
            // The first tween opens the step and the rest join it, so all candies grow and move at
            // once; appending each would play them in turn.
            if (firstStep)
                main->Append(grow);
            else
                main->Join(grow);
            main->Join(move);
            firstStep = false;
        }
    }
    main->Append(engine::DoScale(first->GetTransform(), merged * MergedGrowth, endLevelScaleDuration));
    main->AppendCallback([particles, first] {
        if (!particles.IsAlive() || !first.IsAlive()) return;
        particles->GetTransform().SetPosition(first->GetTransform().Position());
        particles->Owner().SetActive(true);
        particles->Play();
    });
    main->AppendInterval(MergedHold);
    _tweens.push_back(main);
    // The particles stay on through the hold and are switched off once the whole sequence is over.
    co_await *main;
    if (particles.IsAlive()) particles->Owner().SetActive(false);
    // The flight is only started here, not awaited. The task therefore ends before the candy
    // arrives, and the caller learns of the arrival through complete.
    SendItemToCharacter(mouthPosition, std::move(flyToMouth), std::move(complete));
}

void CandyChoiseItem::SendItemToCharacter(glm::vec2 mouthPosition, std::function<void()> flyToMouth,
                                          std::function<void()> complete) {
    if (_items.empty() || !_items.front().IsAlive()) return;
    auto& transform = _items.front()->GetTransform();
    auto flight = engine::New<engine::Sequence>();
    flight->AppendCallback([flyToMouth] {
        if (flyToMouth) flyToMouth();
    });
    auto move = engine::DoMove(transform, glm::vec3(mouthPosition, 0), endGameFlyTime);
    move->SetEase(engine::Ease::InExpo);
    // The scale is read when the flight is built, after the merge, so the shrink starts from the
    // merged candy's size.
    auto shrink = engine::DoScale(transform, transform.LocalScale() * FlightShrink, endGameFlyTime);
    shrink->SetEase(engine::Ease::InExpo);
    flight->Join(move);
    flight->Join(shrink);
    // Runs on arrival at the mouth, before the short wait and the final shrink to nothing.
    flight->AppendCallback([complete] {
        if (complete) complete();
    });
    flight->AppendInterval(InMouthWait);
    flight->Append(engine::DoScale(transform, glm::vec3(0), InMouthShrink));
    flight->SetTarget(*this);
    _tweens.push_back(flight);
}

void CandyChoiseItem::OnDestroyed() {
    // Animations end before the base class tears the holder down, since they still refer to it and
    // its candies.
    KillAll(_tweens);
    if (_startScaleSequence && _startScaleSequence->IsActive()) _startScaleSequence->Kill();
    PoolableItem::OnDestroyed();
}

// --- the pool ---

CandyFactory::CandyFactory(const foundation::BasePoolTask& task, engine::SceneObject& container) {
    // The pool needs a real template to build from, so a task without one is refused here.
    if (!task.ItemPrefab()) throw std::invalid_argument("the candy pool task names no template");
    _poolFactory = std::make_unique<foundation::PoolFactory>(*task.ItemPrefab(), task.DefaultPoolCapacity(), container);
}

engine::Handle<CandyBehaviour> CandyFactory::CreateItem(const engine::Ref<engine::Sprite>& sprite) {
    auto* candy = dynamic_cast<CandyBehaviour*>(&_poolFactory->GetFreeObject());
    // A pooled object of another type is logged and gives an empty handle, which AddVariableItems
    // leaves out.
    if (!candy) {
        foundation::DevLog::LogError(foundation::LogTags::Game(), "Wrong item in pool task of CandyFactory");
        return {};
    }
    candy->SetSprite(sprite);
    candy->Enable(true);
    return engine::Handle<CandyBehaviour>(candy);
}

std::vector<engine::Handle<CandyBehaviour>> CandyFactory::CreateItems(const engine::Ref<engine::Sprite>& sprite,
                                                                      int count) {
    std::vector<engine::Handle<CandyBehaviour>> candies;
    // A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) candies.push_back(CreateItem(sprite));
    return candies;
}

}  // namespace games::candy_counting
