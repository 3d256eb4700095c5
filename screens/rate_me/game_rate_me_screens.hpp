#pragma once
// The popups that ask a parent how the game just played went, over game selection: the short one
// (yes, no, not sure), the long one (yes or no, then the points that fit the answer), the
// full-screen one (one to five stars, then the points) and the how-challenging one (a difficulty,
// then a word on adjusting it). The mediator opens the one the settings' class names; each reports
// its answers and thanks the parent with an information note.

#include "core/formatting/format_parameters_provider.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/rate_me/game_rate_me.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace ui::tools {
class LocalizedText;
class StateButton;
}  // namespace ui::tools

namespace screens::rate_me {

using ui::rate_me::game::DifficultyType;
using ui::rate_me::game::GameRateMeScreenData;

// One answer point: a toggle with its text, found among the point object's children.
class RatePoint final {
public:
    // Throws std::logic_error when the object has no state button or no text.
    RatePoint(engine::SceneObject& object, const std::string& localizationKey);
    const std::string& LocalizationKey() const noexcept { return _localizationKey; }
    void SetLocalizationKey(const std::string& key);
    bool IsSelected() const noexcept { return _isSelected; }
    // Nothing when it already has that value, unless forced.
    void SetSelected(bool selected, bool force = false);
    engine::SceneObject* Object() const { return _object.TryGet(); }
    // Destroys the point's object.
    void Dispose();

private:
    engine::Handle<engine::SceneObject> _object;
    engine::Handle<ui::tools::StateButton> _button;
    engine::Handle<ui::tools::LocalizedText> _text;
    engine::ListenerId _listener = 0;
    std::string _localizationKey;
    bool _isSelected = false;
};

// The list of answer points under a header, with its send button.
class RatePointsView final : public engine::Component {
public:
    engine::Handle<ui::tools::LocalizedText> _headerText;
    engine::Handle<engine::Button> _sendButton;
    engine::Handle<engine::SceneObject> _ratePointsContainer;
    // Draws one point's object under the container: a state button with a text below it.
    std::function<engine::SceneObject&(engine::SceneObject& container, const std::string& name)> _pointTemplate;
    std::vector<std::unique_ptr<RatePoint>> RatePoints;
    // The card the points lie on, as tall as what it shows: `_cardCollapsed` without the points,
    // `_cardExpanded` with them. Left empty, the card keeps its size.
    engine::Handle<engine::SceneObject> _card;
    glm::vec2 _cardCollapsed{0}, _cardExpanded{0};

    engine::Event<> SendClicked;

    void SetHeader(const std::string& key);
    void SetVisible(bool visible);
    bool IsVisible() const;
    // Every point made afresh from the keys, unselected.
    void SetRatePoints(const std::vector<std::string>& keys);
    // The points kept and given the keys in order (unselected when their key changes), made when
    // missing; those beyond the keys hidden.
    void UpdateRatePoints(const std::vector<std::string>& keys);
    // The keys of the shown points that are selected, in list order.
    std::vector<std::string> SelectedKeys() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    RatePoint& MakePoint(const std::string& key);
    engine::ListenerId _sendListener = 0;
};

// The yes and no answers under a header, with a skip and a close that a view may lack.
class ShortRateMeScreenView final : public ui::core::BaseScreenView {
public:
    engine::Handle<ui::tools::LocalizedText> _headerText;
    engine::Handle<ui::tools::StateButton> _positiveButton;
    engine::Handle<ui::tools::StateButton> _negativeButton;
    engine::Handle<engine::Button> _skipButton;   // optional
    engine::Handle<engine::Button> _closeButton;  // optional

    engine::Event<bool> RateClicked;
    engine::Event<> SkipClicked;
    engine::Event<> CloseClicked;

    void SetHeader(const std::string& key);
    // Both answers off, forced.
    void ResetAnswers();
    // The chosen answer on and the other off.
    void ShowAnswer(bool positive);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _listeners;
};

// Yes or no, then the points that fit the answer.
class LongRateMeScreenView final : public ui::core::BaseScreenView {
public:
    engine::Handle<ShortRateMeScreenView> _shortRateMeScreenView;
    engine::Handle<RatePointsView> _ratePointsView;
    engine::Handle<engine::Button> _closeButton;

