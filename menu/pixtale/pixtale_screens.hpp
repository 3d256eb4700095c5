#pragma once
// The screens of a Pixtale lesson: the cover where Tibo greets the child, the picture that asks the
// lesson's question, and the finish that says its statement and celebrates (one finish for the
// game-selection template, one for transitions). Each presenter runs once per showing of its
// screen; a run that fails is logged and closes the flow, so a broken lesson never hangs above the
// menu.

#include "engine/particles/particle_system.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/screens/screen_controller.hpp"
#include "flows/services/audio_service.hpp"
#include "foundation/log/log_tag.hpp"
#include "menu/video/video_content_services.hpp"
#include "services/assets/asset_handles.hpp"

#include <optional>
#include <string>
#include <vector>

namespace menu::pixtale {

// The content keys of a lesson's pieces; none for an empty id.
struct PixtaleAssetPaths {
    static std::optional<std::string> Voiceover(const std::string& id);
    // Spaces in the id become "_".
    static std::optional<std::string> Video(const std::string& id);
    static std::optional<std::string> Sprite(const std::string& id);
};

// A fade of the group's alpha, with the group as the tween's target.
engine::Ref<engine::Tweener> FadeCanvasGroup(engine::CanvasGroup& group, float alpha, float seconds,
                                             engine::Ease ease = engine::Ease::OutQuad);

// Waits `seconds` of scaled time, or ends as cancelled with the token.
engine::Task<> DelayAsync(float seconds, engine::CancellationToken token);

class ITiboPerformer : public virtual engine::Object {
public:
    // Animation events of the performer's track, by name.
    engine::Event<const std::string&> EventRaised;
    // Ends when a non-looping animation completes; at once for a loop, an empty id or no skeleton.
    // The token ends the wait, not the animation.
    virtual engine::Task<> PlayAsync(std::string animationId, bool loop, engine::CancellationToken token) = 0;
    virtual void PlayLoop(const std::string& animationId) = 0;
    // Clears the track at once, without mixing.
    virtual void Stop() = 0;
};

class TiboPerformer final : public engine::Component, public ITiboPerformer {
public:
    // Authored; the skeleton on the same object when unset.
    engine::Handle<engine::SkeletonAnimation> _skeleton;
    int _trackIndex = 0;

    engine::AnimationState* AnimationState() const;
    engine::Task<> PlayAsync(std::string animationId, bool loop, engine::CancellationToken token) override;
    void PlayLoop(const std::string& animationId) override;
    void Stop() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _eventListener = 0;
};

// One run per showing of the screen; cancelled when the screen closes or shows again.
class PixtaleScreenPresenterBase : public virtual engine::Object,
                                   public engine::IInitializable,
                                   public engine::IDisposable {
public:
    void Initialize() override;
    void Dispose() override;

protected:
    // Throws std::invalid_argument "screen".
    void ConstructBase(engine::Ref<flows::screens::IScreenController> screen, std::string logTag);
    virtual engine::Task<> RunAsync(engine::CancellationToken token) = 0;
    flows::screens::IScreenController& Screen() const { return *_screen; }
    const foundation::LogTag& LogTag() const { return _logTag; }
    // The current item as a Pixtale lesson; throws std::logic_error for another kind.
    static std::shared_ptr<const video::PixtaleItemSettings> CurrentLesson(video::IVideoItemProvider& items);
    // Plays a voice-over of the lesson on the voice group and waits for its end.
    static engine::Task<> SpeakAsync(engine::Ref<flows::services::IAudioService> audio, std::string voiceoverId,
                                     engine::CancellationToken token);

private:
    void OnShown();
    void CancelRun();
    engine::Task<> RunGuardedAsync(engine::CancellationToken token);

    engine::Ref<flows::screens::IScreenController> _screen;
    foundation::LogTag _logTag;
    std::optional<engine::CancellationSource> _cts;
    engine::ListenerId _shownListener = 0, _closedListener = 0;
};

class PixtaleCoverView final : public engine::Component {
public:
    flows::ComponentInterfaceReference<ITiboPerformer> _tiboPerformer;
    std::vector<std::string> _tiboAnimationIds;
    std::vector<std::string> _tiboVoiceoverIds;
    std::string _offscreenVoiceoverId;
    float _offscreenVoiceoverDelaySeconds = 0.5f;

    ITiboPerformer* Tibo() const { return _tiboPerformer.Value(); }
};

// A picture of the content shown by an image; the view owns the loaded picture.
class PixtalePictureView : public engine::Component {
public:
    engine::Handle<engine::UiImage> _image;

