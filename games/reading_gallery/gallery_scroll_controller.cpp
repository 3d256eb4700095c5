/*
 * Runs the gallery's columns in the scene: it fills their tiles, spins them, judges each stop and
 * shows the hints. Initialize or InitializeAsync prepares the rows and cuts their pictures,
 * RandomizeScrollItemsAsync spins the playable columns, and StartGameplay attaches the listeners.
 * From then on a stopped scroll leads through OnScrollStopped to HandleScrollCompletionAsync,
 * which asks the shared column state for a verdict and raises Mistake, Correct or Complete. Much
 * of the work waits across frames, so handles and a cancel flag guard against a level that ends
 * meanwhile.
 */
#include "games/reading_gallery/gallery_scroll_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::reading_gallery {

// Only the tiles and the scroll are required. The buttons and the particles may be absent from a
// set, so they are reached through TryGet.
void BaseGalleryScrollController::ScrollItemsHolder::Fields(engine::FieldTable<ScrollItemsHolder>& t) {
    t.Add("ScrollItems", &ScrollItemsHolder::ScrollItems).Required();
    t.Add("InfiniteScroll", &ScrollItemsHolder::InfiniteScroll).Required();
    t.Add("NextButton", &ScrollItemsHolder::NextButton);
    t.Add("PreviousButton", &ScrollItemsHolder::PreviousButton);
    t.Add("ParticleSystem", &ScrollItemsHolder::ParticleSystem);
}

void BaseGalleryScrollController::Fields(engine::FieldTable<BaseGalleryScrollController>& t) {
    t.Add("scrollItemsHolders", &BaseGalleryScrollController::_scrollItemsHolders).Required();
}

// The base keeps no word list, so the parameter is unnamed and Prepare can pass an empty one.
void BaseGalleryScrollController::Initialize(engine::Handle<GamePartHost> host, WordDataHolder target,
                                             std::vector<WordDataHolder>, int givenColumns) {
    Host = std::move(host);
    CorrectWordDataHolder = std::move(target);
    CorrectLetterAmount = givenColumns;
}

// The base has nothing to spin, so its task finishes without waiting.
engine::Task<> BaseGalleryScrollController::RandomizeScrollItemsAsync(int) { co_return; }

void VerticalGalleryScrollItemsController::Fields(engine::FieldTable<VerticalGalleryScrollItemsController>& t) {
    t.Inherit<BaseGalleryScrollController>();
}

// Cuts every row before returning, where InitializeAsync spreads the same cuts over frames.
void VerticalGalleryScrollItemsController::Initialize(engine::Handle<GamePartHost> host, WordDataHolder target,
                                                      std::vector<WordDataHolder> words, int givenColumns) {
    Prepare(std::move(host), std::move(target), std::move(words), givenColumns);
    for (size_t row = 0; row < _rows.size(); ++row) CutRow(row);
}

engine::Task<> VerticalGalleryScrollItemsController::InitializeAsync(engine::Handle<GamePartHost> host,
                                                                     WordDataHolder target,
                                                                     std::vector<WordDataHolder> words,
                                                                     int givenColumns) {
    engine::Handle<VerticalGalleryScrollItemsController> self(this);
    Prepare(std::move(host), std::move(target), std::move(words), givenColumns);
    // The set's objects are made in the frame before the first cut, and each row in a frame of its
    // own while its picture, read ahead, is decoded on the pack's threads.
    for (size_t row = 0; row < _rows.size(); ++row) {
        co_await engine::NextFrame();
        // The controller may be destroyed during the wait. The handle is then empty, and leaving
        // here keeps the loop from reading _rows again.
        if (!self) co_return;
        CutRow(row);
    }
}

