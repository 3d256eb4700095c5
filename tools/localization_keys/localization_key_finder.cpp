/*
 * Builds one list of localization keys by passing the same Keys vector through a series of stages:
 * text components, fixed keys, settings records, scene transitions, game assets and the hand-kept
 * keys. The stages only append, through one shared filter that drops blanks and repeats, so the
 * order of the stages decides where a key lands. Settings stages walk typed records through
 * EachRecord, while asset and view stages walk untyped DataValue trees through Member and
 * AddMember. Kinds of component, resolver or category that have no branch here stop the search
 * with an exception instead of being passed over.
 */
#include "tools/localization_keys/localization_key_finder.hpp"

#include "core/printables/printables_progress.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "engine/core/log.hpp"
#include "engine/data/value_type.hpp"
#include "flows/localization/localization_key_resolvers.hpp"
#include "flows/transitions/transition_settings.hpp"
#include "menu/game_selection/game_selection_settings.hpp"
#include "screens/accounts/authentication_settings.hpp"
#include "screens/accounts/sign_in_success.hpp"
#include "screens/onboarding/onboarding_settings.hpp"
#include "screens/printables/printables_settings.hpp"
#include "screens/questions/question_records.hpp"
#include "services/localization/localization_keys.hpp"
#include "services/localization/text_localization_setter.hpp"
#include "ui/app_update/app_update_invoker.hpp"
#include "ui/localization/text_dynamic_localization_setter.hpp"
#include "ui/localization/text_universal_localization_setter.hpp"
#include "ui/rate_me/rate_me_settings.hpp"
#include "ui/survey/survey_settings.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace localization_keys {

