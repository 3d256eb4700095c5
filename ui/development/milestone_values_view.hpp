#pragma once
// The debug console's milestones panel: the current child's value of each milestone, typed over and
// set together; an empty or too small value is passed over with an error, a text that is no whole
// number ends the setting there.

#include "core/milestones/milestones_system.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class InputField;
}

namespace ui::development {

struct MilestoneViewData {
    ::core::milestones::MilestoneType Type = ::core::milestones::MilestoneType::None;
    engine::Handle<engine::InputField> ValueInput;
};

class MilestoneValuesDevelopmentView final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/MilestoneValues";

    std::vector<MilestoneViewData> rows;
    engine::Handle<engine::Button> setButton;

    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<::core::milestones::IMilestonesSystem> milestonesSystem,
                   std::shared_ptr<::core::profiles::IProfilesManager> profilesManager);
    void Show() override;
    void Hide() override;
    // Sets the rows' values for the current child, row by row.
    void SetValues();

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

private:
    std::string CurrentProfileId() const;
    std::shared_ptr<::core::milestones::IMilestonesSystem> _milestonesSystem;
    std::shared_ptr<::core::profiles::IProfilesManager> _profilesManager;
    std::optional<engine::ListenerId> _setListener;
};

}  // namespace ui::development
