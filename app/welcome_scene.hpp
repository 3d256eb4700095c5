#pragma once
// What the app shows while it has no screens of its own yet: Tibo waving in the meadow under the sky,
// with the app's name and the menu music. Built in code from the shared content.

#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"

namespace app {

void BuildWelcomeScene(engine::Scene& scene, engine::ContentPack& content, engine::Ref<engine::FontLibrary> fonts);

}  // namespace app
