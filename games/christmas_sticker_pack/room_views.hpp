#pragma once
// The present and the trash can as the room draws them. The present sways while it waits; opened,
// it bursts its lid off, and at that moment the sticker inside grows out of the box along a curve.
// The trash can stands by the board while a sticker is dragged, its lid tilting open and its body
// lighting up while the sticker lies over it.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/christmas_sticker_pack/present_controller.hpp"
#include "games/christmas_sticker_pack/sticker_views.hpp"
#include "games/christmas_sticker_pack/trash_can.hpp"
#include "games/elements/paths/bezier_path.hpp"

#include <string>
#include <vector>

namespace games::christmas_sticker_pack {

class PresentView final : public engine::Component, public IPresentView, public IClickListener {
public:
    // The box's looks, one picked at random each time it is shown.
    inline static const std::vector<std::string> PresentSkinNames{"1", "2", "3"};
    // Seconds the opened box stays before it goes.
    static constexpr float OpenedPause = 2;

    static void Fields(engine::FieldTable<PresentView>& t);

    void SetMapping(const StickerMappingStorage& mapping) { _mapping = &mapping; }

    // The reward's outlined sticker inside the box, hidden until it comes out.
    void Initialize(const RewardRef& sticker) override;
    void Show() override;
    void Hide() override;
    void Open() override;
    engine::Task<> OpenAsync();
    bool IsOpened() const noexcept { return _isOpened; }
    // The sticker that came out of the box.
    engine::SceneObject& OpenedSticker() const { return *_stickerParent; }
    // Where a finger opens it.
    glm::vec3 TapPoint() const;
    const std::string& Skin() const noexcept { return _skin; }

    void OnFingerDownHandler() override {}
    void OnFingerUpHandler() override {}
    void OnSingleTapHandler() override { Open(); }

protected:
    void OnDestroyed() override;

private:
    void PlayIdle();
    // The opening's moment the sticker comes out.
    void OnConfetti();
    void KillTweens();

    engine::Handle<engine::SpriteRenderer> _box;
    engine::Handle<engine::SceneObject> _lid;
    engine::Handle<engine::SpriteRenderer> _lidPicture;
    engine::Handle<engine::SceneObject> _stickerParent;
    engine::Handle<engine::SpriteRenderer> _sticker;
    engine::Handle<paths::BezierPath> _path;
    engine::Handle<engine::SceneObject> _confetti;
    // The box's and its lid's pictures for each skin, in the order of PresentSkinNames.
    std::vector<std::string> _boxPictures;
    std::vector<std::string> _lidPictures;
    float _duration = 0.8f;
    engine::Ease _ease = engine::Ease::OutQuad;
    float _stickerSize = 1.6f;

    const StickerMappingStorage* _mapping = nullptr;
    glm::vec3 _initialStickerParentScale{1};
    glm::vec3 _lidHome{0};
    std::string _skin;
    engine::Ref<engine::Tween> _idle;
    engine::Ref<engine::Tween> _opening;
    engine::Ref<engine::Tween> _growth;
    engine::Ref<engine::Tween> _flight;
    bool _isOpened = false;
};

class TrashCanView final : public engine::Component, public ITrashCanView {
public:
    struct StateSettings {
        glm::vec4 BgColor{1};
        glm::vec3 TopRotation{0};
        static void Fields(engine::FieldTable<StateSettings>& t);
        TrashCanState State() const { return {BgColor, TopRotation}; }
    };
    static void Fields(engine::FieldTable<TrashCanView>& t);

    void SetBoard(const BoardSpace& board) { _board = &board; }
    TrashCanState OpenState() const { return _openStateSettings.State(); }
    TrashCanState ClosedState() const { return _closedStateSettings.State(); }
    float Duration() const noexcept { return _duration; }

    bool IsActive() const override { return Owner().ActiveInHierarchy(); }
    void SetActive(bool active) override { Owner().SetActive(active); }
    BoardRect Rect() const override;
    void Apply(const TrashCanState& state, float duration) override;

protected:
    void OnDestroyed() override;

private:
    StateSettings _openStateSettings;
    StateSettings _closedStateSettings;
    engine::Handle<engine::SceneObject> _topPart;
    engine::Handle<engine::SpriteRenderer> _imageBg;
    // World units.
    glm::vec2 _size{1.6f, 1.8f};
    float _duration = 0.2f;
    engine::Ease _ease = engine::Ease::OutQuad;
    const BoardSpace* _board = nullptr;
    engine::Ref<engine::Tween> _colour;
    engine::Ref<engine::Tween> _rotation;
};

}  // namespace games::christmas_sticker_pack
