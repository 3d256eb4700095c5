#pragma once
// The transition templates the app ships, built in code: a sky cover with clouds and hills for
// "transitions/fade", the same with the app's name and Tibo waving for "transitions/introduction",
// and Tibo idling over the loading circles with the game's line for "transitions/game". Each is a
// template with its bridge host, ready for the transition system.

#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/font_library.hpp"
#include "flows/transitions/transition_content.hpp"
#include "services/localization/localization_system.hpp"

#include <functional>
#include <map>

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace flows::transitions {

struct TransitionArt {
    engine::Ref<engine::FontLibrary> fonts;
    // The font family of the texts.
    std::string font = "Andika";
    // Where Tibo's rig comes from; without it the templates show no mascot.
    engine::Ref<engine::ContentPack> content;
    // The games' lines; without it the game transition shows none.
    std::shared_ptr<::services::localization::ILocalizationSystem> localization;
    // The size the templates are laid out for, in screen pixels.
    glm::ivec2 screen{1280, 720};
};

class TransitionTemplates final : public ITransitionContent {
public:
    static constexpr const char* Fade = "transitions/fade";
    static constexpr const char* Introduction = "transitions/introduction";
    static constexpr const char* Game = "transitions/game";
    // The rig of the Tibo the covers show.
    static constexpr const char* TiboRig = "tibo";
    // Drawn over everything else of the app.
    static constexpr int CanvasOrder = 30000;

    // `parent`: the container the templates' containers hang under (it provides the audio volume).
    TransitionTemplates(engine::SceneManager& scenes, TransitionArt art, engine::Container* parent);

    bool IsLoaded(const std::string& key) override;
    // Throws std::invalid_argument for a key without a template.
    engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) override;
    void DontDestroyOnLoad(engine::SceneObject& instance) override;
    void ReleaseInstance(engine::Handle<engine::SceneObject> instance) override;

    engine::SceneObject& Build(const std::string& key);
    // A template of a higher layer under its key; a later one with the same key replaces it.
    void Add(std::string key, std::function<engine::SceneObject&(engine::Scene&)> build);

private:
    struct Cover {
        engine::SceneObject& root;
        engine::Canvas& canvas;
        engine::CanvasGroup& group;
    };
    // A template's root: a canvas over every other, hidden, fading as one, with the landscape.
    Cover BuildRoot(const std::string& name);
    engine::SceneObject& BuildCover(const std::string& name, bool withTitle);
    engine::SceneObject& BuildGame();

    engine::SceneManager& _scenes;
    TransitionArt _art;
    engine::Container* _parent;
    engine::Ref<engine::Sprite> _disc;
    std::map<std::string, std::function<engine::SceneObject&(engine::Scene&)>> _added;
};

}  // namespace flows::transitions