namespace {

using services::remote_configs::ConfigJson;
using services::remote_configs::ConfigType;
using services::remote_configs::ConfigTypeOf;
using services::remote_configs::IConfigSource;

// The record under `key` in each source that has it, in the sources' order.
template <class T>
void EachRecord(const Sources& sources, const std::string& key, const ConfigType& type,
                const std::function<void(T&)>& walk) {
    // The walk runs once per source that has the record, so a later source adds to what an earlier
    // one gave and does not replace it. A null source is an error, while a null record just moves
    // on to the next source.
    for (const auto& source : sources) {
        if (!source) throw std::invalid_argument("a source of the key search is missing");
        // The cast is unchecked: `type` has to describe the same T the caller names, or the walk
        // would read the record as the wrong type. The record is held only for the length of the
        // walk, so anything kept longer needs its own ownership.
        if (auto record = std::static_pointer_cast<T>(source->TryGetConfigValue(key, type))) walk(*record);
    }
}

// For records whose type description can be had from T alone. Callers spell out T because it
// cannot be deduced from a lambda passed as a std::function.
template <class T>
void EachRecord(const Sources& sources, std::string_view key, const std::function<void(T&)>& walk) {
    EachRecord<T>(sources, std::string(key), ConfigTypeOf<T>(), walk);
}

// Turns a null pointer inside a found record into an error that names the part. The result refers
// to the pointed-to object, so it is valid only while its owner lives.
template <class Pointer>
const auto& Required(const Pointer& pointer, std::string_view what) {
    if (!pointer) throw std::runtime_error(std::string(what) + " is missing");
    return *pointer;
}

// Takes the values of a map from text slot to key; the slot names are ignored. Keys arrive in the
// map's own iteration order.
template <class Map>
void AddValues(const Map& map, Keys& keys) {
    for (const auto& [slot, key] : map) LocalizationKeyFinder::AddIfUniqueAndNotEmptyOrWhiteSpace(key, keys);
}

// For an optional member: an absent one, or one that is not a string, adds nothing and raises no
// error.
void AddJsonKey(const ConfigJson& json, std::string_view name, Keys& keys) {
    if (auto found = json.find(name); found != json.end() && found->is_string())
        LocalizationKeyFinder::AddIfUniqueAndNotEmptyOrWhiteSpace(found->get<std::string>(), keys);
}

// For a required list: an absent member or one that is not an array throws, yet an empty array is
// accepted. Entries that are not strings are skipped one by one, so ["a", 3, "b"] gives a and b.
void AddJsonKeys(const ConfigJson& json, std::string_view name, Keys& keys) {
    auto found = json.find(name);
    if (found == json.end() || !found->is_array()) throw std::runtime_error(std::string(name) + " is missing");
    for (const auto& key : *found)
        if (key.is_string()) LocalizationKeyFinder::AddIfUniqueAndNotEmptyOrWhiteSpace(key.get<std::string>(), keys);
}

const ConfigType& AppUpdateSettingsType() {
    // Built on the first call and shared by later ones, so the returned reference stays valid for
    // the rest of the run. The parser turns the JSON back into text because FromJson is handed
    // text here.
    static const ConfigType type{typeid(ui::app_update::AppUpdateSettings),
                                 "AppUpdateSettings",
                                 [](const ConfigJson& json) -> std::shared_ptr<void> {
                                     return std::make_shared<ui::app_update::AppUpdateSettings>(
                                         ui::app_update::AppUpdateSettings::FromJson(json.dump()));
                                 },
                                 {}};
    return type;
}

// A data asset's record, under its type's name, and the named members of a record.
const engine::DataValue& AssetRecord(const engine::DataValue& document, std::string_view key) {
    // The document must be a map with exactly one entry, whose value is the record. The entry's
    // own name is not compared with `key`, which serves only the error message. The result points
    // into `document`, so the document has to outlive it.
    if (!document.IsMap() || document.AsMap().Size() != 1)
        throw std::runtime_error("the data asset " + std::string(key) + " holds no single record");
    return document.AsMap().begin()->second;
}

// Access to a member that must be there. A record that is not a map is treated like one lacking
// the member, and the error starts with the record's place in its document, so a broken asset can
// be traced.
const engine::DataValue& Member(const engine::DataValue& record, std::string_view name) {
    const auto* found = record.IsMap() ? record.Find(name) : nullptr;
    if (!found) throw std::runtime_error(record.Place().ToString() + ": " + std::string(name) + " is missing");
    return *found;
}

// The lenient counterpart of Member: a record that is not a map, an absent member or a value that
// is not a string is passed over silently.
void AddMember(const engine::DataValue& record, std::string_view name, Keys& keys) {
    if (const auto* found = record.IsMap() ? record.Find(name) : nullptr; found && found->IsString())
        LocalizationKeyFinder::AddIfUniqueAndNotEmptyOrWhiteSpace(found->AsString(), keys);
}

// A polymorphic entry is written as its kind's name over its members.
std::pair<std::string, const engine::DataValue*> Kind(const engine::DataValue& entry) {
    // An entry such as {"IntroSlideData": {...}} gives the kind "IntroSlideData" and a pointer to
    // the inner members. Anything but a one-entry map comes back whole with an empty kind, so
    // callers can still look for members directly on it. The pointer refers into `entry` and must
    // not outlive it.
    if (!entry.IsMap() || entry.AsMap().Size() != 1) return {"", &entry};
    const auto& [kind, members] = *entry.AsMap().begin();
    return {kind, &members};
}

// Collects the keys of each story slide by slide, so they follow the reading order of the asset.
// The lists of stories, slides and messages must exist, or Member throws; the keys inside them may
// be absent.
void AddStoryKeys(const engine::DataValue& storage, Keys& keys) {
    for (const auto& story : Member(storage, "storyData").AsList()) {
        for (const auto& slide : Member(story, "SlidesData").AsList()) {
            auto [kind, members] = Kind(slide);
            auto messages = [&keys](const engine::DataValue& slideData) {
                for (const auto& message : Member(slideData, "MessagesData").AsList())
                    AddMember(message, "LocalizationKey", keys);
            };
            // Each kind of slide keeps its text under different members. A slide of a kind not
            // named in this chain adds no keys and raises no error, so a new kind with text needs
            // its own branch.
            if (kind == "IntroSlideData") {
                AddMember(*members, "BookNameLocalizationKey", keys);
            } else if (kind == "StorySlideData") {
                messages(*members);
            } else if (kind == "ChoiceWithConsequenceSlideData") {
                // Both outcomes of the choice are read, the positive one first, since either can
                // be shown. Each must be present and hold its own MessagesData list.
                messages(Member(*members, "PositiveChoiceData"));
                messages(Member(*members, "NegativeChoiceData"));
            } else if (kind == "ChoseRightLetterSlideData") {
                AddMember(*members, "TextLocalizationKey", keys);
            }
        }
    }
}

// Maps an asset's name to the path of its keys. A name without a branch adds nothing, so a new
// entry in GameAssets also needs a branch here; otherwise its asset is loaded and checked for a
// single record but yields no keys.
void AddGameAssetKeys(std::string_view asset, const engine::DataValue& storage, Keys& keys) {
    if (asset == "fill_the_gaps_items") {
        for (const auto& item : Member(storage, "puzzleItemsData").AsList()) AddMember(item, "localizationId", keys);
    } else if (asset == "memory_cards_levels") {
        // The cards are grouped by level, and the level itself is not needed. Each card may be
        // wrapped in its kind's name, so Kind strips that wrapper before the key is read.
        for (const auto& [level, cards] : Member(storage, "cardsData").AsMap())
            for (const auto& card : Member(cards, "itemData").AsList())
                AddMember(*Kind(card).second, "localizationKey", keys);
    } else if (asset == "spell_the_word_words") {
        // Here the wrapper sits one step deeper: each id leads to a holder whose wordData is the
        // polymorphic entry.
        for (const auto& [id, holder] : Member(storage, "wordsData").AsMap())
            AddMember(*Kind(Member(holder, "wordData")).second, "wordLocalizationId", keys);
    } else if (asset == "short_stories_levels") {
        AddStoryKeys(storage, keys);
    } else if (asset == "trace_word_words") {
        for (const auto& word : Member(storage, "words").AsList()) AddMember(word, "localizationKey", keys);
    }
}

// The components of a view's root, by their type.
const engine::ComponentEntry* RootComponent(const engine::ObjectDocument& view, std::string_view type) {
    // Looks only at the first root and returns the first component whose type name matches
    // exactly. Null means the view is not a page of that sort, which callers take as nothing to
    // add.
    if (view.Roots().empty()) return nullptr;
    for (const auto& component : view.Roots().front().components)
        if (component.type == type) return &component;
    return nullptr;
}

}  // namespace

