/*
 * Fills the game scene's container and adapts what it holds to the interfaces a game works with.
 * InstallBindings has to run first; ServicesFrom then resolves the bound instances and wraps the
 * audio controller and the language provider in adapters. The audio adapter holds only a handle,
 * so its calls do nothing once the controller is gone, while the input and the language provider
 * are shared with the container.
 */
#include "games/framework/scene/game_installer.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/container/container.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/framework/game/held_sound.hpp"
#include "services/localization/localization_system.hpp"

#include <stdexcept>

namespace games {
namespace {

// The framework's stream over one of the audio controller's.
class GameAudioStream final : public IAudioStream {
public:
    explicit GameAudioStream(engine::Ref<services::audio::IAudioStream> stream) : _stream(std::move(stream)) {}
    bool IsValid() const override { return _stream && _stream->IsValid(); }
    void SetVolume(float volume) override {
        // A volume for a null or no longer valid stream is dropped, so callers need no check of
        // their own.
        if (IsValid()) _stream->SetVolume(volume);
    }
    void Stop() override { StopSound(_stream); }

private:
    engine::Ref<services::audio::IAudioStream> _stream;
};

// The scene's language provider as the game framework sees it.
class LanguageProviderLink final : public IGameLanguageProvider {
public:
    explicit LanguageProviderLink(std::shared_ptr<services::localization::GameLanguageProvider> provider)
        : _provider(std::move(provider)) {}
    void Initialize(Language language) override {
        // The two Language enumerations are matched by number alone, so their values must stay in
        // step.
        _provider->Initialize(static_cast<services::localization::Language>(static_cast<int32_t>(language)));
    }

private:
    std::shared_ptr<services::localization::GameLanguageProvider> _provider;
};

}  // namespace

// A dot anywhere in the key decides how it is read: "Tap_8" has none and is tried as a
// CommonAudioEnum name, while a dotted key goes whole to the registry's parser.
engine::EnumKey ControllerGameAudio::ParseKey(const std::string& key) {
    if (key.find('.') != std::string::npos) return engine::EnumKey::Parse(key, engine::TypeRegistry::Global());
    auto value = engine::TryParseEnum<core::audio::CommonAudioEnum>(key);
    if (!value) throw std::invalid_argument("'" + key + "' is no common sound");
    return engine::EnumKey(*value);
}

std::shared_ptr<IAudioStream> ControllerGameAudio::PlayMusic(const std::string& key, float volume) {
    auto* controller = _controller.TryGet();
    if (!controller) return nullptr;
    // The result is null only when the controller is gone. If the controller gives no stream, the
    // caller still gets a wrapper, whose IsValid is false.
    auto stream = std::make_shared<GameAudioStream>(controller->PlayBackgroundMusic(ParseKey(key)));
    stream->SetVolume(volume);
    return stream;
}

void ControllerGameAudio::PlayEffect(const std::string& key) {
    if (auto* controller = _controller.TryGet())
        controller->PlaySound(ParseKey(key), services::audio::AudioGroupType::Effects, false);
}

void GameInstaller::InstallBindings(engine::Container& container) {
    auto* audio = Owner().GetScene().FindObjectOfType<core::audio::AudioController>();
    if (!audio) throw std::logic_error("The game scene has no audio controller");
    // Localization is optional, unlike the audio controller, without which the installation
    // throws.
    if (auto localization = container.TryResolve<std::shared_ptr<services::localization::ILocalizationSystem>>())
        audio->Construct(*localization);
    container.Bind<core::audio::AudioController>().FromInstance(engine::Ref<core::audio::AudioController>(audio));
    // An input bound earlier wins even over one given through SetGamePlayInput.
    if (!container.HasBinding<std::shared_ptr<IGamePlayInput>>()) {
        std::shared_ptr<IGamePlayInput> input = _input ? _input : std::make_shared<GamePlayInput>();
        container.Bind<std::shared_ptr<IGamePlayInput>>().FromInstance(input);
    }
    container.Bind<std::shared_ptr<services::localization::GameLanguageProvider>>().FromInstance(
        std::make_shared<services::localization::GameLanguageProvider>());
}

GameServices GameInstaller::ServicesFrom(engine::Container& container, GameServices base) {
    auto audio = container.Resolve<core::audio::AudioController>();
    // Audio, input and language provider replace whatever `base` held in those fields; its other
    // services pass through unchanged.
    base.Audio = std::make_shared<ControllerGameAudio>(engine::Handle<core::audio::AudioController>(audio.Raw()));
    base.GamePlayInput = container.Resolve<std::shared_ptr<IGamePlayInput>>();
    base.LanguageProvider = std::make_shared<LanguageProviderLink>(
        container.Resolve<std::shared_ptr<services::localization::GameLanguageProvider>>());
    return base;
}

}  // namespace games