// The part both ways of initializing share. It has to run before CutRow, which relies on the
// slicer and _rows that are set here.
void VerticalGalleryScrollItemsController::Prepare(engine::Handle<GamePartHost> host, WordDataHolder target,
                                                   std::vector<WordDataHolder> words, int givenColumns) {
    BaseGalleryScrollController::Initialize(std::move(host), std::move(target), {}, givenColumns);
    // A slicer that was set beforehand is kept.
    if (!ImageSlicer) ImageSlicer = std::make_unique<layout::VerticalImageSlicer>();
    // Throws when more columns are given than the set has.
    _state.emplace(Columns(), givenColumns);
    if (_scrollItemsHolders.empty()) throw std::invalid_argument("Slices amount should be more than 1");
    // The first column sets the tile count the others must match, because CutRow uses one row
    // index for all columns.
    const size_t tiles = _scrollItemsHolders.front().ScrollItems.size();
    for (auto& holder : _scrollItemsHolders) {
        // No child moves a column until the cactus has spun it.
        holder.InfiniteScroll->SetActiveInput(false);
        if (holder.ScrollItems.size() != tiles)
            throw std::invalid_argument("Every column of a set needs the same number of tiles");
        const float height = holder.InfiniteScroll->Owner().GetComponent<engine::RectTransform>()->SizeDelta().y;
        for (size_t row = 0; row < tiles; ++row) {
            // Stacked from the top, the last tile at the bottom of the content, in the slot while
            // the content rests at (0, 0), whether or not a layout pass came first.
            if (auto* rect = holder.ScrollItems[row]->Owner().GetComponent<engine::RectTransform>()) {
                rect->SetAnchors({0.5f, 0}, {0.5f, 0});
                rect->SetPivot({0.5f, 0.5f});
                // Heights are measured from the content's bottom edge to the tile's centre. With 4
                // tiles of height 200, row 0 stands at 3.5 * 200 = 700 and row 3 at 0.5 * 200 =
                // 100.
                rect->SetAnchoredPosition({0, (static_cast<float>(tiles - 1 - row) + 0.5f) * height});
            }
        }
    }
    // The decoys come first and the target last, matching the tile order: with 4 tiles, rows 0 to
    // 2 are decoys and row 3 is the target at the bottom.
    _rows = ChooseDecoys(std::move(words), CorrectWordDataHolder, static_cast<int>(tiles));
    _rows.push_back(CorrectWordDataHolder);
    // Every row's picture is decoded ahead of the first cut.
    for (const auto& row : _rows) row.Texture.Prefetch();
}

// Fills one tile in every column from a single word. The width of the first column, cut down to a
// whole number, sets the middle strip width for the entire row.
void VerticalGalleryScrollItemsController::CutRow(size_t row) {
    auto& firstView = *_scrollItemsHolders.front().InfiniteScroll->Owner().GetComponent<engine::RectTransform>();
    const int middleWidth = static_cast<int>(firstView.SizeDelta().x);
    auto tiles = FillRow(_rows.at(row), Columns(), middleWidth, *ImageSlicer);
    for (size_t column = 0; column < _scrollItemsHolders.size(); ++column) {
        const auto& tile = tiles[column];
        _scrollItemsHolders[column].ScrollItems[row]->SetData(tile.Strip, tile.BackgroundColor, tile.FontColor,
                                                              tile.Letter, tile.ScrollItemType);
    }
}

glm::vec2 VerticalGalleryScrollItemsController::FirstScrollPosition() const {
    const glm::vec3 at = _scrollItemsHolders.front().InfiniteScroll->GetTransform().Position();
    return {at.x, at.y};
}

// Starts from the scroll's own position and takes the smallest x among the corners of the scroll
// and its buttons. With the scroll's left edge at -400 and a button reaching -420, the result is
// -420. An object without a RectTransform adds nothing.
float VerticalGalleryScrollItemsController::FirstColumnLeft() const {
    const auto& first = _scrollItemsHolders.front();
    float left = first.InfiniteScroll->GetTransform().Position().x;
    auto reach = [&](const engine::SceneObject& object) {
        if (auto* rect = object.GetComponent<engine::RectTransform>())
            for (const glm::vec3& corner : rect->WorldCorners()) left = std::min(left, corner.x);
    };
    reach(first.InfiniteScroll->Owner());
    if (auto* next = first.NextButton.TryGet()) reach(next->Owner());
    if (auto* previous = first.PreviousButton.TryGet()) reach(previous->Owner());
    return left;
}

float VerticalGalleryScrollItemsController::SlotLine(int column) const {
    // The columns stand on the slot line, which the scene puts at world height 0.
    return _scrollItemsHolders.at(static_cast<size_t>(column)).InfiniteScroll->GetTransform().Position().y;
}

