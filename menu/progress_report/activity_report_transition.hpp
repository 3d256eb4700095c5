#pragma once
// The activity report: a transition screen of slides that the parent pages through (the days the
// child has learned, where today lies on a two-week timeline while there are fewer than fourteen,
// how the completed activities spread over the skills, and an outro with Tibo), with progress dots,
// a close button and a hand that nudges an idle parent. When it ends the menu opens game selection.

#include "core/activity_report/activity_report.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/transitions/bridge_transition_host.hpp"
#include "flows/transitions/fade_transition_screen_view.hpp"
#include "flows/transitions/transition_analytics.hpp"
#include "flows/transitions/transition_context.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "menu/progress_report/short_progress.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/base_screen_view.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace menu::progress_report {

// One slide: shown with a fade of its canvas group, hidden with the reverse.
class ActivityReportModuleView : public ui::core::BaseScreenView {
public:
    float ShowViewDuration = 0.3f;
    engine::Ease ShowEase = engine::Ease::OutQuad;

    // Switches the object on, takes touches and plays the show animation.
    void Show() override;
    // Stops taking touches and fades out; a running animation ends at once first.
    void Hide() override;

protected:
    virtual void ShowAnimation();
    void OnDestroyed() override;
    // Fades the view's own canvas group (none: nothing to fade).
    engine::Ref<engine::Sequence> Fade(float alpha);

    engine::Ref<engine::Sequence> Sequence;
};

class ActivityReportLearningDaysModuleView final : public ActivityReportModuleView {
public:
    engine::Handle<engine::CanvasGroup> _headerCanvasGroup;
    engine::Handle<engine::CanvasGroup> _mainContentOverlayCanvasGroup;
    engine::Handle<engine::SceneObject> _firstDayHeader;
    engine::Handle<engine::SceneObject> _nonFirtDayHeader;
    engine::Handle<engine::SceneObject> _learningDayText;
    engine::Handle<engine::SceneObject> _learningDaysText;
    engine::Handle<engine::UiText> _daysCountText;
    float _showHeaderDuration = 0.5f;
    float _showContentDuration = 0.5f;
    float _delayBetweenShows = 0.3f;
    engine::Ease _ease = engine::Ease::OutQuad;

    // Raised when the intro of the first showing has played.
    engine::Event<> ShownFirstTime;

    // The first-day or later header and word, and the count.
    void SetDays(int32_t days);

protected:
    void ShowAnimation() override;

private:
    bool _isShownFirstTime = true;
};

class ActivityReportKidsTimelineView final : public ActivityReportModuleView {
public:
    engine::Handle<engine::RectTransform> _progressView;
    engine::Handle<engine::RectTransform> _currentProgressContainer;
    engine::Handle<engine::UiText> _currentDayText;
    engine::Handle<engine::UiText> _maximumDayText;

    // Moves the progress along the container by the days gone; bad counts are logged and the view
    // is still filled.
    void Initialize(int32_t days, const std::string& currentDayText, const std::string& maximumDayText,
                    int32_t maxDays);
    void Show() override;
};

// A percent range of the activity report's level table.
using PercentToSkillLevel = PercentRange;

struct SkillBalanceMap {
    SkillType Type = SkillType::None;
    engine::Handle<ProgressColumView> Column;
};

class ActivityReportSkillBalanceView final : public ActivityReportModuleView {
public:
    std::vector<SkillBalanceMap> _skillBalanceMap;
    std::vector<PercentToSkillLevel> _percentToSkillLevels;
    engine::Handle<engine::UiText> _completedActivitesText;

    // Each skill's column at the level of its share of the most practised skill. Throws
    // std::out_of_range "Cannot progress colum view for <skill>" or "Cannot find skill level for
    // <percent>%".
    void Initialize(const std::map<SkillType, int32_t>& counts, const std::string& activitiesText);
    // Also writes the text: the authored prefix, a space and the activities text.
    void Show() override;

private:
    std::string _completedActivitiesText;
    std::optional<std::string> _completedActivitiesPrefix;
};

class ActivityReportOutroView final : public ActivityReportModuleView {
public:
    engine::Handle<engine::SceneObject> _tiboImage;
    engine::Handle<engine::CanvasGroup> _contentCanvasGroup;
    engine::Handle<engine::SceneObject> _startTiboImagePosition;
    float _animationDuration = 0.5f;
    engine::Ease _ease = engine::Ease::OutBack;

protected:
    // Tibo comes in from the start marker while the content fades in.
    void ShowAnimation() override;
    void OnDestroyed() override;

private:
    glm::vec3 _targetTiboImagePosition{0};
    engine::Ref<engine::Sequence> _showSequence;
};

