/*
 * Feeds small JSON texts to the settings reader and checks the records that come out: flows,
 * transition settings, view settings and the flow list that a config source can override. The
 * reader is strict, so a missing or unknown member ends in a DataError instead of a default. Which
 * record type is built depends on the members present, which the tests see by casting the base
 * pointer. Registered view shapes are static state of the reader and last until Reset.
 */
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "flows/transitions/transition_settings.hpp"
#include "foundation/log/dev_log.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <gtest/gtest.h>

namespace flows::transitions {
namespace {

// Parses and reads in one call, so an expected exception may come from either step.
std::shared_ptr<Flow> FlowOf(std::string_view json) {
    return TransitionSettingsReader::ReadFlow(engine::JsonData::Parse(json));
}

// The presence of FallbackSettingId decides the type, not its value: without it the flow is plain,
// an empty string still makes it downloadable, and null is refused.
TEST(TransitionSettingsRecords, AFallbackIdMakesADownloadableFlowAndMustNotBeNull) {
    EXPECT_FALSE(std::dynamic_pointer_cast<DownloadableFlow>(FlowOf(R"({"Id": "a", "SettingId": "s"})")));
    auto downloadable = std::dynamic_pointer_cast<DownloadableFlow>(
        FlowOf(R"({"Id": "a", "SettingId": "s", "FallbackSettingId": ""})"));
    ASSERT_TRUE(downloadable);
    EXPECT_EQ(downloadable->FallbackSettingId, "");
    // In turn: a null fallback, a missing SettingId and an unknown member.
    for (const char* bad : {R"({"Id": "a", "SettingId": "s", "FallbackSettingId": null})", R"({"Id": "a"})",
                            R"({"Id": "a", "SettingId": "s", "Colour": "red"})"})
        EXPECT_THROW(FlowOf(bad), engine::DataError) << bad;
}

TEST(TransitionSettingsRecords, ASettingNeedsItsTemplateAndViewSettingsTakeTheGamesShapeFirst) {
    // The entry has an Id and a TransitionId but no PrefabId.
    EXPECT_THROW(TransitionSettingsReader::ReadTransitionSettings(
                     engine::JsonData::Parse(R"([{"Id": "a", "TransitionId": "default"}])")),
                 engine::DataError);
    // The factory returns the plain base type, so the cast to the games' type below succeeds only
    // if the games' shape won, although VideoContentId is present too.
    TransitionSettingsReader::RegisterViewSettings({"VideoContentId", {"VideoContentId"}, [](const engine::DataValue&) {
                                                        return std::make_shared<TransitionViewSettings>();
                                                    }});
    auto both = TransitionSettingsReader::ReadViewSettings(engine::JsonData::Parse(
        R"({"GameSettings": [{"GameId": "memory_cards", "LocalizationKey": "memory_hint"}], "VideoContentId": "v",
            "LocalizationKeys": [{"Guid": "g1", "FixedKey": "hello"}, {"Guid": "g2", "NameExistKey": "hi_name", "NameNonExistKey": "hi"}]})"));
    auto games = std::dynamic_pointer_cast<GamesTransitionViewSettings>(both);
    ASSERT_TRUE(games);
    EXPECT_EQ(games->GameSettings->at(0).LocalizationKey, "memory_hint");
    ASSERT_EQ(games->LocalizationKeys.size(), 2u);
    // The members pick the key type: FixedKey makes a fixed key, the NameExistKey and
    // NameNonExistKey pair a profile name key.
    EXPECT_EQ(std::dynamic_pointer_cast<FixedLocalizationKey>(games->LocalizationKeys[0])->FixedKey, "hello");
    EXPECT_EQ(std::dynamic_pointer_cast<ProfileNameLocalizationKey>(games->LocalizationKeys[1])->NameNonExistKey, "hi");
    EXPECT_THROW(TransitionSettingsReader::ReadViewSettings(engine::JsonData::Parse(R"({"LocalizationKeys": null})")),
                 engine::DataError);
    // Drops the registered shape so that it does not reach other tests; VideoContentId is then an
    // unknown member again.
    TransitionSettingsReader::Reset();
    EXPECT_THROW(TransitionSettingsReader::ReadViewSettings(engine::JsonData::Parse(R"({"VideoContentId": "v"})")),
                 engine::DataError);
}

// A source with one override, "second", read as a flow.
services::remote_configs::DefaultConfigsSource Overrides() {
    return services::remote_configs::DefaultConfigsSource(
        services::remote_configs::DefaultConfigsSource::ParseObject(
            R"({"second": {"Id": "second", "SettingId": "overridden"}})"),
        "overrides");
}

TEST(TransitionSettingsRecords, FlowsAreOverriddenInPlaceByTheirId) {
    auto record = TransitionSettingsReader::ReadTransitionsFlow(engine::JsonData::Parse(R"({"Flows": [
        {"Id": "first", "SettingId": "a"}, {"Id": "second", "SettingId": "b"}, null],
        "SplitGroup": "g", "SplitName": null})"));
    ASSERT_EQ(record->Flows.size(), 3u);
    auto overrides = Overrides();
    // Three entries, first, second and null, become two: second is replaced at its own position
    // and the null entry is dropped.
    record->InitializeNestedValues(overrides);
    ASSERT_EQ(record->Flows.size(), 2u);
    EXPECT_EQ(record->Flows[0]->SettingId, "a");
    EXPECT_EQ(record->Flows[1]->SettingId, "overridden");

    auto untouched = TransitionSettingsReader::ReadTransitionsFlow(engine::JsonData::Parse(
        R"({"Flows": [{"Id": "first", "SettingId": "a"}, null], "SplitGroup": null, "SplitName": null})"));
    // No flow here is called second, so the list is not rebuilt. Code that walks Flows after this
    // call must still expect null entries.
    untouched->InitializeNestedValues(overrides);
    EXPECT_EQ(untouched->Flows.size(), 2u);  // no override: kept as read, null entry included
    EXPECT_THROW(TransitionSettingsReader::ReadTransitionsFlow(engine::JsonData::Parse(R"({"Flows": []})")),
                 engine::DataError);  // the split keys must be present
}

}  // namespace
}  // namespace flows::transitions