// Heights are taken relative to the slot line, because SlotIndex looks for the one nearest 0. For
// a column without tiles SlotIndex gives -1, which the cast turns into an index that at() rejects
// by throwing.
ScrollItem& VerticalGalleryScrollItemsController::SlotTile(int column) const {
    const auto& items = _scrollItemsHolders.at(static_cast<size_t>(column)).ScrollItems;
    const float line = SlotLine(column);
    std::vector<float> heights;
    heights.reserve(items.size());
    for (const auto& item : items) heights.push_back(item->GetTransform().Position().y - line);
    return items.at(static_cast<size_t>(SlotIndex(heights))).Get();
}

bool VerticalGalleryScrollItemsController::IsResting(int column) const {
    const auto& scroll = _scrollItemsHolders.at(static_cast<size_t>(column)).InfiniteScroll.Get();
    const float off = SlotTile(column).GetTransform().Position().y - SlotLine(column);
    const auto& view = *scroll.Owner().GetComponent<engine::RectTransform>();
    // The view's height is in local units and the offset in world units, so the height is scaled
    // first: 200 at a scale of 0.01 is a tile of 2 world units. The absolute value keeps the
    // tolerance positive under a mirrored scale.
    const float tile = view.SizeDelta().y * std::abs(view.GetTransform().LossyScale().y);
    return !scroll.IsDraggingRow() && scroll.Velocity() == glm::vec2(0) && std::abs(off) < RestTolerance * tile;
}

// One picture per column from left to right, given columns included, in the form IsWhole takes.
std::vector<ScrollItemType> VerticalGalleryScrollItemsController::SlotPictures() const {
    std::vector<ScrollItemType> pictures;
    for (int column = 0; column < Columns(); ++column) pictures.push_back(SlotTile(column).ScrollItemType);
    return pictures;
}

// Starts from a fresh state, so columns solved earlier are open again. The spins overlap, each
// starting SpinStagger after the one before, and the task ends once the longest has had time to
// finish.
engine::Task<> VerticalGalleryScrollItemsController::RandomizeScrollItemsAsync(int givenColumns) {
    _state.emplace(Columns(), givenColumns);
    _state->Spin();
    int longest = 0;
    for (int column = 0; column < Columns(); ++column) {
        auto& scroll = _scrollItemsHolders[static_cast<size_t>(column)].InfiniteScroll.Get();
        scroll.SetActiveInput(false);
        // Given columns stay where they are with their input off.
        if (!_state->IsPlayable(column)) continue;
        const int tiles =
            DrawSpinLength(static_cast<int>(_scrollItemsHolders[static_cast<size_t>(column)].ScrollItems.size()));
        // Started without being awaited; awaiting it would make the columns spin one after
        // another.
        foundation::FrameTaskExtensions::Run(SpinColumnAsync(column, tiles));
        longest = std::max(longest, tiles);
        co_await engine::Delay(SpinStagger);
    }
    // A stagger has already passed since the last start, so the longest turn's duration covers
    // every column. For turns of 2, 3 and 1 tiles the whole wait is 3 staggers plus 3 *
    // SpinSecondsPerTile.
    co_await engine::Delay(static_cast<float>(longest) * SpinSecondsPerTile);
}

// Turns one column by whole tiles at a constant time per tile: 3 tiles of height 200 move the
// content to 600 in 3 * SpinSecondsPerTile.
engine::Task<> VerticalGalleryScrollItemsController::SpinColumnAsync(int column, int tiles) {
    engine::Handle<layout::InfiniteScroll> scroll = _scrollItemsHolders[static_cast<size_t>(column)].InfiniteScroll;
    Host->PlayEffect(ReadingGalleryAudioEnum::Disappear_1);
    const float height = scroll->Owner().GetComponent<engine::RectTransform>()->SizeDelta().y;
    // Shared by the tween's getter and setter. It starts at 0, so the turn is counted from the
    // content's rest position and not from where the content stands now.
    auto value = std::make_shared<glm::vec2>(0);
    auto tween = engine::Tween::To([value] { return *value; },
                                   [value, scroll](glm::vec2 now) {
                                       *value = now;
                                       // Both are checked on each update, as the tween may still
                                       // run after the scroll or its content is gone.
                                       if (scroll && scroll->content) scroll->content->SetAnchoredPosition(now);
                                   },
                                   glm::vec2(0, height * static_cast<float>(tiles)),
                                   static_cast<float>(tiles) * SpinSecondsPerTile);
    tween->SetTarget(engine::Handle<engine::Object>(scroll.TryGet()));
    engine::Handle<VerticalGalleryScrollItemsController> self(this);
    co_await *tween;
    // The column set may have gone with its level meanwhile.
    if (!self || !scroll) co_return;
    // Input follows the state instead of simply being switched on, so a column that is locked by
    // now stays closed.
    scroll->SetActiveInput(_state && _state->TakesInput(column));
    Host->PlayEffect(ReadingGalleryAudioEnum::Disappear_2);
}

