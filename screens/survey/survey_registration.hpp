#pragma once
// Offers the parents' survey popups to the menu, popups of the main context whose proposals
// ProposalViewBuilder draws in the kit's look, and whose thank-you note is the information note:
// the surveys the display conditions open, and the parents' content survey of the profiles screen.

#include "engine/text/font_library.hpp"
#include "screens/questions/question_services.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/localization/texts_keys_setter.hpp"

#include <glm/glm.hpp>

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class UiImage;
}  // namespace engine

namespace screens::survey {

class DownloadPrintablesPackController;
class ParentsContentSurveyScreenView;
class PrintablesPackScreenView;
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
    // The parents' content survey's proposal, drawn the same way with its own texts.
    ParentsContentSurveyScreenView& BuildParentsContent(engine::SceneObject& root, glm::ivec2 screenPixels) const;
    // The printables reward's popup after a survey, drawn the same way with a printer and a
    // download button.
    PrintablesPackScreenView& BuildReward(engine::SceneObject& root, glm::ivec2 screenPixels) const;

private:
    struct CardTexts {
        std::string title, description, confirm;
        std::string icon = "noto:clipboard";
    };
    // The card's buttons, the binds of its three texts, the dimming around it and the box of the
    // card that hides the screen whole.
    struct Card {
        engine::Button* confirm = nullptr;
        engine::Button* close = nullptr;
        std::vector<ui::localization::TextBind> binds;
        engine::UiImage* dim = nullptr;
        engine::RectTransform* hiding = nullptr;
    };
    Card Draw(engine::SceneObject& root, glm::ivec2 screenPixels, const CardTexts& texts) const;

    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

// The in-app survey's questions (InAppSurvey, a popup of the main context), made from the menu's
// question templates with these services.
void RegisterInAppSurvey(questions::QuestionServices services);

// `rewardDownload` makes the download of a survey's printables reward, once per menu scene.
void RegisterSurvey(engine::Ref<engine::FontLibrary> fonts,
                    std::shared_ptr<services::localization::ILocalizationSystem> texts,
                    std::shared_ptr<services::device_data::IDeviceData> deviceData,
                    std::function<engine::Ref<DownloadPrintablesPackController>()> rewardDownload);

}  // namespace screens::survey
