#pragma once
// The debug console's progress panel: every game's count of levels completed, as the progress
// system keeps it, each in a row whose typed number is saved at once. Games without counters get
// them, at 0, when the panel opens.

#include "core/progress/progress_system.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputField;
class UiText;
}  // namespace engine

namespace ui::development {

// The ids of the app's games, in the games structure's order; the app tells them.
struct DevelopmentGames {
    std::function<std::vector<std::string>()> ids;
};

class DevelopmentProgressSystemDecorator final {
public:
    static constexpr std::string_view GamesSource = "Games";
    DevelopmentProgressSystemDecorator(std::shared_ptr<::core::progress::ProgressSystem> progressSystem,
                                       std::shared_ptr<DevelopmentGames> games);

    ::core::progress::ProgressCounts GetProgresses() const;
    void SaveProgress(const ::core::progress::ProgressKey& key, int32_t value);
    // Saves 0 under each progress type that a game has no counter of, from any source.
    void InitializeAllGamesProgress();

private:
    std::shared_ptr<::core::progress::ProgressSystem> _progressSystem;
    std::shared_ptr<DevelopmentGames> _games;
};

class ProgressBlock final : public engine::Component {
public:
    static constexpr std::string_view LogTag = "ProgressBlock";
    engine::Handle<engine::UiText> gameId;
    engine::Handle<engine::InputField> value;
    // The game's id and the typed number, on every edit that reads as a whole number.
    engine::Event<const std::string&, int32_t> ValueChanged;

    // Shows the game and its count, and listens to the input from now on.
    void Set(const std::string& id, int32_t count);
    void Show();
    void Hide();

protected:
    void OnDestroyed() override;

private:
    void OnEdited(const std::string& text);
    std::optional<engine::ListenerId> _listener;
};

class ProgressValuesDevelopmentView : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/ProgressValues";
    static constexpr ::core::progress::ProgressType TargetType =
        ::core::progress::ProgressType::GamePlayedWithLevelComplete;

    engine::Handle<engine::SceneObject> rowsContainer;
    std::function<ProgressBlock&(engine::SceneObject& container, size_t index)> rowTemplate;

    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<::core::progress::ProgressSystem> progressSystem,
                   std::shared_ptr<DevelopmentGames> games);
    void Show() override;
    void ProgressBlockOnValueChanged(const std::string& id, int32_t value);
    DevelopmentProgressSystemDecorator* Decorator() const noexcept { return _decorator.get(); }

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    // The rows, scrolled within `area`.
    void PlaceRows(engine::SceneObject& area, const engine::Ref<engine::FontLibrary>& fonts);

private:
    void DrawRows();
    std::unique_ptr<DevelopmentProgressSystemDecorator> _decorator;
    std::vector<engine::Handle<ProgressBlock>> _rows;
    std::vector<std::pair<engine::Handle<ProgressBlock>, engine::ListenerId>> _listeners;
};

}  // namespace ui::development
