#pragma once
// Which transition is shown, and where it comes from (a game id or a launch origin). The app's
// record implements it; the scene system and the games hand it to the transition system.

#include <string>

namespace flows::transitions {

class ITransition {
public:
    virtual ~ITransition() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& From() const = 0;
};

struct TransitionIds {
    static constexpr const char* Default = "default";
    static constexpr const char* Introduction = "introduction";
    static constexpr const char* GamesIn = "games_in";
    static constexpr const char* GamesOut = "games_out";
    static constexpr const char* CrossLevel = "cross_level";
};

}  // namespace flows::transitions
