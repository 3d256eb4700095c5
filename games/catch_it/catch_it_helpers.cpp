#include "games/catch_it/catch_it_helpers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::catch_it {

namespace {

glm::ivec2 ScreenPixels() {
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    return {1280, 720};
}

}  // namespace

CatchItHelpersManager::CatchItHelpersManager(engine::Ref<engine::TaskScope> scope, Parts parts)
    : ScopedObject(std::move(scope)), _parts(std::move(parts)) {
    Subscribe();
    ResetCancellationToken();
}

void CatchItHelpersManager::Subscribe() {
    auto* touches = _parts.Touches.TryGet();
    if (!touches) return;
    _listeners = {
        touches->ResetTimeAction.Add(this, &CatchItHelpersManager::ResetTimeAction),
        touches->FingerDownAction.Add(this, &CatchItHelpersManager::StopHelpersWithDragRelease),
        touches->StopHelpers.Add(this, &CatchItHelpersManager::StopHelpersWithoutDragRelease),
        touches->ResetTapAction.Add(this, &CatchItHelpersManager::ResetTapAction),
        touches->AddTapAction.Add(this, &CatchItHelpersManager::InvokeTapAction),
    };
}

void CatchItHelpersManager::UnSubscribe() {
    if (auto* touches = _parts.Touches.TryGet()) {
        touches->ResetTimeAction.RemoveAll(this);
        touches->FingerDownAction.RemoveAll(this);
        touches->StopHelpers.RemoveAll(this);
        touches->ResetTapAction.RemoveAll(this);
        touches->AddTapAction.RemoveAll(this);
    }
    _listeners.clear();
}

void CatchItHelpersManager::SetEnabled(bool enabled) {
    if (auto* hints = _parts.Hints.TryGet()) hints->SetEnabled(enabled);
}

bool CatchItHelpersManager::IsEnabled() const {
    auto* hints = _parts.Hints.TryGet();
    return hints && hints->IsEnabled();
}

void CatchItHelpersManager::ResetAllActions() {
    if (auto* hints = _parts.Hints.TryGet()) hints->ResetAll();
}

void CatchItHelpersManager::RegisterHelpers() { SetEnabled(true); }

void CatchItHelpersManager::UnRegisterHelpers() { SetEnabled(false); }

engine::Task<> CatchItHelpersManager::StartHelpersAsync() {
    _parts.Touches->SetEnabled(true);
    if (_parts.IsFirstLevelInSession) co_await _parts.Hints->TryAsync(IntroTutorial);
}

void CatchItHelpersManager::ResetTimeAction() {
    if (auto* hints = _parts.Hints.TryGet()) hints->Reset(HintTrigger::Idle);
}

void CatchItHelpersManager::ResetTapAction() {
    if (auto* hints = _parts.Hints.TryGet()) hints->Reset(MissTap);
}

void CatchItHelpersManager::InvokeTapAction() {
    if (auto* hints = _parts.Hints.TryGet()) hints->Report(MissTap);
}

void CatchItHelpersManager::ResetCancellationToken() {
    _helpersCancellationToken.Cancel();
    _helpersCancellationToken = engine::CancellationSource();
}

void CatchItHelpersManager::ShowHand() {
    if (!_parts.HelperHand) return;
    _parts.HelperHand->SetActive(true);
    if (auto* finger = _parts.HelperHand->GetComponent<effects::HintHand>())
        foundation::FrameTaskExtensions::Run(finger->ShowAsync(true));
}

void CatchItHelpersManager::HideHand() {
    if (!_parts.HelperHand) return;
    if (auto* finger = _parts.HelperHand->GetComponent<effects::HintHand>())
        foundation::FrameTaskExtensions::Run(finger->HideAsync(true));
    _parts.HelperHand->SetActive(false);
}

void CatchItHelpersManager::StopHelpersWithoutDragRelease() {
    ResetCancellationToken();
    if (_parts.HelperHand && engine::TweenSystem::Exists())
        engine::TweenSystem::Current().KillTarget(*_parts.HelperHand);
    _helperVoice.Stop();
    HideHand();
}

void CatchItHelpersManager::StopHelpersWithDragRelease() {
    StopHelpersWithoutDragRelease();
    if (auto* touches = _parts.Touches.TryGet()) touches->ReleaseDragListener();
}

float CatchItHelpersManager::GetDuration(float voiceLength) { return std::max(voiceLength, DragCharacterDuration); }

engine::Ref<services::audio::IAudioStream> CatchItHelpersManager::PlayVoice(CatchItAudioEnum key) {
    auto* audio = _parts.Audio.TryGet();
    if (!audio) return {};
    return audio->PlayLocalizedSound(engine::EnumKey(key), _parts.Language);
}

engine::Task<std::optional<HelpData>> CatchItHelpersManager::GetHelpDataAsync() {
    auto* basket = _parts.Baskets->GetRandomBasket();
    if (!basket) co_return std::nullopt;
    engine::Handle<BasketBehaviour> chosen(basket);
    auto character = co_await _parts.Characters->GetActiveCharacterByColorAsync(basket->Color());
    if (!character) throw std::invalid_argument("Character not found for the basket color.");
    character->IsLockUpdate = true;
    co_return HelpData{chosen, engine::Handle<BaseCharacterBehaviour>(character.TryGet())};
}

