#pragma once
// The passage shown between two scenes: its kind and where it comes from.

#include "services/scenes/scene_system.hpp"

#include <memory>
#include <string>

namespace core::scene_tools {

struct TransitionIds {
    static constexpr std::string_view Default = "default";
    static constexpr std::string_view Introduction = "introduction";
    static constexpr std::string_view GamesIn = "games_in";
    static constexpr std::string_view GamesOut = "games_out";
    static constexpr std::string_view CrossLevel = "cross_level";
};

class Transition final : public services::scenes::ITransition {
public:
    Transition() = default;
    // Throws std::invalid_argument "id" for an empty id. The origin is free text, may be empty.
    Transition(std::string id, std::string from);

    std::string Id() const override { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    std::string From() const override { return _from; }

    static std::shared_ptr<Transition> Default(std::string from);
    static std::shared_ptr<Transition> Introduction(std::string from);
    // Throw std::invalid_argument "gameId" for an empty game id.
    static std::shared_ptr<Transition> GameIn(std::string gameId);
    static std::shared_ptr<Transition> GameOut(std::string gameId);
    static std::shared_ptr<Transition> CrossLevel(std::string gameId);

private:
    std::string _id;
    std::string _from;
};

// The scene key named as the game type: every game type has a scene key of the same name.
// Throws std::invalid_argument (the enumeration parser's) when the scene keys lack the name.
template <engine::NamedEnum SceneKeyEnum, engine::NamedEnum GameTypeEnum>
SceneKeyEnum ToSceneKey(GameTypeEnum gameType) {
    auto name = engine::EnumName(gameType);
    return static_cast<SceneKeyEnum>(engine::TableOfEnum<SceneKeyEnum>().Parse(name));
}

}  // namespace core::scene_tools
