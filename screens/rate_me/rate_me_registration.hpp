#pragma once
// Offers the rate-me popup to the menu: a popup of the main context that routes each request to
// the store's review prompt or to the custom review popup, whose view CustomReviewViewBuilder draws
// in the kit's look beside the menu's screens.

#include "core/formatting/format_parameters_provider.hpp"
#include "engine/text/font_library.hpp"
#include "foundation/platform/platform_utils.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

namespace screens::rate_me {

class CustomReviewScreenView;

class CustomReviewViewBuilder final {
public:
    // The view key the settings name.
    static constexpr const char* ViewKey = "popup-custom_review";
    // The ids of its texts, which the settings map to localization keys; each shows its default
    // key until they do.
    static constexpr const char* TitleId = "title";
    static constexpr const char* DescriptionId = "description";
    static constexpr const char* PersonalizedDescriptionId = "description_personalized";
    static constexpr const char* LeaveReviewId = "leave_review";
    static constexpr const char* LaterId = "later";

    // Throws std::invalid_argument without fonts or texts.
    CustomReviewViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                            std::shared_ptr<services::localization::ILocalizationSystem> texts);
    // The view on `root` (which gets the canvas), fitted to the screen, hidden.
    CustomReviewScreenView& Build(engine::SceneObject& root, glm::ivec2 screenPixels) const;

private:
    engine::Ref<engine::FontLibrary> _fonts;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

// `storeReview` asks for the store's review; without it the store's page opens.
void RegisterRateMe(engine::Ref<engine::FontLibrary> fonts,
                    std::shared_ptr<services::localization::ILocalizationSystem> texts,
                    std::shared_ptr<foundation::IStoreReviewInvoker> storeReview = nullptr);

// The popups that ask how the game just played went (GameRateMe, a popup of the main context);
// `formatParameters` gives what their texts are formatted with (the child's name), asked when a
// menu scene first builds them.
void RegisterGameRateMe(engine::Ref<engine::FontLibrary> fonts,
                        std::shared_ptr<services::localization::ILocalizationSystem> texts,
                        std::function<std::shared_ptr<core::formatting::IFormatParametersProvider>()> formatParameters);

}  // namespace screens::rate_me