engine::Task<> CatchItHelpersManager::ShowDragHelpAsync(HelpData data, float duration, bool stoppable) {
    if (!data.Basket || !data.Character) co_return;
    auto& hand = Hand();
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(*_parts.HelperHand);
    hand.SetPosition(data.Character->CharacterTransform().Position());
    hand.SetLocalScale(glm::vec3(1));
    ShowHand();
    data.Character->IsLockUpdate = true;
    try {
        auto move = engine::DoMove(hand, data.Basket->GetTransform().Position(), duration);
        move->SetEase(engine::Ease::InOutSine);
        if (stoppable)
            co_await move->AwaitCompletion(_helpersCancellationToken.Token());
        else
            co_await *move;
        if (auto* touches = _parts.Touches.TryGet()) touches->EndInteraction();
    } catch (const engine::TaskCancelledError&) {
        // A touch stopped the hint: what follows still puts the hand away.
        foundation::DevLog::LogMessage("The drag hint was stopped by a touch");
    } catch (...) {
        foundation::DevLog::LogException("CatchIt", std::current_exception());
    }
    HideHand();
    if (data.Character) data.Character->IsLockUpdate = false;
    ResetAllActions();
}

engine::Task<> CatchItHelpersManager::DragHintAsync(float duration) {
    auto data = co_await GetHelpDataAsync();
    if (!data) co_return;
    _parts.Touches->SelectDragListener(data->Character, false);
    co_await ShowDragHelpAsync(*data, duration, true);
}

engine::Task<> CatchItHelpersManager::DragHelpAsync() {
    _helperVoice = PlayVoice(CatchItAudioEnum::Drag_character_to_basket_matching_color);
    co_await DragHintAsync(LengthOf(_helperVoice));
}

engine::Task<> CatchItHelpersManager::InactiveTimeHelperDragAsync() {
    _helperVoice = PlayVoice(CatchItAudioEnum::Drag_character_to_basket_matching_color);
    co_await DragHintAsync(GetDuration(LengthOf(_helperVoice)));
}

engine::Task<> CatchItHelpersManager::TutorialDragImitationHelpAsync() {
    engine::CancellationSource started = _helpersCancellationToken;
    co_await engine::Delay(ImitationDelay);
    if (started.IsCancelled()) co_return;
    _helperVoice = PlayVoice(CatchItAudioEnum::Let_s_catch_and_count_a_little);
    co_await DragHintAsync(LengthOf(_helperVoice));
}

engine::Task<> CatchItHelpersManager::MoveFaderCircleAsync(glm::vec3 to, float seconds) {
    auto* fader = _parts.TutorialFader.TryGet();
    auto* camera = _parts.Camera.TryGet();
    if (!fader || !camera) co_return;
    glm::vec3 from = camera->ScreenToWorld(fader->CircleScreenPoint(), ScreenPixels());
    from.z = 0;
    engine::Handle<TutorialFader> handle(fader);
    engine::Handle<engine::SceneCamera> view(camera);
    auto point = std::make_shared<glm::vec3>(from);
    auto move = engine::Tween::To([point] { return *point; },
                                  [point, handle, view](const glm::vec3& value) {
                                      *point = value;
                                      if (handle && view) handle->PlaceCircleAtWorldPoint(value, view.Get());
                                  },
                                  glm::vec3(to.x, to.y, 0), seconds);
    move->SetEase(engine::Ease::InOutSine);
    move->SetTarget(engine::Handle<engine::Object>(fader));
    co_await *move;
}

engine::Task<> CatchItHelpersManager::TutorialDragHelpAsync() {
    _parts.Touches->SetIsLock(true);
    _helperVoice = PlayVoice(CatchItAudioEnum::Let_s_catch_and_count_a_little);
    auto data = co_await GetHelpDataAsync();
    if (!data) {
        _parts.Touches->SetIsLock(false);
        co_return;
    }
    _parts.Touches->SelectDragListener(data->Character, true);
    auto* fader = _parts.TutorialFader.TryGet();
    if (!fader) throw std::logic_error("The catch-it tutorial needs the tutorial fader");
    engine::Handle<TutorialFader> faderHandle(fader);
    fader->Show(FaderAppearDuration, FaderAlpha);
    co_await MoveFaderCircleAsync(data->Character->CharacterTransform().Position(), FaderAppearDuration);
    co_await *faderHandle->OpenCircle(CircleOpenSeconds);
    glm::vec3 basketAt = data->Basket->GetTransform().Position();
    foundation::FrameTaskExtensions::Run(MoveFaderCircleAsync(basketAt, DragCharacterDuration));
    auto carry = engine::DoMove(data->Character->CharacterTransform(), glm::vec3(basketAt.x, basketAt.y, 0),
                                DragCharacterDuration);
    carry->SetEase(engine::Ease::InOutSine);
    ShowHand();
    // Only the game's end stops this move: the input is locked meanwhile.
    co_await ShowDragHelpAsync(*data, GetDuration(LengthOf(_helperVoice)), false);
    co_await engine::Delay(TutorialEndPause);
    co_await faderHandle->HideAsync(FaderAppearDuration);
    _parts.Touches->SetIsLock(false);
}

void CatchItHelpersManager::Dispose() {
    UnSubscribe();
    if (auto* hints = _parts.Hints.TryGet()) hints->SetEnabled(false);
}

}  // namespace games::catch_it