void VerticalGalleryScrollItemsController::StartGameplay() { Subscribe(); }

// Needs a state, which Prepare or RandomizeScrollItemsAsync creates. Old listeners are removed
// first, so that a second call does not make one stop count twice.
void VerticalGalleryScrollItemsController::Subscribe() {
    Unsubscribe();
    // One entry per column, given ones included, so that Unsubscribe can pair listeners and
    // columns by index.
    _listeners.assign(_scrollItemsHolders.size(), {});
    for (int column = 0; column < Columns(); ++column) {
        auto& holder = _scrollItemsHolders[static_cast<size_t>(column)];
        if (!_state->IsPlayable(column)) continue;
        auto& listeners = _listeners[static_cast<size_t>(column)];
        holder.InfiniteScroll->SetActiveInput(_state->TakesInput(column));
        listeners.drag = holder.InfiniteScroll->BeginDrag.Add(this, [this] { Drag.Raise(); });
        // The column is captured by value, since the handler runs long after the loop has ended.
        listeners.stop = holder.InfiniteScroll->ScrollStopepd.Add(
            this, [this, column](engine::RectTransform&) { OnScrollStopped(column); });
        if (auto* next = holder.NextButton.TryGet())
            listeners.next = next->Clicked.Add(this, [this, column] { StepColumn(column, true); });
        if (auto* previous = holder.PreviousButton.TryGet())
            listeners.previous = previous->Clicked.Add(this, [this, column] { StepColumn(column, false); });
    }
}

// Also called before anything is subscribed, when the empty list makes the loop do nothing. TryGet
// is used because scrolls and buttons may be destroyed before the controller.
void VerticalGalleryScrollItemsController::Unsubscribe() {
    for (size_t column = 0; column < _listeners.size() && column < _scrollItemsHolders.size(); ++column) {
        auto& holder = _scrollItemsHolders[column];
        const auto& listeners = _listeners[column];
        if (auto* scroll = holder.InfiniteScroll.TryGet()) {
            scroll->BeginDrag.Remove(listeners.drag);
            scroll->ScrollStopepd.Remove(listeners.stop);
        }
        if (auto* next = holder.NextButton.TryGet()) next->Clicked.Remove(listeners.next);
        if (auto* previous = holder.PreviousButton.TryGet()) previous->Clicked.Remove(listeners.previous);
    }
    _listeners.clear();
}

void VerticalGalleryScrollItemsController::StepColumn(int column, bool forward) {
    auto& scroll = _scrollItemsHolders[static_cast<size_t>(column)].InfiniteScroll.Get();
    // The buttons obey the same switch as dragging, so they cannot move a column that is spinning
    // or solved.
    if (!scroll.InputActive()) return;
    // Raised by hand, so that whoever listens for drags hears of a button step as well.
    Drag.Raise();
    scroll.InfiniteMovement(forward);
}

// Every stop cancels the picture check of the one before and gets a flag of its own. If column 1
// stops while column 0 still waits for its letter's sound, column 0's run ends without the check
// and column 1's run makes it, so Complete is not raised by both.
void VerticalGalleryScrollItemsController::OnScrollStopped(int column) {
    if (_scrollCompletionCancelled) *_scrollCompletionCancelled = true;
    _scrollCompletionCancelled = std::make_shared<bool>(false);
    foundation::FrameTaskExtensions::Run(HandleScrollCompletionAsync(column, _scrollCompletionCancelled));
}