    engine::Event<bool> RateClicked;
    engine::Event<> CloseClicked;
    engine::Event<> SendClicked;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _rateListener = 0, _sendListener = 0, _closeListener = 0;
};

// One to five stars, then the points that fit the rating.
class FullScreenRateMeView final : public ui::core::BaseScreenView {
public:
    std::vector<engine::Handle<engine::Button>> _stars;
    std::vector<engine::Handle<engine::UiImage>> _starsImages;
    glm::vec4 _activeStarColor{1};
    glm::vec4 _disabledStarColor{0.8f, 0.8f, 0.85f, 1};
    engine::Handle<ui::tools::LocalizedText> _descriptionText;
    engine::Handle<RatePointsView> _ratePointsView;
    engine::Handle<engine::Button> _closeButton;

    engine::Event<int> RateClicked;
    engine::Event<> CloseClicked;
    engine::Event<> SendClicked;

    void SetCrossVisible(bool visible);
    void SetDescription(const std::string& key);
    // Every star dimmed, the points hidden.
    void ResetStars();
    // Stars up to and including `stars` lit, the others dimmed.
    void LightStars(int stars);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _listeners;
    engine::ListenerId _sendListener = 0;
};

// What the challenge view says for one difficulty.
struct ChallengeData {
    DifficultyType Difficulty = DifficultyType::None;
    std::string Tibo;  // picture of the mascot
    std::string TitleKey, DescriptionKey, DifficultyKey, ChangeDifficultyKey;
};

// The word on adjusting a game that was too easy or too hard.
class GameChallengeView final : public engine::Component {
public:
    std::vector<ChallengeData> _challengeData;
    engine::Handle<ui::tools::LocalizedText> _titleText, _descriptionText, _difficultyText, _changeDifficultyText;
    engine::Handle<engine::UiImage> _tiboImage;
    engine::Handle<engine::Button> _closeButton, _changeDifficultyButton;

    engine::Event<> CloseClicked;
    engine::Event<> IncreaseDifficultyClicked;

    // Throws std::out_of_range for a difficulty without data.
    void Show(DifficultyType difficulty, const std::vector<foundation::FormatArgument>& parameters);
    void Hide();
    bool IsShown() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _closeListener = 0, _changeListener = 0;
};

struct GameDifficultyButton {
    DifficultyType Difficulty = DifficultyType::None;
    engine::Handle<ui::tools::StateButton> Button;
};

class HowChallengingWasGameRateMeScreenView final : public ui::core::BaseScreenView {
public:
    std::vector<GameDifficultyButton> _gameDifficultiesButtons;
    engine::Handle<ui::tools::StateButton> _continueButton;
    engine::Handle<ui::tools::LocalizedText> _titleText;
    engine::Handle<GameChallengeView> _gameChallengeView;
    // The question under the challenge view, put away while that shows; optional.
    engine::Handle<engine::SceneObject> _questionPart;

    engine::Event<> ContinueClicked;
    engine::Event<> AdjustDifficultyOpened;
    engine::Event<> CloseClicked;
    engine::Event<> IncreaseDifficultyClicked;

    DifficultyType SelectedDifficultyType() const noexcept { return _selectedDifficultyType; }
    // Nothing chosen, continue off, the challenge hidden.
    void Reset(std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters);
    void SetTitle(const std::string& key, const std::vector<foundation::FormatArgument>& parameters);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Select(DifficultyType difficulty);
    void Continue();

    DifficultyType _selectedDifficultyType = DifficultyType::None;
    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatParametersProvider;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _listeners;
    engine::ListenerId _closeListener = 0, _changeListener = 0;
};

// What the four popups share: their screen key, their view made from the settings' view id, their
// shown event and their completion.
template <class TView>
class GameRateMePopupController : public ui::core::ScreenController<TView> {
public:
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::GameRateMe; }
    // Throws std::invalid_argument unless the data is a GameRateMeScreenData, and
    // std::runtime_error when the factory has no view for its view id.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    // Once per opening; nothing without a view.
    void Complete() override;
    bool IsCompleted() const noexcept { return _isCompleted; }
    TView* ShownView() { return this->IsNullView() ? nullptr : this->View(); }

protected:
    GameRateMePopupController(std::shared_ptr<ui::core::IViewFactory> viewFactory, std::string defaultViewId);
    TView* CreateView() override;
    // Prepares the view before it shows.
    virtual void Open() = 0;
    const GameRateMeScreenData& Data() const { return *_screenData; }
    void RequestNote(const ui::core::ScreenDataPtr& note);

