#pragma once
// The scene components of a selector template: the view at its root (icon, title, badge, loading
// indicator, start button) and the badge view with one object per badge shape.

#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/pools/pools.hpp"
#include "menu/game_selection/game_selection_settings.hpp"

#include <functional>
#include <string>

namespace menu::game_selection {

// Turns a text key into the text shown in the current language.
using TextResolver = std::function<std::string(const std::string& key)>;

// What a category row leans while it is flung.
class IRotatable {
public:
    virtual ~IRotatable() = default;
    // Degrees about the axis facing the viewer.
    virtual void Rotate(float degrees) = 0;
};

// A selector's content and its icon, as the selector shows them.
struct SelectorViewData {
    std::string GameId;
    std::string Icon;  // the icon's picture
};

struct Badge {
    static void Fields(engine::FieldTable<Badge>& t);
    engine::Handle<engine::SceneObject> object;
    engine::Handle<engine::UiText> text;
    BadgeType type = BadgeType::None;
};

class BadgeView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BadgeView>& t);
    std::vector<Badge> badges;

    // Shows every badge of that shape with the key's text and hides the others.
    void SetBadge(BadgeType type, const std::string& key, const TextResolver& texts);
    void DisableBadge();
};

class GameSelectorView : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<GameSelectorView>& t);

    engine::Handle<engine::SceneObject> root;  // the content: shown, hidden and tilted
    engine::Handle<engine::SceneObject> loadingView;
    engine::Handle<engine::Button> loadingButton;
    engine::Handle<engine::Button> startGameButton;
    engine::Handle<engine::UiImage> gameIcon;
    engine::Handle<engine::UiText> gameName;
    engine::Handle<menu::game_selection::BadgeView> badgeView;
    // Optional: the tile behind the icon takes these pictures in turn along its row, so that
    // neighbours differ.
    engine::Handle<engine::UiImage> tile;
    std::vector<std::string> tilePictures;

    engine::Event<> Selected;
    engine::Event<> LoadingClicked;

    engine::Transform& PoolTransform() override { return Owner().GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _returnToPool; }
    void InitializeItem() override { Show(); }
    void ResetPoolItem() override { Hide(); }

    void Show();
    void Hide();
    void SetParent(engine::SceneObject& parent);
    // The tile's colour: the index-th of `tilePictures`, in turn, so that neighbours differ.
    void SetTileIndex(int index);
    void SetIcon(const std::string& pictureKey);
    void SetTitle(const std::string& key, const TextResolver& texts);
    void SetBadge(BadgeType type, const std::string& key, const TextResolver& texts);
    void DisableBadge();
    void SetLoadingStatus(bool loading);
    bool IsLoadingShown() const;
    void ReturnToPool();
    engine::SceneObject* RootContent() const { return root.TryGet(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnStartButtonClicked() { Selected.Raise(); }
    void OnLoadingClicked() { LoadingClicked.Raise(); }

private:
    engine::Event<foundation::IPoolable*> _returnToPool;
    engine::ListenerId _startListener = 0;
    engine::ListenerId _loadingListener = 0;
};

// Presses in a little on a tap; the tap is reported as the animation starts.
class GameSelectorWithClickAnimationView final : public GameSelectorView {
public:
    static constexpr float ScaleDelta = 0.05f;
    static constexpr float ScaleInDuration = 0.05f;
    static constexpr float ScaleOutDuration = 0.02f;
    static void Fields(engine::FieldTable<GameSelectorWithClickAnimationView>& t);

protected:
    void OnStartButtonClicked() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _running;
};

}  // namespace menu::game_selection