// The verdict and its effects are carried out at once and are not undone by a cancel; the flag
// only stops the check for a whole picture. An ignored stop skips the effects but still reaches
// that check.
engine::Task<> VerticalGalleryScrollItemsController::HandleScrollCompletionAsync(int column,
                                                                                 std::shared_ptr<bool> cancelled) {
    Host->PlayEffect(ReadingGalleryAudioEnum::Disappear_2);
    auto& holder = _scrollItemsHolders[static_cast<size_t>(column)];
    engine::Handle<ScrollItem> tile(&SlotTile(column));
    const auto result = _state->Stop(column, tile->ScrollItemType, Target());
    if (result == StopResult::Wrong) {
        Mistake.Raise();
        Host->VibrateError();
        Host->PlayEffect(ReadingGalleryAudioEnum::Negative_0);
    } else if (result == StopResult::Right) {
        Correct.Raise();
        // The state has already locked the column, but the scroll has its own switch and would
        // otherwise still accept drags.
        holder.InfiniteScroll->SetActiveInput(false);
        if (auto* particles = holder.ParticleSystem.TryGet()) particles->Play();
        foundation::TweenExtensions::DoPulsation(tile->TextHolder(), PulseScale, PulseSeconds, 1)
            ->SetEase(engine::Ease::OutBounce, 1.70158f);
        // Decoded so that a letter of several bytes reaches the audio lookup as one code point. An
        // empty text uses the None key, since front() needs at least one letter.
        const auto letters = foundation::DecodeUtf8(tile->Letter().Text());
        auto sound = Host->PlayVoice(letters.empty() ? engine::EnumKey(LetterAudioEnum::None)
                                                     : engine::EnumKey(SymbolsAudioExtensions::ToLetterAudioEnum(
                                                           letters.front(), Host->GameLanguage())));
        Host->Vibrate();
        // Holds back the check, so that Complete does not cut in before the letter has been
        // spoken.
        co_await engine::Delay(LengthOf(sound));
    }
    // The flag is read first: it is shared and outlives the controller, and Dispose sets it, so a
    // run that wakes after destruction leaves without reading _disposed.
    if (*cancelled || _disposed) co_return;
    const auto pictures = SlotPictures();
    if (_state->IsWhole(pictures)) {
        Host->PlayEffect(ReadingGalleryAudioEnum::Tap_4);
        // State and scrolls are closed before Complete is raised, so its listeners find no column
        // that can still move.
        _state->LockAll();
        for (auto& each : _scrollItemsHolders) each.InfiniteScroll->SetActiveInput(false);
        Complete.Raise();
    }
}

// Gives nullptr before there is a state and when every column is right. The tile is the one in the
// slot at the time of the call.
ScrollItem* VerticalGalleryScrollItemsController::FirstWrongSlotTile() const {
    const int column = _state ? _state->FirstWrong() : -1;
    return column < 0 ? nullptr : &SlotTile(column);
}

// Shows the first column turning with the hand, whichever columns are solved. The content moves by
// its own full height from where it stands, while SpinColumnAsync counts tile heights from 0.
engine::Task<> VerticalGalleryScrollItemsController::ShowTutorialHelpAsync(engine::Handle<engine::SceneObject> hand) {
    auto& first = _scrollItemsHolders.front();
    const glm::vec3 at = first.InfiniteScroll->GetTransform().Position();
    hand->GetTransform().SetPosition(at + glm::vec3(0, HandReach, 0));
    effects::HintHand::MoveTween(hand->GetTransform(), at - glm::vec3(0, HandReach, 0), HandSeconds)
        ->SetTarget(engine::Handle<engine::Object>(hand.TryGet()));
    engine::Handle<engine::RectTransform> content = first.InfiniteScroll->content;
    const glm::vec2 start = content->AnchoredPosition();
    const float height = content->SizeDelta().y;
    auto value = std::make_shared<glm::vec2>(start);
    Host->PlayEffect(ReadingGalleryAudioEnum::Disappear_1);
    auto turn = engine::Tween::To([value] { return *value; },
                                  [value, content](glm::vec2 now) {
                                      *value = now;
                                      if (content) content->SetAnchoredPosition(now);
                                  },
                                  start + glm::vec2(0, height), HandSeconds);
    turn->SetTarget(engine::Handle<engine::Object>(content.TryGet()));
    engine::Handle<VerticalGalleryScrollItemsController> self(this);
    turn->OnComplete([self] {
        // The handle is checked because the tween may complete after the controller is gone.
        if (self) self->Host->PlayEffect(ReadingGalleryAudioEnum::Disappear_2);
    });
    // The hand and the content move for the same HandSeconds, so one delay stands for both.
    co_await engine::Delay(HandSeconds);
}