// Blank covers the empty string too, since all_of is true for an empty range. Keys are neither
// trimmed nor folded: starting from a list with "a", adding " ", "a" and "a " leaves "a" and "a ".
// The lookup is a linear scan, which keeps the list in the order of first finding without a second
// container.
void LocalizationKeyFinder::AddIfUniqueAndNotEmptyOrWhiteSpace(const std::string& key, Keys& keys) {
    // The character is taken as unsigned because std::isspace has undefined behaviour for negative
    // values, which bytes of non-ASCII text can be where char is signed.
    bool blank = std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank || std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(key);
}

// The list is local and returned only after the last stage, so an exception from any stage
// discards what was gathered. Moving a stage changes the order of the result, and with it the
// order in which a report built on it lists the keys.
Keys LocalizationKeyFinder::GetUsedLocalizationKeys(const Sources& sources, const KeyFinderContent& content) {
    Keys keys;
    AddKeysFromProjectLocalizationSetters(keys, content);
    AddKeysFromConstantLocalizationKeys(keys);
    AddKeysFromConfigs(keys, sources, content);
    AddKeysFromSceneTransitions(keys, sources);
    AddKeysFromGames(keys, content);
    // The hand-kept keys keep the list's promise too: a key listed once, none blank.
    if (content.untraceableKeys)
        for (const auto& key : content.untraceableKeys()) AddIfUniqueAndNotEmptyOrWhiteSpace(key, keys);
    return keys;
}

void LocalizationKeyFinder::AddKeysFromProjectLocalizationSetters(Keys& keys, const KeyFinderContent& content) {
    // The one stage whose absence is expected: without a lister it logs the notice and the search
    // goes on with the remaining stages. A lister that is given but returns a null component is an
    // error.
    if (!content.projectSetters) {
        engine::Log::Error("{}", ProjectSettersSkipped);
        return;
    }
    for (const auto* setter : content.projectSetters()) {
        if (!setter) throw std::invalid_argument("a project text component is missing");
        // A component may offer keys that are not set; those come as empty optionals and are
        // dropped here, before the filter that needs a real string.
        for (const auto& key : GetKeyFromTextLocalizationSetter(*setter))
            if (key) AddIfUniqueAndNotEmptyOrWhiteSpace(*key, keys);
    }
}

