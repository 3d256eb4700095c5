/*
 * Implements the three pooled characters and what they do with items. The pumpkin and monster keep
 * a list of handles to worn items, which Creation turns into saved data and ResetPoolItem empties
 * into the items' pool. The cauldron wears nothing: ApplyItem starts a run that waits for the
 * item's jump, then the splash, then a random reaction, while the jump's own completion changes
 * the skin and returns the item. A newer item cancels the waits of earlier runs but not their
 * steps, so each run still raises its events while the cauldron lives.
 */
#include "games/halloween_creativity/characters.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace games::halloween_creativity {

void CharacterAbstract::Fields(engine::FieldTable<CharacterAbstract>& t) {
    t.Inherit<decor::ClickableUnit>();
    t.Add("type", &CharacterAbstract::_type).Required();
    t.Add("shadow", &CharacterAbstract::_shadow);
}

void CharacterAbstract::ShowShadow() {
    if (auto* shadow = _shadow.TryGet()) shadow->SetActive(true);
}

void CharacterAbstract::HideShadow() {
    if (auto* shadow = _shadow.TryGet()) shadow->SetActive(false);
}

// Adds without looking for a duplicate, so the caller checks HasItem first. The list comes into
// being with the first item.
void CharacterAbstract::StoreItem(decor::DecorItem& item) {
    if (!_items) _items.emplace();
    _items->emplace_back(&item);
}

// An item that isn't held is ignored, so callers may release without asking.
void CharacterAbstract::ReleaseItem(decor::DecorItem& item) {
    if (!_items) return;
    auto found = std::ranges::find_if(*_items, [&](const auto& held) { return held.TryGet() == &item; });
    if (found != _items->end()) _items->erase(found);
}

bool CharacterAbstract::HasItem(const decor::DecorItem& item) const {
    return _items && std::ranges::any_of(*_items, [&](const auto& held) { return held.TryGet() == &item; });
}

void CharacterAbstract::ReturnToPool() {
    if (!_outOfPool) return;
    // Cleared before the event, so a listener that asks for the return again raises nothing more.
    _outOfPool = false;
    _onReturnToPool.Raise(this);
}

// Keeps the order in which items were applied and skips those already destroyed. Positions are
// relative to the character, so they hold wherever it is parked.
decor::SavedCreation CharacterAbstract::Creation() const {
    decor::SavedCreation creation{.Kind = static_cast<int>(_type)};
    if (!_items) return creation;
    const auto& transform = GetTransform();
    for (const auto& held : *_items)
        if (auto* item = held.TryGet())
            creation.Items.push_back({item->Type(),
                                      glm::vec2(transform.InverseTransformPoint(item->GetTransform().Position())),
                                      item->SortingOrder()});
    return creation;
}

void CharacterAbstract::ResetPoolItem() {
    _outOfPool = false;
    Owner().SetActive(false);
    auto& transform = GetTransform();
    transform.SetLocalScale(glm::vec3(1));
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (_items) {
        // The items go back to a pool that may reparent them: walk a copy.
        auto held = std::move(*_items);
        // From here the character holds nothing, so a call to ReleaseItem or HasItem during the
        // returns can't touch the list being walked.
        _items.reset();
        for (auto& each : held)
            if (auto* item = each.TryGet()) item->ReturnToPool();
    }
}

void CharacterAbstract::DisableItemColliders() {
    if (!_items) return;
    for (auto& held : *_items)
        if (auto* item = held.TryGet()) item->SetActiveCollider(false);
}

void PumpkinCharacter::Fields(engine::FieldTable<PumpkinCharacter>& t) {
    t.Inherit<CharacterAbstract>();
    t.Add("itemsLayer", &PumpkinCharacter::_itemsLayer);
}

// Falls back to the character's own object, so items always get a parent.
engine::SceneObject& PumpkinCharacter::ItemsLayer() const {
    auto* layer = _itemsLayer.TryGet();
    return layer ? *layer : Owner();
}

void PumpkinCharacter::PlaceCurrentItem(decor::DecorItem& item) { item.Owner().SetParent(&ItemsLayer(), true); }