engine::Task<> VerticalGalleryScrollItemsController::ShowSwipeHelpAsync(engine::Handle<engine::SceneObject> hand) {
    // Ends an earlier hint first, so that two sequences do not pull on the hand together.
    if (_helperSwipeSequence) _helperSwipeSequence->Kill();
    const int column = _state ? _state->FirstWrong() : -1;
    // With every column right there is nothing to point at, and the hand is not moved.
    if (column < 0) co_return;
    const glm::vec3 at = _scrollItemsHolders[static_cast<size_t>(column)].InfiniteScroll->GetTransform().Position();
    hand->GetTransform().SetPosition(at - glm::vec3(0, HandReach, 0));
    _helperSwipeSequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendMove(*_helperSwipeSequence, hand->GetTransform(), at + glm::vec3(0, HandReach, 0),
                                  HandSeconds);
    _helperSwipeSequence->SetTarget(engine::Handle<engine::Object>(hand.TryGet()));
    // The local copy still refers to the sequence being awaited after HideSwipeHelp or Dispose has
    // cleared the member.
    auto sequence = _helperSwipeSequence;
    co_await *sequence;
}

void VerticalGalleryScrollItemsController::HideSwipeHelp() {
    if (_helperSwipeSequence) _helperSwipeSequence->Kill();
    _helperSwipeSequence = nullptr;
}

// Pulses the letter in the leftmost column still to solve, and finishes at once when there is
// none.
engine::Task<> VerticalGalleryScrollItemsController::ShowSlotPulsationAsync() {
    if (_slotPulsationSequence) _slotPulsationSequence->Kill();
    auto* tile = FirstWrongSlotTile();
    if (!tile) co_return;
    _slotPulsationSequence = foundation::TweenExtensions::DoPulsation(tile->TextHolder(), PulseScale, PulseSeconds, 1);
    // Copied for the same reason as the swipe sequence: the member may be cleared during the wait.
    auto pulse = _slotPulsationSequence;
    co_await *pulse;
}

void VerticalGalleryScrollItemsController::HideSlotPulsation() {
    auto* tile = FirstWrongSlotTile();
    if (!tile) return;
    if (_slotPulsationSequence) _slotPulsationSequence->Kill();
    _slotPulsationSequence = nullptr;
    tile->TextHolder().SetLocalScale(glm::vec3(1));
}

// After a pause the letters of all columns, given ones too, pulse together while the word is
// spoken. The pulses are not awaited; the length of the recording decides when the task ends.
engine::Task<> VerticalGalleryScrollItemsController::PlayCompleteScrollItemsAnimationAsync() {
    co_await engine::Delay(CompletePause);
    for (int column = 0; column < Columns(); ++column)
        foundation::TweenExtensions::DoPulsation(SlotTile(column).TextHolder(), PulseScale, PulseSeconds, 1)
            ->SetEase(engine::Ease::OutBounce, 1.70158f);
    auto word = Host->PlayVoice(CorrectWordDataHolder.WordAudioKey);
    co_await engine::Delay(LengthOf(word));
}

// May be called directly and again from OnDestroyed; the flag makes the second call do nothing.
void VerticalGalleryScrollItemsController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_helperSwipeSequence) _helperSwipeSequence->Kill();
    if (_slotPulsationSequence) _slotPulsationSequence->Kill();
    _helperSwipeSequence = nullptr;
    _slotPulsationSequence = nullptr;
    // Wakes nothing, but makes a completion that is waiting for its letter leave without raising
    // Complete.
    if (_scrollCompletionCancelled) *_scrollCompletionCancelled = true;
    Unsubscribe();
    ImageSlicer.reset();
}

// The controller's own clean-up goes first, while its base is still intact.
void VerticalGalleryScrollItemsController::OnDestroyed() {
    Dispose();
    BaseGalleryScrollController::OnDestroyed();
}

}  // namespace games::reading_gallery