    // Releases the held picture and clears the image.
    void ResetImage();
    // Shows the sprite of the id unless the token was cancelled meanwhile, when the picture is
    // released at once. A failing load reaches the caller.
    engine::Task<> LoadImageAsync(std::string spriteId, engine::CancellationToken token);

protected:
    void OnDestroyed() override { ResetImage(); }

private:
    std::shared_ptr<services::assets::BaseAsset> _spriteAsset;
};

class PixtaleImageView final : public PixtalePictureView {
public:
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    float _voiceoverDelaySeconds = 0.5f;
    float _postVoiceoverHoldSeconds = 1;
    float _fadeOutDurationSeconds = 0.3f;

    engine::Task<> ShowPictureAsync(std::string spriteId, engine::CancellationToken token);
    engine::Task<> FadeOutAsync(engine::CancellationToken token);
};

class PixtaleFinishView final : public PixtalePictureView {
public:
    engine::Handle<engine::ParticleSystem> _confetti;
    float _voiceoverDelaySeconds = 0.5f;
    std::string _awesomeVoiceoverId = "awesome_lets_go_back_to_the_game";

    void PlayConfetti();
};

class PixtaleCoverPresenter final : public PixtaleScreenPresenterBase {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen, engine::Ref<PixtaleCoverView> view,
                   engine::Ref<flows::services::IAudioService> audioService);

protected:
    engine::Task<> RunAsync(engine::CancellationToken token) override;

private:
    engine::Ref<PixtaleCoverView> _view;
    engine::Ref<flows::services::IAudioService> _audio;
};

class PixtaleImagePresenter final : public PixtaleScreenPresenterBase {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen, engine::Ref<PixtaleImageView> view,
                   engine::Ref<video::IVideoItemProvider> items,
                   engine::Ref<flows::services::IAudioService> audioService);

protected:
    engine::Task<> RunAsync(engine::CancellationToken token) override;

private:
    engine::Ref<PixtaleImageView> _view;
    engine::Ref<video::IVideoItemProvider> _items;
    engine::Ref<flows::services::IAudioService> _audio;
};

// The finish of both templates; `advanceFirst` for transitions, whose completion listeners must see
// the next lesson.
class PixtaleFinishPresenterBase : public PixtaleScreenPresenterBase {
public:
    void Construct(engine::Ref<flows::screens::IScreenController> screen, engine::Ref<PixtaleFinishView> view,
                   engine::Ref<video::IVideoItemProvider> items,
                   engine::Ref<flows::services::IAudioService> audioService);

protected:
    PixtaleFinishPresenterBase(bool advanceFirst, bool sayAwesome, std::string logTag)
        : _advanceFirst(advanceFirst), _sayAwesome(sayAwesome), _tagName(std::move(logTag)) {}
    engine::Task<> RunAsync(engine::CancellationToken token) override;

private:
    bool _advanceFirst;
    bool _sayAwesome;
    std::string _tagName;
    engine::Ref<PixtaleFinishView> _view;
    engine::Ref<video::IVideoItemProvider> _items;
    engine::Ref<flows::services::IAudioService> _audio;
};

// The game-selection template's finish: completes, then advances.
class PixtaleLevelFinishPresenter final : public PixtaleFinishPresenterBase {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    using ConstructBase = PixtaleFinishPresenterBase;
    PixtaleLevelFinishPresenter() : PixtaleFinishPresenterBase(false, false, "PixtaleLevelFinishPresenter") {}
};

// A transition's finish: advances, then completes, after the closing voice-over.
class PixtaleFinishPresenter final : public PixtaleFinishPresenterBase {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    using ConstructBase = PixtaleFinishPresenterBase;
    PixtaleFinishPresenter() : PixtaleFinishPresenterBase(true, true, "PixtaleFinishPresenter") {}
};

// Binds the view and its presenter; throws std::logic_error "<Installer> requires a valid _view
// reference." without a view.
template <class TView, class TPresenter>
class PixtalePresenterInstaller : public flows::BridgeInstaller {
public:
    engine::Handle<TView> _view;

protected:
    void InstallBindings() override {
        if (!_view.IsAlive()) throw std::logic_error(TypeName() + " requires a valid _view reference.");
        RootContainer().template Bind<TView>().FromInstance(engine::Ref<TView>(_view.Raw()));
        RootContainer().template BindInterfacesTo<TPresenter>().AsSingle().NonLazy();
    }
};

class PixtaleCoverPresenterInstaller final : public PixtalePresenterInstaller<PixtaleCoverView, PixtaleCoverPresenter> {
};
class PixtaleImagePresenterInstaller final : public PixtalePresenterInstaller<PixtaleImageView, PixtaleImagePresenter> {
};
class PixtaleLevelFinishPresenterInstaller final
    : public PixtalePresenterInstaller<PixtaleFinishView, PixtaleLevelFinishPresenter> {};
class PixtaleFinishPresenterInstaller final
    : public PixtalePresenterInstaller<PixtaleFinishView, PixtaleFinishPresenter> {};

}  // namespace menu::pixtale
