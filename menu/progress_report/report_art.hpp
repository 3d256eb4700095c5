#pragma once
// How the progress reports are drawn: the report's objects laid out on rectangles of the screen,
// its pictures, labels and round buttons in the app's look, and the skill columns both reports
// share. Texts are written right to left in Arabic's font while the language is Arabic.

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "menu/progress_report/short_progress.hpp"
#include "ui/buttons/ui_button.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace menu::progress_report {

glm::vec4 Hex(uint32_t rgb, float alpha = 1);

// The skills in the order their columns stand, each with its text key, bar and icon.
struct SkillLook {
    SkillType skill;
    const char* textKey;
    const char* bar;
    const char* icon;
};
extern const std::array<SkillLook, 5> SkillLooks;
// A column's level is its share of the most practised skill: none, a little, some, most.
constexpr int SkillLevelCount = 4;
// The level table of the columns: 0 percent, up to a third, up to two thirds, more.
std::vector<PercentRange> SkillLevelRanges();

class ReportArt {
public:
    ReportArt(engine::Scene& scene, const flows::transitions::TransitionArt& art);

    static const glm::vec4 Ink, White, Violet, Pale;

    float Width() const noexcept { return _w; }
    float Height() const noexcept { return _h; }
    bool IsArabic() const noexcept { return _arabic; }

    engine::SceneObject& Object(const std::string& name, engine::SceneObject& parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0});
    engine::SceneObject& At(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size);
    engine::SceneObject& Full(const std::string& name, engine::SceneObject& parent);
    engine::UiImage& Image(engine::SceneObject& object, const std::string& picture, glm::vec4 color = glm::vec4(1),
                           bool sliced = false);
    std::string Text(const std::string& key) const;
    engine::UiText& Label(engine::SceneObject& object, const std::string& text, float size, glm::vec4 color = Ink);
    // Its own canvas above the report's, which holds the blocker, so that it takes touches; its
    // fading group starts transparent.
    engine::SceneObject& Layer(const std::string& name, engine::SceneObject& parent);
    engine::SceneObject& Title(engine::SceneObject& parent, const std::string& key);
    engine::Handle<ui::buttons::UIButton> RoundButton(const std::string& name, engine::SceneObject& parent,
                                                      glm::vec2 anchor, glm::vec2 position, const std::string& picture,
                                                      const std::string& icon, float size);
    // The length the columns' widths are measured in: the screen's height, less on narrow screens.
    float ColumnsUnit() const;
    // A column per skill side by side, centred on `position` of `parent`, its bars `barsHeight` tall
    // at most; each column's levels, count and captions are set on its view.
    std::vector<std::pair<SkillType, engine::Handle<ProgressColumView>>> SkillColumns(engine::SceneObject& parent,
                                                                                      glm::vec2 position,
                                                                                      float barsHeight);
    // The report's root: a canvas over the app's other canvases with its fading group (transparent),
    // the sky and hills, and a blocker that takes every touch the report's layers leave. Its
    // container hangs under `parent`.
    struct Root {
        engine::SceneObject* object;
        engine::Canvas* canvas;
        engine::CanvasGroup* group;
        engine::SceneObject* blocker;
    };
    Root MakeRoot(const std::string& name, engine::Container* parent);

    template <class View>
    static View& Attach(engine::SceneObject& object, engine::Ref<View> made) {
        View& view = *made;
        object.AttachComponent(std::move(made), true);
        return view;
    }

private:
    engine::Scene& _scene;
    const flows::transitions::TransitionArt& _art;
    float _w, _h;
    bool _arabic = false;
};

}  // namespace menu::progress_report