class ActivityReportInteractionScreenView final : public ActivityReportModuleView {
public:
    engine::Handle<ui::buttons::UIButton> _buttonPrevious;
    engine::Handle<ui::buttons::UIButton> _buttonNext;
    engine::Handle<ui::buttons::UIButton> _buttonGreenTick;
    engine::Handle<ui::buttons::UIButton> _buttonClose;
    engine::Handle<engine::SceneObject> _buttonPreviousInactive;
    std::vector<engine::Handle<engine::SceneObject>> _screenProgressDots;
    engine::Handle<engine::SceneObject> _currentScreenProgressDot;
    engine::Handle<engine::SceneObject> _showParticles;
    float _moveDotDuration = 0.1f;
    engine::Ease _moveDotEase = engine::Ease::InOutSine;
    engine::Handle<engine::SceneObject> _helperHand;
    float _helperScalar = 1.15f;
    float _helperAnimationDuration = 0.5f;
    int _helperAnimationLoops = -1;

    engine::Event<> NextModuleRequested;
    engine::Event<> PreviousModuleRequested;
    engine::Event<> CloseRequested;

    // The first `count` dots on, the others off.
    void SetDots(int count);
    // Moves the marker to the dot; the previous button shows past the first dot.
    void MoveMarker(int index);
    void SetGreenTickVisible(bool visible);
    // The hand pulses until its loops end.
    void ShowHand();
    // The hand off, its pulse ended at once, the particles off.
    void HideEffects();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    glm::vec3 _helperHandInitialScale{1};
    engine::Ref<engine::Sequence> _helperAnimationSequence;
    std::vector<std::pair<engine::Handle<ui::buttons::UIButton>, engine::ListenerId>> _listeners;
};

class ActivityReportTransitionScreenView final : public flows::transitions::FadeTransitionScreenView {
public:
    engine::Handle<ActivityReportLearningDaysModuleView> LearningDaysModuleView;
    engine::Handle<ActivityReportKidsTimelineView> KidsTimelineView;
    engine::Handle<ActivityReportSkillBalanceView> SkillBalanceView;
    engine::Handle<ActivityReportOutroView> OutroView;
    engine::Handle<ActivityReportInteractionScreenView> InteractionScreenView;
};

class ActivityReportTransitionScreenController final : public flows::transitions::ITransitionController,
                                                       public engine::IDisposable {
public:
    using Contracts = engine::ContractList<flows::transitions::ITransitionController, engine::IDisposable>;

    static constexpr int32_t MaxDaysForTimeLine = 14;
    static constexpr float DelayToCompleteFlowAtLastModule = 3.5f;
    static constexpr std::string_view PageTopic = "ProgressBlocks";

    // Throws std::invalid_argument naming "view", "menuStorage", "splitTestService",
    // "activityReportProvider" or "localizationSystem", in that order.
    void Construct(engine::Ref<ActivityReportTransitionScreenView> view,
                   std::shared_ptr<core::activity_report::IActivityReportProvider> activityReportProvider,
                   std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
                   std::shared_ptr<MenuStorage> menuStorage, flows::transitions::TransitionContext context,
                   engine::Ref<flows::transitions::ITransitionSplitTestService> splitTestService);

    engine::Task<> ShowAsync() override;
    // Until the outro has stayed its time or the parent closed the report; at once without graphics.
    engine::Task<> WaitAsync() override;
    // Asks the menu for game selection, then fades out.
    engine::Task<> HideAsync() override;
    void Dispose() override;

    int ActiveModuleIndex() const noexcept { return _activeModuleIndex; }
    size_t ModuleCount() const noexcept { return _modules.size(); }

private:
    void InitializeModules();
    void ShowModule(int index);
    void Page(int index);
    void OnClose();
    void OnShownFirstTime();
    void RestartHelper();
    engine::Task<> CompleteLaterAsync();
    engine::Task<> ShowControlsLaterAsync();
    engine::Task<> HelperAsync(engine::CancellationToken token);
    // Bound to the application's quit and to this controller's life.
    void RunBound(engine::Task<> task, std::optional<engine::CancellationToken> extra = std::nullopt);
    std::string SlideName(int index) const;
    integrations::EventData BaseData() const;
    void SendCompleted(int slideIndex);

    engine::Ref<ActivityReportTransitionScreenView> _view;
    std::shared_ptr<core::activity_report::IActivityReportProvider> _activityReportProvider;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    std::shared_ptr<MenuStorage> _menuStorage;
    flows::transitions::TransitionContext _context;
    engine::Ref<flows::transitions::ITransitionSplitTestService> _splitTestService;

    std::vector<SkillType> _skillActivitiesOrder{SkillType::Speech, SkillType::Logic, SkillType::Reading,
                                                 SkillType::BasicMath, SkillType::SocialSkills};
    std::vector<engine::Handle<ActivityReportModuleView>> _modules;
    int _activeModuleIndex = 0;
    bool _isCompleteRequested = false;
    bool _isSkipped = false;
    std::map<SkillType, int32_t> _completedSkillActivities;
    std::optional<engine::CancellationSource> _helperCts;
    engine::CancellationSource _lifetime;
    std::vector<std::pair<engine::Event<>*, engine::ListenerId>> _subscriptions;
};

