#pragma once
// The app's way into the scenes, templates and data assets of the content pack: every scene type
// registered, assets answered from the pack by key, and the app's fonts for text that names none
// (they are also the font library called "app").

#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/text/font_library.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Scene;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace app {

// The name scenes give the app's fonts.
inline constexpr std::string_view AppFontsName = "app";

// Gives `fonts` to a text component that has no font library of its own.
void GiveFonts(engine::Component& component, const engine::Ref<engine::FontLibrary>& fonts);

class ContentScenes final {
public:
    // `registry` must hold the scene types (RegisterSceneTypes); null: the global registry.
    ContentScenes(engine::Ref<engine::ContentPack> pack, engine::Ref<engine::FontLibrary> fonts,
                  std::string language = "en", const engine::TypeRegistry* registry = nullptr);

    engine::ContentPack& Pack() const { return *_pack; }
    // The app's fonts, which the scenes' texts are given.
    const engine::Ref<engine::FontLibrary>& Fonts() const noexcept { return _fonts; }
    engine::ContentAssets& Assets() { return _assets; }
    engine::SceneDocumentOptions Options();

    // The scene's objects in `scene` (under `parent`). Throws DataError at the source's line.
    std::vector<engine::SceneObject*> Load(engine::Scene& scene, std::string_view key,
                                           engine::SceneObject* parent = nullptr);
    // One copy of a template with the parameters given.
    engine::SceneObject& Instantiate(engine::Scene& scene, std::string_view templateKey,
                                     const engine::DataMap& parameters = {}, engine::SceneObject* parent = nullptr);

    // Loads every scene, every template whose parameters all have defaults, and every data asset of
    // the pack, and takes the objects away again. Returns each fault as "file:line: message": an
    // unknown type or field, a broken reference, an audio, text, picture or rig key the pack lacks,
    // an animation or skin the rig lacks.
    std::vector<std::string> CheckAll(engine::Scene& scene);

private:
    engine::Ref<engine::ContentPack> _pack;
    engine::Ref<engine::FontLibrary> _fonts;
    const engine::TypeRegistry* _registry;
    engine::ContentAssets _assets;
};

}  // namespace app
