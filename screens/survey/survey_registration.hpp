#pragma once
// Offers the parents' survey popup to the menu: a popup of the main context whose proposal
// ProposalViewBuilder draws in the kit's look, and whose thank-you note is the information note.

#include "engine/text/font_library.hpp"
#include "screens/questions/question_services.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class SceneObject;
}

namespace screens::survey {

class ProposalScreenView;

class ProposalViewBuilder final {
public:
    // The view key the survey settings name.
    static constexpr const char* ViewKey = "popup-survey_proposal";
    // The ids of its texts, which the settings map to localization keys; each shows its default
    // key until they do ({0} the child's name).
    static constexpr const char* TitleId = "title";
    static constexpr const char* DescriptionId = "description";
    static constexpr const char* ConfirmId = "confirm";

    // Throws std::invalid_argument without fonts or texts.
    ProposalViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                        std::shared_ptr<services::localization::ILocalizationSystem> texts);
    // The view on `root` (which gets the canvas), fitted to the screen, hidden.
    ProposalScreenView& Build(engine::SceneObject& root, glm::ivec2 screenPixels) const;

private:
    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

// The in-app survey's questions (InAppSurvey, a popup of the main context), made from the menu's
// question templates with these services.
void RegisterInAppSurvey(questions::QuestionServices services);

void RegisterSurvey(engine::Ref<engine::FontLibrary> fonts,
                    std::shared_ptr<services::localization::ILocalizationSystem> texts,
                    std::shared_ptr<services::device_data::IDeviceData> deviceData);

}  // namespace screens::survey
