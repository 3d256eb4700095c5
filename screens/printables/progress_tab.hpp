#pragma once
// The printables programme: a ladder of numbered weeks, one worksheet pack each. An opened week
// shows its pack's icon, name, worksheet count and badges and opens the pack when tapped; the next
// week counts down to its opening; the later ones show their number. When a pack may be opened the
// tab first shows the pack-opened screen: the first time the welcome, after which the starting
// category's first pack opens by itself; later the new pack, after which the parent chooses the
// category of the next one.

#include "core/printables/printables_progress.hpp"
#include "core/printables/printables_services.hpp"
#include "engine/data/field_table.hpp"
#include "engine/tasks/task.hpp"
#include "screens/printables/instanced_views.hpp"
#include "screens/printables/pack_opened_screens.hpp"
#include "screens/printables/printables_tabs.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/core/base_screen_view.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
class UiImage;
}  // namespace engine
namespace ui::tools {
class StateButton;
}

namespace screens::printables {

class PrintablesProgressTabScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesProgressTabScreenView>& t);
    engine::Handle<engine::SceneObject> PacksContainer;
};

// One week of the ladder.
class PackStepView final : public engine::Component {
public:
    // The lines that join a week to the one above and below it, and its check mark.
    struct Progress {
        static void Fields(engine::FieldTable<Progress>& t);
        engine::Handle<engine::UiImage> _topProgress;
        engine::Handle<engine::UiImage> _bottomProgress;
        engine::Handle<engine::SceneObject> _topProgressBg;
        engine::Handle<engine::SceneObject> _bottomProgressBg;
        engine::Handle<engine::SceneObject> _checkMark;
        engine::Handle<engine::SceneObject> _checkMarkUnfiled;
        engine::Handle<engine::SceneObject> _checkMarkFiled;
    };

    static void Fields(engine::FieldTable<PackStepView>& t);

    engine::Handle<ui::tools::StateButton> _openButton;
    Progress _progress;
    engine::Handle<engine::UiImage> _packIcon;
    engine::Handle<engine::SceneObject> _iconView;
    engine::Handle<engine::SceneObject> _dummyView;
    engine::Handle<ui::tools::LocalizedText> _titleSetter;
    engine::Handle<ui::tools::LocalizedText> _descriptionSetter;
    engine::Handle<engine::SceneObject> _badgesContainer;

    engine::Event<PackStepView&> Clicked;

    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localization) {
        _localization = std::move(localization);
    }
    // The line above shows unless this is the first week, the one below unless it is the last.
    void Initialize(int index, int lastIndex);
    void SetTitleLocalizationKey(const std::string& key, std::vector<foundation::FormatArgument> values);
    void SetDescriptionLocalizationKey(const std::string& key, std::vector<foundation::FormatArgument> values);
    void AddBadges(const std::vector<std::string>& keys);
    void SetPackTexture(const std::string& pictureKey);
    // Opened: lines and check mark filled, the pack shown, the button on.
    void SetCompletedState();
    // Locked: lines and check mark empty, the placeholder shown, the button off.
    void SetUnCompletedState();
    // Opened, but its pack is no longer in the settings: filled as opened, with neither the pack nor
    // the lock, not tappable.
    void SetPastState();
    bool IsOpen() const;
    size_t BadgeCount() const { return _badges.size(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetFilled(bool filled);
    void ClearBadges();

    TextBadges _badges;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    engine::ListenerId _listener = 0;
};

class PrintablesProgressTabController final : public ITabController, public IPackSelector {
public:
    static constexpr float CountdownSeconds = 5.0f;

    // Throws std::invalid_argument for a part missing.
    PrintablesProgressTabController(engine::Ref<PrintablesProgressTabScreenView> view,
                                    engine::Ref<core::printables::PrintablesProgressManager> progress,
                                    engine::Ref<PrintablesPackOpenedScreenController> packOpened,
                                    engine::Ref<PrintablesPackCategorySelectionScreenController> categorySelection,
                                    std::shared_ptr<core::printables::IPrintablesProvider> printablesProvider,
                                    std::shared_ptr<services::localization::ILocalizationSystem> localization);

    void Activate(const std::string& from, const TabSettingsRef& settings) override;
    void Deactivate() override;
    void Dispose() override;
    engine::Event<const core::printables::PackSettings&>& PackSelected() override { return _packSelected; }

    size_t StepCount() const { return _packViews.size(); }
    PackStepView* Step(size_t index) const;

    // The countdown's text for what is left: whole days (rounded up) past one day, else hours and
    // minutes, in reading order in every language.
    static std::string TimeText(std::chrono::seconds remaining,
                                services::localization::ILocalizationSystem& localization);

private:
    void Subscribe();
    void Unsubscribe();
    void UpdateView();
    void Continue();
    void CategoryChosen(const core::printables::PackSettings& pack);
    void ShowLadder();
    void RebuildSteps();
    void ReleaseSteps();
    void StopCountdown();
    engine::Task<> Countdown(engine::Handle<PackStepView> step, int stepNumber);

    engine::Handle<PrintablesProgressTabScreenView> _view;
    engine::Ref<core::printables::PrintablesProgressManager> _progress;
    engine::Ref<PrintablesPackOpenedScreenController> _packOpened;
    engine::Ref<PrintablesPackCategorySelectionScreenController> _categorySelection;
    std::shared_ptr<core::printables::IPrintablesProvider> _printablesProvider;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<const core::printables::PrintablesProgressTabSettings> _settings;
    std::string _from;
    // A locked week stands for no pack.
    std::vector<InstancedView<PackStepView, std::optional<core::printables::PackSettings>>> _packViews;
    engine::Task<> _timerCoroutine;
    engine::ListenerId _available = 0, _continue = 0, _category = 0;
    engine::Event<const core::printables::PackSettings&> _packSelected;
};

void RegisterProgressTabTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