    ui::rate_me::game::GameRateMeAnalytics _analytics;

private:
    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    std::string _defaultViewId;
    std::shared_ptr<const GameRateMeScreenData> _screenData;
    bool _isCompleted = true;
};

class ShortRateMeScreenController final : public GameRateMePopupController<ShortRateMeScreenView> {
public:
    static constexpr const char* DefaultViewId = "popup-game_rate_me_short";
    explicit ShortRateMeScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory);

protected:
    void Open() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    engine::ListenerId _rateListener = 0, _skipListener = 0, _closeListener = 0;
};

class LongRateMeScreenController final : public GameRateMePopupController<LongRateMeScreenView> {
public:
    static constexpr const char* DefaultViewId = "popup-game_rate_me_long";
    explicit LongRateMeScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory);

protected:
    void Open() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnRate(bool positive);
    void OnSend();

    std::shared_ptr<const ui::rate_me::game::ViewSettingsWithPoints> _viewSettings;
    std::vector<std::string> _positivePointsKeys, _negativePointsKeys;
    bool _isRatePositive = false;
    engine::ListenerId _rateListener = 0, _sendListener = 0, _closeListener = 0;
};

class FullScreenRateMeScreenController final : public GameRateMePopupController<FullScreenRateMeView> {
public:
    static constexpr const char* DefaultViewId = "popup-game_rate_me_stars";
    FullScreenRateMeScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                     std::shared_ptr<services::localization::ILocalizationSystem> localization);

protected:
    void Open() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnRate(int stars);
    void OnSend();

    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<const ui::rate_me::game::ViewSettingsWithCrossAndPoints> _viewSettings;
    std::vector<std::string> _positivePointsKeys, _negativePointsKeys;
    bool _isRatePositive = false;
    bool _isRateMeViewShown = false;
    int _starsAmountChosen = 0;
    engine::ListenerId _rateListener = 0, _sendListener = 0, _closeListener = 0;
};

class HowChallengingWasGameRateMeScreenController final
    : public GameRateMePopupController<HowChallengingWasGameRateMeScreenView> {
public:
    static constexpr const char* DefaultViewId = "popup-game_rate_me_challenge";
    HowChallengingWasGameRateMeScreenController(
        std::shared_ptr<ui::core::IViewFactory> viewFactory,
        std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters);

protected:
    void Open() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnContinue();
    void OnAdjustDifficultyOpened();
    void OnLastStep(const char* answer);

    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatParameters;
    engine::ListenerId _continueListener = 0, _adjustListener = 0, _closeListener = 0, _increaseListener = 0;
};

// The screen GameRateMe: no view of its own; it opens the popup the view settings' class names
// and passes on the four popups' requests.
class GameRateMeScreenMediator final : public ui::core::ScreenController<ui::core::IView> {
public:
    // Throws std::invalid_argument for a missing controller.
    GameRateMeScreenMediator(engine::Ref<LongRateMeScreenController> longController,
                             engine::Ref<ShortRateMeScreenController> shortController,
                             engine::Ref<FullScreenRateMeScreenController> fullScreenController,
                             engine::Ref<HowChallengingWasGameRateMeScreenController> howChallengingController);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::GameRateMe; }
    // Throws std::invalid_argument unless the data is a GameRateMeScreenData.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    std::vector<ui::core::IScreenController*> Controllers() const;

    engine::Ref<LongRateMeScreenController> _longRateMeScreenController;
    engine::Ref<ShortRateMeScreenController> _shortRateMeScreenController;
    engine::Ref<FullScreenRateMeScreenController> _fullScreenRateMeScreenController;
    engine::Ref<HowChallengingWasGameRateMeScreenController> _howChallengingWasGameRateMeScreenController;
    std::shared_ptr<const GameRateMeScreenData> _screenData;
    std::vector<std::pair<ui::core::IScreenController*, std::pair<engine::ListenerId, engine::ListenerId>>> _listeners;
};

}  // namespace screens::rate_me