void MonsterCharacter::Fields(engine::FieldTable<MonsterCharacter>& t) {
    t.Inherit<CharacterAbstract>();
    t.Add("colors", &MonsterCharacter::Colors);
    t.Add("view", &MonsterCharacter::_view);
    t.Add("belowLayer", &MonsterCharacter::_belowLayer);
    t.Add("aboveLayer", &MonsterCharacter::_aboveLayer);
}

void MonsterCharacter::StartDecoration() {
    if (Colors.empty()) return;
    // The index relies on Range leaving out its upper bound: three colours give 0, 1 or 2. An
    // empty list has returned above.
    SetBodyColor(Colors[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(Colors.size())))]);
}

void MonsterCharacter::SetBodyColor(glm::vec4 color) {
    if (auto* view = _view.TryGet()) view->SetColor(color);
}

glm::vec4 MonsterCharacter::BodyColor() const {
    auto* view = _view.TryGet();
    // With no view the colour counts as opaque white, which Creation writes as "#ffffffff".
    return view ? view->Color() : glm::vec4(1);
}

void MonsterCharacter::PlaceCurrentItem(decor::DecorItem& item) {
    auto* layer = IsUnderLayer(item) ? _belowLayer.TryGet() : _aboveLayer.TryGet();
    item.Owner().SetParent(layer ? layer : &Owner(), true);
}