class ActivityReportTransitionScreenControllerInstaller final : public flows::BridgeInstaller {
public:
    engine::Handle<ActivityReportTransitionScreenView> _screenView;

    static bool IsViewValid(const engine::Handle<ActivityReportTransitionScreenView>& view) { return view.IsAlive(); }

protected:
    // Throws std::invalid_argument "[<installer>] Contains invalid ActivityReportTransitionScreenView".
    void InstallBindings() override;
};

// Shows its progress text once the progress reaches its mark, fading in.
class ProgressBlock final : public engine::Component {
public:
    engine::Handle<engine::UiText> _progressText;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    float _fadeDuration = 0.3f;
    float _showWhenProgressReaches = 0;

    void SetProgressText(const std::string& text);
    void Show(float currentProgress);

protected:
    void OnCreated() override;
};

// The localization key of each skill or subject, from an authored storage asset.
template <class Type>
struct TypeLocalization {
    Type Kind{};
    std::string LocalizationKey;
    static void Fields(engine::FieldTable<TypeLocalization>& t) {
        t.Add("type", &TypeLocalization::Kind);
        t.Add("localizationKey", &TypeLocalization::LocalizationKey);
    }
};

template <class Type>
struct TypeLocalizationStorage {
    std::vector<TypeLocalization<Type>> _localizations;
    static void Fields(engine::FieldTable<TypeLocalizationStorage>& t) {
        t.Add("localizations", &TypeLocalizationStorage::_localizations);
    }
};

using SkillTypeLocalizationStorage = TypeLocalizationStorage<SkillType>;
using SubjectTypeLocalizationStorage = TypeLocalizationStorage<core::activity_report::SubjectType>;

template <class Type>
class ITypeLocalizationKeyProvider {
public:
    virtual ~ITypeLocalizationKeyProvider() = default;
    // Throws std::invalid_argument "No localization key found for <type>".
    virtual std::string GetByType(Type type) = 0;
    virtual void Dispose() = 0;
};

using ISkillTypeLocalizationKeyProvider = ITypeLocalizationKeyProvider<SkillType>;
using ISubjectTypeLocalizationKeyProvider = ITypeLocalizationKeyProvider<core::activity_report::SubjectType>;

// The storage is loaded on first use and released by Dispose.
template <class Type>
class TypeLocalizationKeyProvider final : public ITypeLocalizationKeyProvider<Type> {
public:
    using Storage = TypeLocalizationStorage<Type>;
    TypeLocalizationKeyProvider(core::activity_report::IMappingLoader<Storage>& loader, std::string key)
        : _loader(loader), _key(std::move(key)) {}
    ~TypeLocalizationKeyProvider() override { Dispose(); }
    TypeLocalizationKeyProvider(const TypeLocalizationKeyProvider&) = delete;
    TypeLocalizationKeyProvider& operator=(const TypeLocalizationKeyProvider&) = delete;

    std::string GetByType(Type type) override {
        if (!_storageAsset) {
            _storageAsset = _loader.Load(_key);
            if (!_storageAsset) throw std::runtime_error("Asset " + _key + " could not be loaded");
        }
        for (const auto& entry : _storageAsset->_localizations) {
            if (entry.Kind != type) continue;
            if (entry.LocalizationKey.empty()) break;
            return entry.LocalizationKey;
        }
        throw std::invalid_argument("No localization key found for " +
                                    EnumTableOf(Type{}).NameOf(static_cast<int64_t>(type)));
    }
    void Dispose() override {
        if (!_storageAsset) return;
        _storageAsset.reset();
        _loader.Release(_key);
    }

private:
    core::activity_report::IMappingLoader<Storage>& _loader;
    std::string _key;
    std::shared_ptr<const Storage> _storageAsset;
};

class SkillTypeLocalizationKeyProvider final : public ISkillTypeLocalizationKeyProvider {
public:
    static constexpr std::string_view StorageKey = "SkillTypeLocalizationStorage";
    explicit SkillTypeLocalizationKeyProvider(
        core::activity_report::IMappingLoader<SkillTypeLocalizationStorage>& loader)
        : _provider(loader, std::string(StorageKey)) {}
    std::string GetByType(SkillType type) override { return _provider.GetByType(type); }
    void Dispose() override { _provider.Dispose(); }

private:
    TypeLocalizationKeyProvider<SkillType> _provider;
};

class SubjectTypeLocalizationKeyProvider final : public ISubjectTypeLocalizationKeyProvider {
public:
    static constexpr std::string_view StorageKey = "SubjectTypeLocalizationStorage";
    explicit SubjectTypeLocalizationKeyProvider(
        core::activity_report::IMappingLoader<SubjectTypeLocalizationStorage>& loader)
        : _provider(loader, std::string(StorageKey)) {}
    std::string GetByType(core::activity_report::SubjectType type) override { return _provider.GetByType(type); }
    void Dispose() override { _provider.Dispose(); }

private:
    TypeLocalizationKeyProvider<core::activity_report::SubjectType> _provider;
};

}  // namespace menu::progress_report
