#include "games/color_pop/game_scene_controller.hpp"

#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <cmath>

namespace games::color_pop {

void GameSceneController::Fields(engine::FieldTable<GameSceneController>& t) {
    t.Add("sceneAnimator", &GameSceneController::_sceneAnimator).Required();
    t.Add("symbolsController", &GameSceneController::_symbolsController).Required();
    t.Add("drawingCache", &GameSceneController::_drawingCache).Required();
    t.Add("drawingPartMasks", &GameSceneController::_drawingPartMasks).Required();
    t.Add("drawingParts", &GameSceneController::_drawingParts).Required();
    t.Add("drawingPartParticle", &GameSceneController::_drawingPartParticle).Required();
    t.Add("symbolPlacedParticles", &GameSceneController::_symbolPlacedParticles).Required();
    t.Add("symbolSpritePrefab", &GameSceneController::_symbolSpritePrefab).Required();
    t.Add("animationEventMusicPlayer", &GameSceneController::_animationEventMusicPlayer).Required();
}

void GameSceneController::Initialize(const LevelData& level, std::vector<LetterData>& letters,
                                     engine::Handle<GamePartHost> host) {
    _host = host;
    _symbolsPlaced = 0;
    _introduced = false;
    _finishing = false;
    if (auto audio = host->SceneAudio()) _animationEventMusicPlayer->Initialize(std::move(audio));

    const int count = _symbolsController->SymbolsCount();
    if (static_cast<int>(letters.size()) < count)
        throw std::invalid_argument("Level " + level.LevelId + " has fewer letters than its picture has places");
    if (static_cast<int>(_drawingPartMasks.size()) < count)
        throw std::invalid_argument("Level " + level.LevelId + " has fewer picture parts than letter places");
    auto positions = _symbolsController->SymbolReceiverPositions();
    for (int index = 0; index < count; ++index) {
        auto& copy = engine::CloneSceneObject(_symbolSpritePrefab->Owner(), &Owner());
        copy.SetActive(true);
        copy.GetTransform().SetPosition(glm::vec3(positions[static_cast<size_t>(index)], 0));
        auto* sprite = copy.GetComponent<engine::SpriteRenderer>();
        sprite->sprite = engine::ObjectOf(letters[static_cast<size_t>(index)].ItemSprite);
        _instantiatedSymbolSprites.emplace_back(sprite);
    }

    _symbolsController->Initialize(count, level.SymbolColor, letters, host);
    // The scene keeps the letters in position order; the tiles were dealt from a shuffle of them.
    _uniqueLettersData.clear();
    for (const auto& receiver : _symbolsController->AllReceivers())
        for (const auto& letter : letters)
            if (letter.Letter == receiver->Text()) _uniqueLettersData.push_back(letter);

    _symbolsController->SymbolPlaced().Add(this, &GameSceneController::OnSymbolPlaced);
    _symbolsController->SymbolClicked().Add(this, &GameSceneController::OnSymbolClicked);
    host->Input().FingerDown().Add(this, &GameSceneController::OnFingerDown);
    _subscribed = true;
    foundation::FrameTaskExtensions::Run(ShowSymbolsAnimationAsync());
}

const LetterData* GameSceneController::LetterShownBy(const engine::SpriteRenderer& sprite) const {
    for (size_t i = 0; i < _instantiatedSymbolSprites.size() && i < _uniqueLettersData.size(); ++i)
        if (_instantiatedSymbolSprites[i].TryGet() == &sprite) return &_uniqueLettersData[i];
    return nullptr;
}

void GameSceneController::PlayPop(glm::vec3 at) {
    for (const auto& particle : _symbolPlacedParticles) {
        if (!particle || particle->IsPlaying()) continue;
        particle->GetTransform().SetPosition(at);
        particle->Play();
        return;
    }
}

engine::Task<> GameSceneController::ShowSymbolsAnimationAsync() {
    co_await engine::Delay(IntroStartSeconds);
    for (size_t i = 0; i < _instantiatedSymbolSprites.size(); ++i) {
        auto& sprite = _instantiatedSymbolSprites[i];
        if (!sprite) continue;
        PlayPop(sprite->GetTransform().Position());
        auto pop = engine::DoScale(sprite->GetTransform(), glm::vec3(0), ItemPopSeconds);
        pop->SetTarget(sprite->Owner());
        _host->PlayEffect(ColorPopAudioEnum::Bubbles_9);
        _symbolsController->ShowSymbolReceiver(static_cast<int>(i));
        co_await engine::Delay(ItemStepSeconds);
    }
    // The parts in colour are read as the tiles come in, the first moment a part can be revealed,
    // each made when its reveal starts: read as the level begins, they were held decoded beside the
    // cover's kept picture and the page's as the cover faded out over the page.
    for (size_t index = 0; index + 1 < _drawingParts.size(); ++index)
        if (auto* part = RevealedPicture(index)) part->ShownPicture().Prefetch();
    _symbolsController->ShowSymbolHolders();
    _introduced = true;
}

void GameSceneController::OnSymbolPlaced(glm::vec2, int index) {
    if (index < 0 || index >= static_cast<int>(_instantiatedSymbolSprites.size())) return;
    auto& sprite = _instantiatedSymbolSprites[static_cast<size_t>(index)];
    if (sprite) {
        auto grow = engine::DoScale(sprite->GetTransform(), glm::vec3(1), ItemReturnSeconds);
        grow->SetEase(engine::Ease::OutBack, 1.70158f);
        grow->SetTarget(sprite->Owner());
        if (const LetterData* letter = LetterShownBy(sprite.Get()))
            foundation::FrameTaskExtensions::Run(SayWordWhenBackAsync(grow, letter->WordAudioKey));
        PlayPop(sprite->GetTransform().Position());
    }
    _host->PlayEffect(ColorPopAudioEnum::Tap_14);
    _host->Vibrate();
    _host->PlayEffect(ColorPopAudioEnum::Moving_1);
    auto reveal = RevealMask(index);
    if (++_symbolsPlaced == _symbolsController->SymbolsCount()) {
        _finishing = true;
        _allSymbolsPlaced.Raise();
        foundation::FrameTaskExtensions::Run(PlayFinalAnimationAsync(std::move(reveal)));
    }
}

engine::Task<> GameSceneController::SayWordWhenBackAsync(engine::Ref<engine::Tween> grow, ColorPopAudioEnum word) {
    co_await *grow;
    StopVoice();
    _audioStream = _host->PlayVoice(word);
}

engine::Ref<engine::Tween> GameSceneController::RevealMask(int index) {
    if (index < 0 || index >= static_cast<int>(_drawingPartMasks.size())) return {};
    auto& mask = _drawingPartMasks[static_cast<size_t>(index)];
    if (!mask) return {};
    ShowDrawingPart(index);
    auto reveal = engine::DoScale(mask->GetTransform(), glm::vec3(1), MaskRevealSeconds);
    reveal->SetTarget(*mask);
    _drawingPartParticle->Stop();
    _drawingPartParticle->GetTransform().SetPosition(glm::vec3(mask->GetTransform().Position().x, SparkleHeight, 0));
    _drawingPartParticle->Play();
    return reveal;
}

void GameSceneController::ShowDrawingPart(int index) {
    if (index < 0 || index >= static_cast<int>(_drawingParts.size())) return;
    if (auto& part = _drawingParts[static_cast<size_t>(index)]) part->SetActive(true);
}

engine::Task<> GameSceneController::PlayFinalAnimationAsync(engine::Ref<engine::Tween> lastPartShown) {
    // Once its last part is revealed the page stands still, its kept picture standing for it, and
    // the whole picture in colour covers it from then on: the page and its parts let their pictures
    // go before the whole picture is read, so that they are never held with it. It is shown only
    // from here, made when it is read.
    if (lastPartShown) co_await *lastPartShown;
    // The kept picture is drawn as the page now stands before its pictures go.
    co_await engine::NextFrame();
    if (_drawingCache) _drawingCache->SetPicturesAside();
    engine::LazyAssetRef<engine::Sprite> whole;
    if (auto* finished = FinishedPicture()) whole = finished->ShownPicture();
    whole.Prefetch();
    co_await engine::Delay(FinalStartSeconds - MaskRevealSeconds);
    co_await engine::WaitForResource({[whole] { return whole.IsReady(); }, [whole] { whole.WaitReady(); }});
    if (!_drawingPartMasks.empty() && _drawingPartMasks.back()) {
        auto& last = _drawingPartMasks.back();
        ShowDrawingPart(static_cast<int>(_drawingPartMasks.size()) - 1);
        _drawingPartParticle->Stop();
        _drawingPartParticle->GetTransform().SetPosition(last->GetTransform().Position());
        _drawingPartParticle->Play();
        auto reveal = engine::DoScale(last->GetTransform(), glm::vec3(1), MaskRevealSeconds);
        reveal->SetTarget(*last);
        co_await *reveal;
        SettleFinishedPicture();
    }
    _sceneAnimator->SetBool(ShowParameter, true);
    co_await engine::Delay(FinalAnimationSeconds);
    _host->Input().SetIsLock(true);
    _gameCompleted.Raise();
}

engine::SpriteRenderer* GameSceneController::RevealedPicture(size_t index) const {
    if (index + 1 >= _drawingParts.size() || !_drawingParts[index]) return nullptr;
    return _drawingParts[index]->GetComponent<engine::SpriteRenderer>();
}

// A part shown holds its picture and lets it go itself; one never shown gives back its read.
void GameSceneController::ReleasePartsReadAhead() {
    for (size_t index = 0; index + 1 < _drawingParts.size(); ++index)
        if (auto* part = RevealedPicture(index); part && !part->ShownPicture().IsLoaded())
            part->ShownPicture().Release();
}

engine::SpriteRenderer* GameSceneController::FinishedPicture() const {
    if (_drawingParts.empty() || !_drawingParts.back()) return nullptr;
    return _drawingParts.back()->GetComponent<engine::SpriteRenderer>();
}

// The whole picture in colour now covers the page and its parts, and its last mask covers it: the
// page with its parts, masks and kept picture goes, and the whole picture shows unmasked in its
// place, the same pixels drawn without a mask but for the page's outline at its rounded corners.
// So the picture that bounces in the closing animation is one picture drawn straight, instead of
// the page drawn under it, or its kept picture made anew at each size the bounce gives it.
void GameSceneController::SettleFinishedPicture() {
    auto* whole = FinishedPicture();
    if (!whole) return;
    whole->SetMaskInteraction(engine::MaskInteraction::None);
    for (auto& mask : _drawingPartMasks)
        if (mask) mask->SetActive(false);
    if (_drawingCache) _drawingCache->Owner().SetActive(false);
}

void GameSceneController::StopVoice() { _audioStream.Stop(); }

void GameSceneController::KillPulse() {
    if (_pulsationTween) _pulsationTween->Kill(false);
    _pulsationTween = {};
    if (_pulsed) _pulsed->GetTransform().SetLocalScale(_pulsedScale);
    _pulsed = {};
}

void GameSceneController::OnSymbolClicked() { StopVoice(); }

void GameSceneController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.HasObject()) return;
    auto* receiver = hit2D.Object->GetComponent<SymbolReceiver>();
    if (!receiver) return;
    glm::vec2 at(receiver->GetTransform().Position());
    auto positions = _symbolsController->SymbolReceiverPositions();
    int index = -1;
    for (size_t i = 0; i < positions.size(); ++i)
        if (std::abs(positions[i].x - at.x) <= SamePlace && std::abs(positions[i].y - at.y) <= SamePlace) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0 || index >= static_cast<int>(_instantiatedSymbolSprites.size()) ||
        index >= static_cast<int>(_uniqueLettersData.size()))
        return;
    auto& sprite = _instantiatedSymbolSprites[static_cast<size_t>(index)];
    const LetterData& letter = _uniqueLettersData[static_cast<size_t>(index)];
    StopVoice();
    const bool matched = receiver->TextHidden();
    if (matched) {
        _audioStream = _host->PlayVoice(letter.WordAudioKey);
    } else if (auto codePoints = foundation::DecodeUtf8(letter.Letter); !codePoints.empty()) {
        LetterAudioEnum name = SymbolsAudioExtensions::ToLetterAudioEnum(codePoints.front(), _host->GameLanguage());
        if (name != LetterAudioEnum::None) _audioStream = _host->PlayVoice(name);
    }
    KillPulse();
    engine::SceneObject* target =
        matched ? (sprite ? &sprite->Owner() : nullptr) : &receiver->LetterTransform().Owner();
    if (!target) return;
    _pulsed = target;
    _pulsedScale = target->GetTransform().LocalScale();
    auto pulse = foundation::TweenExtensions::DoPulsation(target->GetTransform(), glm::vec2(_pulsedScale) * PulseScale,
                                                          PulseSeconds, PulseCycles);
    engine::Handle<GameSceneController> self(this);
    auto restore = [self] {
        if (self && self->_pulsed) self->_pulsed->GetTransform().SetLocalScale(self->_pulsedScale);
    };
    pulse->OnComplete(restore);
    pulse->SetTarget(*target);
    _pulsationTween = pulse;
}

void GameSceneController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_symbolsController) {
        _symbolsController->SymbolPlaced().RemoveAll(this);
        _symbolsController->SymbolClicked().RemoveAll(this);
    }
    if (_host) _host->Input().FingerDown().RemoveAll(this);
}

void GameSceneController::Reset() {
    Unsubscribe();
    KillPulse();
    StopVoice();
    for (auto& sprite : _instantiatedSymbolSprites)
        if (sprite) sprite->Owner().Destroy();
    _instantiatedSymbolSprites.clear();
    if (_symbolsController) _symbolsController->Reset();
    ReleasePartsReadAhead();
}

void GameSceneController::OnDestroyed() {
    ReleasePartsReadAhead();
    Unsubscribe();
    KillPulse();
    StopVoice();
}

}  // namespace games::color_pop