namespace {

std::string MonsterLookOfColor(glm::vec4 color) {
    // Clamps, then rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, written "80", and
    // 1.2 becomes 255, written "ff". MonsterColorOfLook reads the same form back.
    const auto byte = [](float channel) { return static_cast<unsigned>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace

decor::SavedCreation MonsterCharacter::Creation() const {
    auto creation = CharacterAbstract::Creation();
    creation.Look = MonsterLookOfColor(BodyColor());
    return creation;
}

std::optional<glm::vec4> MonsterColorOfLook(std::string_view look) {
    unsigned r = 0, g = 0, b = 0, a = 0;
    // The length is checked first because %02x also accepts a single digit, so a shorter text
    // could otherwise pass as four channels.
    if (look.size() != 9 || look[0] != '#') return std::nullopt;
    // sscanf needs a terminated string, which a string_view doesn't promise.
    const std::string text(look);
    if (std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) != 4) return std::nullopt;
    // "#ff8000ff" gives 255, 128, 0, 255 and so about (1, 0.502, 0, 1).
    return glm::vec4(r, g, b, a) / 255.0f;
}

namespace {

engine::Task<> CauldronItemColliderOffNextFrame(engine::Handle<decor::DecorItem> item) {
    co_await engine::NextFrame();
    if (auto* alive = item.TryGet()) alive->SetActiveCollider(false);
}

}  // namespace

// One thrown item's passage through the pot. The list and the coroutine share it: the list to
// cancel it, the coroutine to test it and to find its own entry again by pointer.
struct CauldronCharacter::Run {
    engine::CancellationSource source;
};

void CauldronCharacter::Fields(engine::FieldTable<CauldronCharacter>& t) {
    t.Inherit<CharacterAbstract>();
    t.Add("animation", &CauldronCharacter::_animation).Required();
    t.Add("itemsLayer", &CauldronCharacter::_itemsLayer);
    t.Add("itemMovePoint", &CauldronCharacter::_itemMovePoint);
    t.Add("skinData", &CauldronCharacter::SkinData);
    t.Add("reactionSounds", &CauldronCharacter::ReactionSounds);
    t.Add("splashAnimation", &CauldronCharacter::SplashAnimation);
    t.Add("itemTargetScale", &CauldronCharacter::ItemTargetScale);
}

CauldronCharacter::CauldronCharacter() = default;
CauldronCharacter::~CauldronCharacter() = default;

// Only forgets the jumps; KillTweens is what stops them. A forgotten jump that completes finds no
// entry to erase and still hands its item back.
void CauldronCharacter::StartDecoration() { _jumps.clear(); }

void CauldronCharacter::PlaceCurrentItem(decor::DecorItem& item) {
    auto* layer = _itemsLayer.TryGet();
    item.Owner().SetParent(layer ? layer : &Owner(), true);
}

void CauldronCharacter::ApplyItem(decor::DecorItem& item) {
    // Earlier runs are cancelled before the new one joins the list, or it would be cancelled too.
    CancelExistingRuns();
    // Guards the random index below. The item still goes back to its pool, as no jump will return
    // it.
    if (ReactionSounds.empty()) {
        foundation::DevLog::LogError(fmt::format("{}: the cauldron has no reaction", Owner().Path()));
        item.ReturnToPool();
        return;
    }
    auto run = std::make_shared<Run>();
    _runs.push_back(run);
    const auto& pair = ReactionSounds[static_cast<size_t>(
        foundation::PelloRandom::Range(0, static_cast<int32_t>(ReactionSounds.size())))];
    // The run gets its own copy of this name, so a later item can't change which animation it
    // plays. The sound key is looked up by this field and so follows the latest item.
    _lastReaction = pair.Animation;
    foundation::FrameTaskExtensions::Run(ApplyItemAsync(engine::Handle<CauldronCharacter>(this),
                                                        engine::Handle<decor::DecorItem>(&item), _lastReaction, run));
    // Flying into the pot, it can no longer be touched.
    foundation::FrameTaskExtensions::Run(CauldronItemColliderOffNextFrame(engine::Handle<decor::DecorItem>(&item)));
}

// Saves no items, because whatever went into the pot survives only as the skin.
decor::SavedCreation CauldronCharacter::Creation() const {
    return {.Kind = static_cast<int>(Type()), .Look = _skin, .Items = {}};
}

bool CauldronCharacter::SetSkin(const std::string& skin) {
    auto* animation = _animation.TryGet();
    if (!animation || !animation->HasData()) return false;
    auto& skeleton = animation->GetSkeleton();
    try {
        skeleton.SetSkin(skin);
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(fmt::format("{}: {}", Owner().Path(), error.what()));
        return false;
    }
    // Puts the slots back to their setup attachments, so that they show the new skin and not what
    // the old one left in them.
    skeleton.SetSlotsToSetupPose();
    // Recorded only once the skeleton has taken the skin, so Creation never saves a name that
    // failed here.
    _skin = skin;
    return true;
}

HalloweenCreativityAudioEnum CauldronCharacter::GetReactionAudioKey() const {
    return ReactionAudioKey(ReactionSounds, _lastReaction);
}

// Returns an empty reference when there is no skeleton data or no name; ApplyItemAsync then skips
// the wait.
engine::Ref<engine::TrackEntry> CauldronCharacter::PlayAnimation(const std::string& name, bool loop) {
    auto* animation = _animation.TryGet();
    if (!animation || !animation->HasData() || name.empty()) return {};
    return animation->State().SetAnimation(ReactionTrack, name, loop);
}

// Leaves the list as it is: each run takes itself out when its coroutine ends.
void CauldronCharacter::CancelExistingRuns() {
    for (auto& run : _runs) run->source.Cancel();
}

// Waits for the task, or no longer once the run is hurried; never passes on the task's failure.
engine::Task<> CauldronCharacter::WaitOrCancelledAsync(engine::Task<> task, std::shared_ptr<Run> run) {
    while (!task.IsDone() && !run->source.IsCancelled()) co_await engine::NextFrame();
}

engine::Task<> CauldronCharacter::ApplyItemAsync(engine::Handle<CauldronCharacter> self,
                                                 engine::Handle<decor::DecorItem> item, std::string reaction,
                                                 std::shared_ptr<Run> run) {
    // Takes the run off the list on every way out, the early returns included, so RunsInProgress
    // doesn't count a finished run.
    struct Finally {
        engine::Handle<CauldronCharacter> self;
        std::shared_ptr<Run> run;
        ~Finally() {
            if (auto* cauldron = self.TryGet()) std::erase(cauldron->_runs, run);
        }
    } finally{self, run};
    if (auto* cauldron = self.TryGet(); cauldron && item.TryGet())
        co_await WaitOrCancelledAsync(PlayMoveToCauldronAnimationAsync(self, item), run);
    // Asked anew after each wait, since the cauldron may have been destroyed meanwhile.
    auto* cauldron = self.TryGet();
    if (!cauldron) co_return;
    // Cancelling shortens only the waits. If a second item lands while the first run waits for its
    // jump, the first run goes on to raise its splash and reaction on a following frame.
    cauldron->OnSplash.Raise();
    auto splash = cauldron->PlayAnimation(cauldron->SplashAnimation, false);
    if (splash) co_await WaitOrCancelledAsync(engine::WaitForEntry(splash), run);
    cauldron = self.TryGet();
    if (!cauldron) co_return;
    cauldron->OnReaction.Raise();
    auto answer = cauldron->PlayAnimation(reaction, false);
    if (answer) co_await WaitOrCancelledAsync(engine::WaitForEntry(answer), run);
}

engine::Task<> CauldronCharacter::PlayMoveToCauldronAnimationAsync(engine::Handle<CauldronCharacter> self,
                                                                   engine::Handle<decor::DecorItem> item) {
    auto* cauldron = self.TryGet();
    auto* flying = item.TryGet();
    if (!cauldron || !flying) co_return;
    auto& transform = flying->GetTransform();
    const glm::vec3 euler = transform.LocalEulerAngles();
    auto* point = cauldron->_itemMovePoint.TryGet();
    // Without a move point the item flies to the cauldron's own position.
    const glm::vec3 end = point ? point->GetTransform().Position() : cauldron->GetTransform().Position();
    auto jump = engine::New<engine::Sequence>();
    jump->Join(engine::DoJump(transform, end, JumpPower, 1, JumpDuration));
    // The turn is added to the present angle: an item at 30 degrees ends at 230.
    jump->Join(engine::DoLocalRotate(transform, euler + glm::vec3(0, 0, RotationOffset), JumpDuration));
    jump->Join(engine::DoScale(transform, glm::vec3(cauldron->ItemTargetScale, 0), JumpDuration));
    jump->SetTarget(flying->Owner());
    // The callback captures a plain pointer, because a counted reference to the tween held inside
    // its own callback would keep it alive for good.
    engine::Tween* raw = jump.Raw();
    jump->OnComplete([self, item, raw] {
        if (auto* alive = self.TryGet()) alive->MoveTweenComplete(*raw, item);
    });
    // Listed before the wait, so KillTweens can reach the jump while it flies. The list's
    // reference is separate from the one in this coroutine.
    cauldron->_jumps.push_back(jump);
    co_await *jump;
}

void CauldronCharacter::MoveTweenComplete(engine::Tween& jump, engine::Handle<decor::DecorItem> handle) {
    // The jump serves only as an address to compare and isn't used after this, since the erase may
    // drop a reference to it.
    std::erase_if(_jumps, [&](const auto& each) { return each.Raw() == &jump; });
    auto* item = handle.TryGet();
    if (!item) return;
    // A type no skin lists keeps the skin shown; the item goes back all the same.
    if (const auto* skin = FindCauldronSkin(SkinData, static_cast<CauldronItemType>(item->Type())))
        SetSkin(skin->SkinName);
    else
        foundation::DevLog::LogError(
            fmt::format("{}: no skin of the cauldron takes item type {}", Owner().Path(), item->Type()));
    // Comes last, because the skin lookup and the message still need the item's type.
    item->ReturnToPool();
}

void CauldronCharacter::KillTweens() {
    // The list is moved out first, so whatever a kill sets off can't change the vector being
    // walked.
    auto jumps = std::move(_jumps);
    _jumps.clear();
    for (auto& jump : jumps) jump->Kill();
}

void CauldronCharacter::OnDestroyed() {
    CancelExistingRuns();
    // Drops only the list's share; a coroutine still waiting keeps its own Run and stops when it
    // finds the cauldron gone.
    _runs.clear();
    KillTweens();
    CharacterAbstract::OnDestroyed();
}

}  // namespace games::halloween_creativity
