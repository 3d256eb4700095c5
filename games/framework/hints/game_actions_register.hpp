#pragma once
// Counts the player's actions of one game by action id: per game session in memory, and over the
// app's lifetime in preferences.

#include "foundation/storage/player_prefs_property.hpp"

#include <map>
#include <memory>
#include <string>

namespace games {

class IGameAction {
public:
    virtual ~IGameAction() = default;
    virtual const std::string& Id() const = 0;
};

class GameAction : public IGameAction {
public:
    explicit GameAction(std::string id) : _id(std::move(id)) {}
    const std::string& Id() const override { return _id; }

private:
    std::string _id;
};

class IGameActionsRegister {
public:
    virtual ~IGameActionsRegister() = default;
    virtual void IncreaseActionAmount(const std::string& id) = 0;
    virtual int GetActionAmount(const std::string& id, bool historically) = 0;
    virtual void ResetForSession(const std::string& id) = 0;
    virtual void ResetForSession() = 0;
};

class GameActionsRegister final : public IGameActionsRegister {
public:
    explicit GameActionsRegister(const std::string& gameId) : _prefix("game_actions_register_" + gameId) {}

    // Empty or blank ids throw "type can`t be empty".
    void IncreaseActionAmount(const std::string& id) override;
    int GetActionAmount(const std::string& id, bool historically) override;
    void ResetForSession(const std::string& id) override { _session.erase(id); }
    void ResetForSession() override { _session.clear(); }
    std::string GetSaveKey(const std::string& id) const { return _prefix + id; }

private:
    foundation::PlayerPrefsInt& Lifetime(const std::string& id);

    std::string _prefix;
    std::map<std::string, int> _session;
    std::map<std::string, std::unique_ptr<foundation::PlayerPrefsInt>> _lifetime;
};

}  // namespace games
