/*
 * Drives one setter through a sequence of language changes and checks which asset is shown, how
 * many loads were made and whether the references were given back. The fixture wires a fake loader
 * into the assets system, and a runtime step starts the component.
 */
#include "core/common/testing/core_test.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/localization/asset_localization_setter.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

namespace ui::localization {
namespace {

using namespace ui::localization::testing;
using services::assets::KeyAssetReference;

// Any loaded object serves; pictures would need a drawing context.
class Stamp final : public engine::Object {};

class StampSetter final : public AssetLocalizationSetter<Stamp> {
public:
    // Keeps the last asset handed over; a release does not clear it.
    Stamp* shown = nullptr;

protected:
    void SetAsset(Stamp& asset) override { shown = &asset; }
};

class AssetLocalizationSetterTest : public ::core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        loader = engine::New<ui::testing::HeldAssetsLoader>();
        loader->assets = {{"flag_en", english}, {"flag_ar", arabic}};
        ui::testing::InitializeTestAssets(loader, engine::New<ui::testing::RecipeInstantiater>());
    }
    void TearDown() override {
        // The scene manager was built on the runtime, so it goes first.
        scenes.reset();
        runtime.reset();
        services::assets::AssetsSystem::Reset();
        CoreTest::TearDown();
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::Ref<ui::testing::HeldAssetsLoader> loader;
    // The fixture holds its own references, so the stamps outlive a release and the pointer
    // comparisons stay valid.
    engine::Ref<Stamp> english = engine::New<Stamp>();
    engine::Ref<Stamp> arabic = engine::New<Stamp>();
    std::shared_ptr<BracketTexts> texts = std::make_shared<BracketTexts>();
};

TEST_F(AssetLocalizationSetterTest, TheFallbackStandsInAndIsReleasedBeforeTheLanguagesOwnAssetLoads) {
    auto& object = scenes->ActiveScene().CreateObject("Flag");
    auto& setter = object.AddComponent<StampSetter>();
    auto englishFlag = std::make_shared<KeyAssetReference>("flag_en");
    auto arabicFlag = std::make_shared<KeyAssetReference>("flag_ar");
    setter.bindings = {{Language::English, englishFlag}, {Language::Arabic, arabicFlag}};
    setter.fallbackLanguage = Language::English;
    setter.Construct(texts);
    // Written straight to the field, so no change is raised; the start reads French, finds no
    // binding and takes English.
    texts->language = Language::French;
    runtime->Step(1.0f / 60.0f);  // starts
    EXPECT_EQ(setter.shown, english.Raw());
    EXPECT_EQ(setter.ShownLanguage(), Language::English);

    texts->SetLanguage(Language::English);  // the shown binding's language: nothing changes
    EXPECT_EQ(loader->loads, 1);

    texts->SetLanguage(Language::Arabic);
    EXPECT_EQ(setter.shown, arabic.Raw());
    // The English reference has dropped its asset, and the load count goes from 1 to 2 for Arabic.
    EXPECT_EQ(englishFlag->CachedAsset(), nullptr);
    EXPECT_EQ(loader->loads, 2);

    setter.fallbackLanguage = Language::German;
    // Emptied so that the message found below can only come from the next change.
    feed.clear();
    texts->SetLanguage(Language::French);  // neither a binding nor a fallback: logged, the old one given back
    EXPECT_TRUE(FeedHas("No fallback asset binding found for language German"));
    EXPECT_EQ(arabicFlag->CachedAsset(), nullptr);
    EXPECT_EQ(loader->loads, 2);

    setter.fallbackLanguage = Language::English;
    // Nothing is held after the failed change, so Arabic loads again and the destruction has an
    // asset to give back.
    texts->SetLanguage(Language::Arabic);
    object.Destroy();
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(arabicFlag->CachedAsset(), nullptr);
}

}  // namespace
}  // namespace ui::localization
