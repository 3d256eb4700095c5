/*
 * Looks through the bundle of services a game is given and collects the name of each empty one. An
 * empty result means the bundle is complete.
 */
#include "games/framework/scene/game_services.hpp"

namespace games {

std::vector<std::string_view> MissingServices(const GameServices& services) {
    std::vector<std::string_view> missing;
    // The names are string literals, so the returned views stay valid after `services` is gone.
    // With just Gallery and Fonts unset the result is "Gallery", "Fonts".
    auto need = [&](bool given, std::string_view name) {
        if (!given) missing.push_back(name);
    };
    need(bool(services.Vibration), "Vibration");
    need(bool(services.Audio), "Audio");
    need(bool(services.GamePlayInput), "GamePlayInput");
    need(bool(services.LanguageProvider), "LanguageProvider");
    need(bool(services.MenuButton), "MenuButton");
    need(bool(services.ConditionChecker), "ConditionChecker");
    need(bool(services.TransitionSystem), "TransitionSystem");
    need(bool(services.ConnectionChecker), "ConnectionChecker");
    need(bool(services.SpeechRecognition), "SpeechRecognition");
    need(bool(services.Gallery), "Gallery");
    need(bool(services.RewardSystem), "RewardSystem");
    need(bool(services.AvailableRewardIds), "AvailableRewardIds");
    need(bool(services.Fonts), "Fonts");
    need(bool(services.Localization), "Localization");
    return missing;
}

}  // namespace games