// These keys come from tables compiled into the program, so this stage needs neither sources nor
// content. The views are copied into strings because the list owns its keys.
void LocalizationKeyFinder::AddKeysFromConstantLocalizationKeys(Keys& keys) {
    for (auto key : services::localization::LocalizationKeys::All())
        AddIfUniqueAndNotEmptyOrWhiteSpace(std::string(key), keys);
    for (auto key : PrintablesKeys) AddIfUniqueAndNotEmptyOrWhiteSpace(std::string(key), keys);
}

// Runs the settings stages one after another. They are independent apart from the list they share,
// and only the onboarding stage needs the content, because its pages name views.
void LocalizationKeyFinder::AddKeysFromConfigs(Keys& keys, const Sources& sources, const KeyFinderContent& content) {
    AddKeysFromOnBoarding(keys, sources, content);
    AddKeysFromGameSelectionSettings(keys, sources);
    AddKeysFromAppUpdateSettings(keys, sources);
    AddKeysFromPrintablesViewSettings(keys, sources);
    AddKeysFromGameRateMeSettings(keys, sources);
    AddKeysFromRateMeSettings(keys, sources);
    AddKeysFromSurveySettings(keys, sources);
    AddKeysFromQuestionsSettings(keys, sources);
    AddKeysFromAuthenticationFlowSettings(keys, sources);
    AddKeysFromQuickActionsSettings(keys, sources);
}

void LocalizationKeyFinder::AddKeysFromOnBoarding(Keys& keys, const Sources& sources, const KeyFinderContent& content) {
    using screens::onboarding::OnBoardingEngineViewSettings;
    using screens::onboarding::PageType;
    EachRecord<screens::onboarding::OnBoardingViewsSettings>(
        sources, screens::onboarding::OnBoardingViewsSettings::Key, [&](auto& settings) {
            for (const auto& page : settings.Settings()) {
                // Only pages shown by an engine view carry keys this search can read; pages of
                // other kinds are passed over.
                const auto* engineView = dynamic_cast<const OnBoardingEngineViewSettings*>(page.get());
                if (!engineView) continue;
                AddValues(engineView->TextLocalizationKeys(), keys);
                auto type = engineView->PageType();
                // For these two page types the questions sit in the page's own data and not in its
                // slot map, so the data has to be read as the typed page settings first.
                if (type == PageType::PersonalLoadingWithQuestion ||
                    type == PageType::PersonalLoadingWithQuestionsAndChosenAnswers) {
                    auto data = screens::onboarding::ReadPageSettings<
                        screens::onboarding::PersonalLoadingWithQuestionPageSettings>(engineView->Data());
                    for (const auto& line : data.LoadingLineSettings)
                        AddIfUniqueAndNotEmptyOrWhiteSpace(line.QuestionKey, keys);
                }
                // Checked only once a page really needs a view, so a search whose onboarding has
                // no engine pages works without a view loader.
                if (!content.view) throw std::logic_error("the key search was given no views");
                // The document returned by the loader is a temporary that lives until this call
                // ends, long enough because the keys are copied out of it.
                AddKeysFromPageView(keys, content.view(engineView->PrefabId()));
            }
        });
}

void LocalizationKeyFinder::AddKeysFromPageView(Keys& keys, const engine::ObjectDocument& view) {
    // The three checks are independent, not alternatives: a root that carries several of these
    // components gives the keys of each. A transition component must have its steps, but a step
    // without localizationKeys is passed over.
    if (const auto* transition = RootComponent(view, "GreetingTransitionPageView"))
        for (const auto& step : Member(transition->fields, "steps").AsList())
            if (const auto* stepKeys = step.Find("localizationKeys"))
                for (const auto& key : stepKeys->AsList())
                    if (key.IsString()) AddIfUniqueAndNotEmptyOrWhiteSpace(key.AsString(), keys);
    // The ageSpecificData list is required, while the two keys of each entry are optional.
    if (const auto* age = RootComponent(view, "AgeSpecificPageView"))
        for (const auto& data : Member(age->fields, "ageSpecificData").AsList()) {
            AddMember(data, "playersNumbersLocalizationkey", keys);
            AddMember(data, "learningWithPelloLocalizationkey", keys);
        }
    if (const auto* greeting = RootComponent(view, "GreetingPageView"))
        AddMember(greeting->fields, "policiesLocalizationKey", keys);
}

