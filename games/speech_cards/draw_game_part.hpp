#pragma once
// The colouring half of a sentence cards level: the black-and-white picture of the sentence's
// theme, which the child colours by rubbing over it (the shared colouring picture). Its hints are
// the first launch's tutorial, whose hand colours along a zig-zag with the overlay dimmed, and the
// hand that shows where colour is still missing. Every dab of the child hides a hint and starts the
// hints' counts afresh.

#include "engine/data/asset_ref.hpp"
#include "games/elements/colouring/colouring_picture.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/speech_cards/speech_cards_data.hpp"

#include <array>

namespace games::speech_cards {

class DrawGamePart final : public colouring::ColouringPicture {
public:
    // The part's hints, offered while the picture is being coloured.
    static constexpr std::string_view HintGroup = "drawing";
    static constexpr HintId DrawTutorial{"helper_draw_tutorial"};
    static constexpr HintId ImitateDraw{"helper_imitate_draw"};
    static constexpr HintTrigger IntroTutorialSecondPart{"intro_tutorial_second_part"};
    static constexpr float GrowSeconds = 1.5f;
    static constexpr float PathSeconds = 1.5f;
    // The hints' zig-zag, in world units from its anchor.
    static constexpr std::array<glm::vec2, 4> HintPath{{{-0.5f, 1.5f}, {1, 0}, {-0.5f, -1.5f}, {1, -2.5f}}};

    static void Fields(engine::FieldTable<DrawGamePart>& t);

    // Once, as the game sets up.
    void Initialize(engine::Handle<GamePartHost> host);
    // Shows the theme's picture and starts the colouring; throws std::invalid_argument for a theme
    // without a picture.
    void SetLevelData(SentenceThemeType theme, bool firstLaunch, bool firstLevelInSession);
    // Has the theme's pictures read ahead on the pack's decoder threads, for SetLevelData.
    void PrefetchPictures(SentenceThemeType theme);
    // The themes' pictures, for tests.
    const DrawingDataStorage& Drawings() const { return *_drawingDataStorage; }
    bool GamePartFinished() const noexcept { return _gamePartFinished; }
    void Reset();

    // The hints, which the game registers.
    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowDrawImitationAsync();
    engine::Task<> HideHelpAsync(bool force);

    engine::SceneObject* Hand() const { return _helper.TryGet(); }

    engine::AssetRef<DrawingDataStorage> _drawingDataStorage;
    engine::Handle<engine::SceneObject> _helper;

protected:
    void OnDabbed(bool byChild) override;
    void OnFinished() override;
    void OnDestroyed() override;
    engine::Ref<services::audio::IAudioStream> PlaySound(engine::EnumKey key) override;
    void VibrateTouch() override;

private:
    GamePartHost& Host() const { return _host.Get(); }
    engine::Task<> AppearAsync(bool firstLevelInSession);
    engine::Ref<engine::Sequence> HandAlong(std::vector<glm::vec3> points, float pause);
    std::vector<glm::vec3> PathFrom(glm::vec2 anchor) const;
    void StopHintVoice();

    engine::Handle<GamePartHost> _host;
    bool _firstLaunch = false;
    bool _gamePartFinished = false;
    HeldSound _audioStream;
    engine::Ref<engine::Sequence> _helperSequence;
};

}  // namespace games::speech_cards
