#pragma once
// Lists every localization key the app uses: the fixed keys of its screens and popups, the keys
// named by its settings records, the scene transitions, the games' content and the onboarding
// pages' views, and the hand-kept keys that nothing else names. Each key is listed once, in the
// order it is first found; keys are compared exactly. A record that a source lacks is passed over;
// anything else missing inside a found record, and any failure of a source or of the content,
// stops the search with its error: no partial list is returned.

#include "engine/data/data_value.hpp"
#include "engine/data/object_document.hpp"
#include "services/remote_configs/config_source.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::localization {
class TextLocalizationSetter;
}
namespace ui::localization {
class ILocalizationKeyResolver;
}

namespace localization_keys {

using Keys = std::vector<std::string>;
using Sources = std::vector<std::shared_ptr<services::remote_configs::IConfigSource>>;

// What the search reads besides the settings.
struct KeyFinderContent {
    // A game's data asset as written, by its key; throws when the pack has none.
    std::function<engine::DataValue(std::string_view key)> dataAsset;
    // The view a page names by its prefab id, as a document of one root; throws when there is none.
    std::function<engine::ObjectDocument(const std::string& prefabId)> view;
    // The hand-kept keys that nothing else names.
    std::function<Keys()> untraceableKeys;
    // The text components of the project's screens, which only the authoring tools can list; the
    // app has none to give.
    std::function<std::vector<const services::localization::TextLocalizationSetter*>()> projectSetters;
};

class LocalizationKeyFinder final {
public:
    static constexpr std::string_view ProjectSettersSkipped =
        "Project localization setters works only in Editor, will be skipped.";
    // The printables' formatters, named by their screens in code.
    static constexpr std::string_view PrintablesKeys[] = {"printables_worksheets_count_formatter",
                                                          "printables_week_pack_formatter",
                                                          "printables_week_time_formatter",
                                                          "printables_week_formatter",
                                                          "printables_days_formatter",
                                                          "printables_hours_formatter"};
    // The games' data assets, in the order they are read.
    static constexpr std::string_view GameAssets[] = {"fill_the_gaps_items", "memory_cards_levels",
                                                      "spell_the_word_words", "short_stories_levels",
                                                      "trace_word_words"};

    static Keys GetUsedLocalizationKeys(const Sources& sources, const KeyFinderContent& content);

    // Appends a key that is neither blank nor listed yet.
    static void AddIfUniqueAndNotEmptyOrWhiteSpace(const std::string& key, Keys& keys);

    static void AddKeysFromProjectLocalizationSetters(Keys& keys, const KeyFinderContent& content);
    static void AddKeysFromConstantLocalizationKeys(Keys& keys);
    static void AddKeysFromConfigs(Keys& keys, const Sources& sources, const KeyFinderContent& content);
    static void AddKeysFromOnBoarding(Keys& keys, const Sources& sources, const KeyFinderContent& content);
    static void AddKeysFromGameSelectionSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromAppUpdateSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromPrintablesViewSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromGameRateMeSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromRateMeSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromSurveySettings(Keys& keys, const Sources& sources);
    static void AddKeysFromQuestionsSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromAuthenticationFlowSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromQuickActionsSettings(Keys& keys, const Sources& sources);
    static void AddKeysFromSceneTransitions(Keys& keys, const Sources& sources);
    static void AddKeysFromGames(Keys& keys, const KeyFinderContent& content);
    // The keys held by the greeting, transition and age pages' components on a view's root.
    static void AddKeysFromPageView(Keys& keys, const engine::ObjectDocument& view);

    // The keys a text component may show (null or repeated ones included). Throws
    // std::logic_error for a kind it does not know.
    static std::vector<std::optional<std::string>> GetKeyFromTextLocalizationSetter(
        const services::localization::TextLocalizationSetter& setter);
    // The keys a resolver may give, nested resolvers depth first. Throws std::invalid_argument for
    // a missing resolver and std::logic_error for a kind it does not know.
    static std::vector<std::optional<std::string>> GetKeysFromResolver(
        const std::shared_ptr<ui::localization::ILocalizationKeyResolver>& resolver);
};

}  // namespace localization_keys