void LocalizationKeyFinder::AddKeysFromGameSelectionSettings(Keys& keys, const Sources& sources) {
    using namespace menu::game_selection;
    // The key and type are passed explicitly because the record is a plain list whose description
    // comes from its settings reader.
    EachRecord<GameSelectionViewSettingsList>(
        sources, std::string(GameSelectionSettingsReader::ViewSettingsKey),
        GameSelectionSettingsReader::ViewSettingsType(), [&](GameSelectionViewSettingsList& list) {
            for (const auto& view : list) {
                const auto& settings = Required(view, "a game selection view");
                for (const auto& badge : settings.GamesBadgesSettings)
                    AddIfUniqueAndNotEmptyOrWhiteSpace(Required(badge, "a game badge").BadgeLocalizationKey, keys);
                // First of two passes over the categories. It lists the category names of a view
                // before any game name: with category A holding game a1 and B holding b1, the keys
                // come as A, B, a1, b1. It also throws on a null list or a null category, which
                // the second pass relies on.
                for (const auto& categories : settings.CategoriesSettings)
                    for (const auto& category : Required(categories, "a categories list").CategorySettings)
                        AddIfUniqueAndNotEmptyOrWhiteSpace(
                            Required(Required(category, "a category").CategoryViewSettings, "a category view")
                                .CategoryLocalizationKey,
                            keys);
                // Second pass, for the games. The list is dereferenced without a check because the
                // first pass has already thrown if it was null.
                for (const auto& categories : settings.CategoriesSettings)
                    for (const auto& category : categories->CategorySettings) {
                        // Where the games are found depends on the concrete category: a milestone
                        // category groups them by level, a sequenced one holds them in a single
                        // list. Any other type throws, so a new category type must get a branch
                        // here before its settings can be searched.
                        if (const auto* milestones = dynamic_cast<const MilestoneCategorySettings*>(category.get())) {
                            for (const auto& milestone : milestones->MilestoneSettings)
                                for (const auto& [level, games] : Required(milestone, "a milestone").MilestoneMap())
                                    for (const auto& game : games)
                                        AddIfUniqueAndNotEmptyOrWhiteSpace(
                                            Required(game, "a game view").GameLocalizationKey, keys);
                        } else if (const auto* sequence =
                                       dynamic_cast<const SequencedCategorySettings*>(category.get())) {
                            for (const auto& game : sequence->GameViewSettings)
                                AddIfUniqueAndNotEmptyOrWhiteSpace(Required(game, "a game view").GameLocalizationKey,
                                                                   keys);
                        } else {
                            // typeid on a reference to the object gives its actual type, so the
                            // error names the concrete category and not its base.
                            const auto& held = Required(category, "a category");
                            throw std::logic_error(std::string("the keys of a category of type ") +
                                                   engine::ReadableTypeName(typeid(held)) + " are not implemented");
                        }
                    }
            }
        });
}

void LocalizationKeyFinder::AddKeysFromAppUpdateSettings(Keys& keys, const Sources& sources) {
    EachRecord<ui::app_update::AppUpdateSettings>(
        sources, "AppUpdateSettings", AppUpdateSettingsType(), [&](ui::app_update::AppUpdateSettings& settings) {
            // Despite their names, these four fields hold localization keys and are listed in this
            // order. The list holds pointers, so the strings are not copied just to loop over
            // them.
            for (const auto* key :
                 {&settings.TitleText, &settings.MessageText, &settings.CancelButtonText, &settings.UpdateButtonText})
                AddIfUniqueAndNotEmptyOrWhiteSpace(*key, keys);
        });
}

