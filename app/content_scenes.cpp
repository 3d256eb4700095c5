/*
 * Loads the pack's documents by key, with one set of options that carries the type registry, the
 * asset resolver and the font hook. `Load` and `Instantiate` both go through it, so scenes and
 * templates resolve assets and receive fonts alike. `CheckAll` runs the same paths over the whole
 * pack and gathers the faults.
 */
#include "app/content_scenes.hpp"

#include "engine/data/data_asset.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/label_holder.hpp"
#include "engine/ui/dropdown.hpp"

namespace app {

void GiveFonts(engine::Component& component, const engine::Ref<engine::FontLibrary>& fonts) {
    // A text that already has a library fails this test and is left as it is.
    if (auto* text = dynamic_cast<engine::LabelHolder*>(&component); text && !text->HasFontLibrary())
        text->SetFontLibrary(fonts);
    else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(&component); dropdown && !dropdown->fonts)
        dropdown->fonts = fonts;
}

ContentScenes::ContentScenes(engine::Ref<engine::ContentPack> pack, engine::Ref<engine::FontLibrary> fonts,
                             std::string language, const engine::TypeRegistry* registry)
    : _pack(pack), _fonts(fonts), _registry(registry), _assets(std::move(pack), std::move(language), registry) {
    // Lets a document ask for these fonts by name, besides the default that `GiveFonts` fills in.
    _assets.AddFonts(std::string(AppFontsName), _fonts);
}

engine::SceneDocumentOptions ContentScenes::Options() {
    engine::SceneDocumentOptions options;
    options.registry = _registry;
    // Points into this object, so the options must not outlive it; the hook below holds its own
    // reference to the fonts.
    options.assets = &_assets;
    options.inject = [fonts = _fonts](engine::Component& component) { GiveFonts(component, fonts); };
    return options;
}

std::vector<engine::SceneObject*> ContentScenes::Load(engine::Scene& scene, std::string_view key,
                                                      engine::SceneObject* parent) {
    return engine::LoadSceneDocument(scene, _pack->SceneDocument(key), parent, Options());
}

engine::SceneObject& ContentScenes::Instantiate(engine::Scene& scene, std::string_view templateKey,
                                                const engine::DataMap& parameters, engine::SceneObject* parent) {
    return engine::InstantiateTemplate(scene, _pack->TemplateDocument(templateKey, parameters), parent, Options());
}

std::vector<std::string> ContentScenes::CheckAll(engine::Scene& scene) {
    std::vector<std::string> faults;
    // Catches per document, so one fault doesn't stop the rest from being checked; a document adds
    // at most one fault, its first.
    auto attempt = [&](auto&& load) {
        try {
            load();
        } catch (const std::exception& error) {
            faults.emplace_back(error.what());
        }
    };
    for (const auto& key : _pack->Scenes())
        attempt([&] {
            // Destroyed at once, so objects of one scene don't pile up beside those of the next.
            for (auto* root : Load(scene, key)) root->DestroyImmediate();
        });
    for (const auto& key : _pack->Templates())
        attempt([&] {
            const engine::SceneTemplate* found = _pack->FindTemplate(key);
            // A null value marks a parameter without a default. The return leaves only this
            // lambda, and the loop goes on to the next template.
            for (const auto& [name, value] : found->parameters)
                if (value.IsNull()) return;  // only its copies can be loaded
            Instantiate(scene, key).DestroyImmediate();
        });
    for (const auto& key : _pack->DataAssets())
        attempt([&] {
            engine::ReadOptions options;
            options.registry = _registry;
            options.assets = &_assets;
            // The result is dropped: reading it is the check, since a fault throws.
            engine::ReadDataAsset(_pack->DataAssetSource(key), options);
        });
    return faults;
}

}  // namespace app
