#pragma once
// For tests of pages made from their shipped templates: the baked pack, the portrait window the
// pages are drawn in and the app's font, made once for a test program, and a view factory that
// makes each view from its template in the pack. The test program defines PELLO_CONTENT_DIR and
// PELLO_FONT_DIR.

#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"
#include "ui/core/view_factory.hpp"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace screens::onboarding::testing {

class TemplatePack {
public:
    static TemplatePack& Get() {
        static TemplatePack pack;
        return pack;
    }
    engine::Window& Window() { return *_window; }
    engine::ContentPack& Content() { return *_content; }
    const engine::Ref<engine::ContentPack>& ContentRef() const { return _content; }
    engine::ContentAssets& Assets() { return *_assets; }
    const engine::Ref<engine::FontLibrary>& Fonts() const { return _fonts; }

private:
    TemplatePack() {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.offscreen = true;
        options.size = {720, 1280};
        _window = engine::Window::Create(options);
        _window->MakeCurrent();
        _content = engine::ContentPack::Open(PELLO_CONTENT_DIR);
        _fonts = engine::New<engine::FontLibrary>();
        _fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        _assets.emplace(_content);
        _assets->AddFonts("app", _fonts);
    }
    engine::Ref<engine::Window> _window;
    engine::Ref<engine::ContentPack> _content;
    engine::Ref<engine::FontLibrary> _fonts;
    std::optional<engine::ContentAssets> _assets;
};

// Makes each view from its template in the pack, under the root it is given, with the app's font
// on every text that has none; `made` keeps the page made for each key.
class TemplateViews final : public ui::core::IViewFactory {
public:
    explicit TemplateViews(engine::Scene& scene) : _scene(scene) {}
    std::map<std::string, engine::SceneObject*> made;
    void Dispose() override {}

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                  const ui::core::ViewLookup& lookup) override {
        auto& pack = TemplatePack::Get();
        engine::SceneDocumentOptions options;
        options.assets = &pack.Assets();
        options.inject = [fonts = pack.Fonts()](engine::Component& component) {
            if (auto* label = dynamic_cast<engine::UiText*>(&component); label && !label->HasFontLibrary())
                label->SetFontLibrary(fonts);
        };
        auto& page = engine::InstantiateTemplate(_scene, pack.Content().TemplateDocument(key), root, options);
        made[key] = &page;
        auto* view = lookup.find(page);
        if (!view) throw std::logic_error("View '" + key + "' with type '" + lookup.typeName + "' not found.");
        return view;
    }

private:
    engine::Scene& _scene;
};

}  // namespace screens::onboarding::testing