void LocalizationKeyFinder::AddKeysFromPrintablesViewSettings(Keys& keys, const Sources& sources) {
    // Shared by the sheets tab and the progress tab, which hold the same pack type. A pack's own
    // key goes in before those of its badges.
    auto packs = [&keys](const std::vector<core::printables::PackSettings>& list) {
        for (const auto& pack : list) {
            AddIfUniqueAndNotEmptyOrWhiteSpace(pack.PackLocalizationKey, keys);
            for (const auto& badge : pack.BadgesLocalizationKeys) AddIfUniqueAndNotEmptyOrWhiteSpace(badge, keys);
        }
    };
    EachRecord<screens::printables::PrintablesSheetsTabSettings>(
        sources, screens::printables::PrintablesSheetsTabSettings::Key,
        [&](auto& settings) { packs(settings.PacksSettings); });
    // The progress tab holds its packs one level deeper than the sheets tab, inside steps.
    EachRecord<core::printables::PrintablesProgressTabSettings>(
        sources, core::printables::PrintablesProgressTabSettings::Key, [&](auto& settings) {
            for (const auto& step : settings.StepsSettings) packs(step.PacksSettings);
        });
    EachRecord<screens::printables::PrintablesTestsTabSettings>(
        sources, screens::printables::PrintablesTestsTabSettings::Key, [&](auto& settings) {
            for (const auto& step : settings.StepsSettings) {
                // Each step gives seven keys: two of its own, the description before the title,
                // then five of its test. Unset ones that are empty strings are dropped by the
                // filter.
                for (const auto* key :
                     {&step.DescriptionLocalizationKey, &step.TitleLocalizationKey, &step.Test.TitleLocalizationKey,
                      &step.Test.DescriptionLocalizationKey, &step.Test.TimeToPassLocalizationKey,
                      &step.Test.FirstPointLocalizationKey, &step.Test.SecondPointLocalizationKey})
                    AddIfUniqueAndNotEmptyOrWhiteSpace(*key, keys);
            }
        });
}

void LocalizationKeyFinder::AddKeysFromGameRateMeSettings(Keys& keys, const Sources& sources) {
    // The popup's view settings stay as written until the popup reads them: a view with points
    // names its point header and its points, one with a cross its description header as well.
    EachRecord<ConfigJson>(sources, "GameRateMeSettings", [&](ConfigJson& settings) {
        // This record is walked as raw JSON, so its shape is checked by hand: ViewSettings must be
        // an object, or the search stops.
        auto view = settings.find("ViewSettings");
        if (view == settings.end() || !view->is_object()) throw std::runtime_error("ViewSettings is missing");
        AddJsonKey(*view, "RateHeaderKey", keys);
        // Ends the walk for this source's record only; EachRecord still goes on to the next
        // source.
        if (!view->contains("PointHeaderKey")) return;
        AddJsonKey(*view, "PointHeaderKey", keys);
        AddJsonKey(*view, "DescriptionHeaderKey", keys);
        // Once a point header is present, both point lists are required and a missing one throws,
        // whereas the headers themselves are optional reads.
        AddJsonKeys(*view, "PositivePointsKeys", keys);
        AddJsonKeys(*view, "NegativePointsKeys", keys);
    });
}

void LocalizationKeyFinder::AddKeysFromRateMeSettings(Keys& keys, const Sources& sources) {
    EachRecord<ui::rate_me::RateMeSettings>(
        sources, std::string(ui::rate_me::RateMeSettings::Key), ui::rate_me::RateMeSettings::Type(),
        [&](ui::rate_me::RateMeSettings& s) {
            // Only custom review views carry a map of keys. A null view also fails the cast and is
            // skipped, because dynamic_cast of a null pointer gives null.
            for (const auto& setting : s.Settings)
                if (const auto* custom =
                        dynamic_cast<const ui::rate_me::CustomReviewViewSettings*>(setting.RateMeViewSettings.get()))
                    AddValues(custom->TextLocalizationKeys, keys);
        });
}

void LocalizationKeyFinder::AddKeysFromSurveySettings(Keys& keys, const Sources& sources) {
    using ui::survey::SurveyFlows;
    EachRecord<SurveyFlows>(sources, std::string(ui::survey::SurveySettingsReader::FlowSettingsKey),
                            ui::survey::SurveySettingsReader::FlowsType(), [&](SurveyFlows& flows) {
                                // A null flow is an error, but a null survey or one without
                                // proposal settings is simply skipped.
                                for (const auto& flow : flows)
                                    for (const auto& survey : Required(flow, "a survey flow").Surveys)
                                        if (survey && survey->ProposalSettings)
                                            AddValues(survey->ProposalSettings->TextLocalizationKeys, keys);
                            });
}

