/*
 * Builds transitions from a fixed kind id and an origin. The three game factories first pass their
 * game id through a shared check, then all factories end in the same constructor, which refuses an
 * empty kind id.
 */
#include "core/scene_tools/transition.hpp"

#include <stdexcept>

namespace core::scene_tools {

namespace {
// Takes the string by value and hands it back, so the check can sit between two moves. The
// constructor would accept an empty origin, so this is what stops it for games.
std::string CheckedGameId(std::string gameId) {
    if (gameId.empty()) throw std::invalid_argument("gameId");
    return gameId;
}
}  // namespace

Transition::Transition(std::string id, std::string from) : _id(std::move(id)), _from(std::move(from)) {
    // Tests the member because the parameter has already been moved from.
    if (_id.empty()) throw std::invalid_argument("id");
}

std::shared_ptr<Transition> Transition::Default(std::string from) {
    return std::make_shared<Transition>(std::string(TransitionIds::Default), std::move(from));
}
std::shared_ptr<Transition> Transition::Introduction(std::string from) {
    return std::make_shared<Transition>(std::string(TransitionIds::Introduction), std::move(from));
}
std::shared_ptr<Transition> Transition::GameIn(std::string gameId) {
    auto from = CheckedGameId(std::move(gameId));
    return std::make_shared<Transition>(std::string(TransitionIds::GamesIn), std::move(from));
}
std::shared_ptr<Transition> Transition::GameOut(std::string gameId) {
    auto from = CheckedGameId(std::move(gameId));
    return std::make_shared<Transition>(std::string(TransitionIds::GamesOut), std::move(from));
}
std::shared_ptr<Transition> Transition::CrossLevel(std::string gameId) {
    auto from = CheckedGameId(std::move(gameId));
    return std::make_shared<Transition>(std::string(TransitionIds::CrossLevel), std::move(from));
}

}  // namespace core::scene_tools