void LocalizationKeyFinder::AddKeysFromQuestionsSettings(Keys& keys, const Sources& sources) {
    using screens::questions::QuestionsFlow;
    // Goes source by source, unlike the other stages, so that the survey flows and the sign-in
    // flows of one source come before anything from the next. With two sources the order is survey
    // 1, sign-in 1, survey 2, sign-in 2.
    for (const auto& source : sources) {
        // The flows are held by shared pointers because they are read after the walks have ended,
        // when the records they came from may already be released.
        std::vector<std::shared_ptr<const QuestionsFlow>> flows;
        // A list of one lets EachRecord be reused for a single source, including its check for a
        // null one.
        Sources one{source};
        EachRecord<screens::questions::QuestionSurveySettings>(
            one, std::string(screens::questions::QuestionSurveySettings::Key),
            screens::questions::QuestionSettingsReader::SurveySettingsType(), [&](auto& settings) {
                flows.insert(flows.end(), settings.QuestionsFlows.begin(), settings.QuestionsFlows.end());
            });
        EachRecord<screens::accounts::SignInSuccessViewSettings>(
            one, screens::accounts::SignInSuccessViewSettings::Key, [&](auto& settings) {
                for (const auto& view : settings.Views)
                    if (const auto* questions =
                            dynamic_cast<const screens::accounts::QuestionSignInSuccessView*>(view.get()))
                        for (const auto& flow : questions->QuestionsFlows)
                            if (flow) flows.push_back(flow);
            });
        // Null flows from the survey record are dropped here, those from the sign-in views already
        // above. Questions without settings are skipped as well.
        for (const auto& flow : flows) {
            if (!flow) continue;
            for (const auto& question : flow->Questions)
                if (question && question->ViewSettings.Settings)
                    AddValues(question->ViewSettings.Settings->LocalizationKeys, keys);
        }
    }
}

void LocalizationKeyFinder::AddKeysFromAuthenticationFlowSettings(Keys& keys, const Sources& sources) {
    EachRecord<screens::accounts::AuthenticationFlowSettings>(
        sources, screens::accounts::AuthenticationFlowSettings::Key, [&](auto& settings) {
            // The vertical views are read before the horizontal ones. A view may have no key map
            // at all, hence the check before it is dereferenced.
            for (const auto* list :
                 {&settings.VerticalAuthenticationViewSettings, &settings.HorizontalAuthenticationViewSettings})
                for (const auto& view : *list)
                    if (view.TextLocalizationKeys) AddValues(*view.TextLocalizationKeys, keys);
        });
}

void LocalizationKeyFinder::AddKeysFromQuickActionsSettings(Keys& keys, const Sources& sources) {
    EachRecord<core::quick_actions::QuickActionSettings>(
        sources, core::quick_actions::QuickActionSettings::Key, [&](auto& settings) {
            for (const auto& item : settings.QuickActions) {
                // The title is a plain field, while the subtitle is optional and read only when
                // set.
                AddIfUniqueAndNotEmptyOrWhiteSpace(item.Title, keys);
                if (item.SubTitle) AddIfUniqueAndNotEmptyOrWhiteSpace(*item.SubTitle, keys);
            }
        });
}

void LocalizationKeyFinder::AddKeysFromSceneTransitions(Keys& keys, const Sources& sources) {
    using flows::transitions::TransitionSettings;
    EachRecord<std::vector<TransitionSettings>>(
        sources, "TransitionSettings", flows::transitions::TransitionSettingsReader::TransitionSettingsType(),
        [&](std::vector<TransitionSettings>& transitions) {
            for (const auto& transition : transitions) {
                // Only transitions that show games name keys. Once a transition is of that kind
                // its game list must exist, or Required throws; the key of each game is still
                // optional.
                const auto* games =
                    dynamic_cast<const flows::transitions::GamesTransitionViewSettings*>(transition.ViewSettings.get());
                if (!games) continue;
                for (const auto& game : Required(games->GameSettings, "the games of a transition"))
                    if (game.LocalizationKey) AddIfUniqueAndNotEmptyOrWhiteSpace(*game.LocalizationKey, keys);
            }
        });
}

void LocalizationKeyFinder::AddKeysFromGames(Keys& keys, const KeyFinderContent& content) {
    // Unlike a missing lister of text components, a missing asset loader stops the search, because
    // the assets are always read.
    if (!content.dataAsset) throw std::logic_error("the key search was given no game content");
    // The loaded document is a temporary and AssetRecord returns a reference into it. Loading,
    // unwrapping and reading must stay in this one expression: binding the record to a variable
    // first would leave it pointing into a destroyed document.
    for (auto asset : GameAssets) AddGameAssetKeys(asset, AssetRecord(content.dataAsset(asset), asset), keys);
}

std::vector<std::optional<std::string>> LocalizationKeyFinder::GetKeyFromTextLocalizationSetter(
    const services::localization::TextLocalizationSetter& setter) {
    using namespace ui::localization;
    std::vector<std::optional<std::string>> found;
    // Finds the component's concrete kind by trying casts in turn, the first match winning.
    // Components that choose among several texts give all of their candidates, since which one
    // appears is decided only at run time.
    if (const auto* automatic = dynamic_cast<const services::localization::TextAutoLocalizationSetter*>(&setter)) {
        found.emplace_back(automatic->Key());
    } else if (const auto* choice = dynamic_cast<const OnBoardingChoiceTextDynamicLocalizationSetter*>(&setter)) {
        for (const auto& entry : choice->localizationMap) found.emplace_back(entry.LocalizationKey);
    } else if (const auto* profile = dynamic_cast<const ProfileNameTextDynamicLocalizationSetter*>(&setter)) {
        found.emplace_back(profile->profileNameExistKey);
        found.emplace_back(profile->profileNameNonExistKey);
    } else if (const auto* universal = dynamic_cast<const TextUniversalLocalizationSetter*>(&setter)) {
        // This kind holds no keys itself but hands the choice to a resolver, so the result is
        // whatever that resolver may give; a missing resolver throws there.
        found = GetKeysFromResolver(universal->KeyResolver());
    } else if (const auto* age = dynamic_cast<const ChildAgeTextDynamicLocalizationSetter*>(&setter)) {
        for (const auto& entry : age->localizationMap) found.emplace_back(entry.LocalizationKey);
        found.emplace_back(age->defaultLocalizationKey);
    } else if (!dynamic_cast<const services::localization::TextManualLocalizationSetter*>(&setter)) {
        throw std::logic_error(std::string("Text component of type ") + engine::ReadableTypeName(typeid(setter)) +
                               " not implemented");
    }
    return found;
}

std::vector<std::optional<std::string>> LocalizationKeyFinder::GetKeysFromResolver(
    const std::shared_ptr<ui::localization::ILocalizationKeyResolver>& resolver) {
    using namespace flows::localization;
    if (!resolver) throw std::invalid_argument("a key resolver is missing");
    std::vector<std::optional<std::string>> found;
    const auto& held = *resolver;
    const auto& kind = typeid(held);
    // An exact type comparison, so a class derived from this resolver does not match here and goes
    // on to the later branches. The static cast below is valid because the type has just been
    // proved equal.
    if (kind == typeid(FixedLocalizationKeyResolver)) {
        found.emplace_back(static_cast<const FixedLocalizationKeyResolver&>(*resolver).Key());
    } else if (const auto* profile = dynamic_cast<const ProfileNameLocalizationKeyResolver*>(resolver.get())) {
        found.emplace_back(profile->NameExistKey());
        found.emplace_back(profile->NameNonExistKey());
    } else if (const auto* quiz = dynamic_cast<const WebQuizAnswerKeyResolver*>(resolver.get())) {
        // Resolvers can nest, so each map's resolver is expanded in place and the fallback comes
        // last. Maps holding a fixed "a" and a profile pair "b", "c", with a fixed fallback "d",
        // give a, b, c, d. A map without a resolver throws through the recursive call, whereas a
        // missing fallback is allowed.
        for (const auto& map : quiz->KeyMaps())
            for (auto& key : GetKeysFromResolver(map.KeyResolver)) found.push_back(std::move(key));
        if (quiz->FallbackKeyResolver())
            for (auto& key : GetKeysFromResolver(quiz->FallbackKeyResolver())) found.push_back(std::move(key));
    } else if (kind == typeid(ui::localization::EmptyLocalizationKeyResolver)) {
    } else if (const auto* save = dynamic_cast<const OnboardingSaveLocalizationKeyResolver*>(resolver.get())) {
        found.emplace_back(save->ExistKey());
        found.emplace_back(save->NonExistKey());
    } else {
        throw std::logic_error("Resolver of type " + engine::ReadableTypeName(kind) + " not implemented");
    }
    return found;
}

}  // namespace localization_keys
