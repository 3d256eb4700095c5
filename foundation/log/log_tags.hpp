/*
 * Offers coloured tag names as static functions, ready to be used as the tag of a log line. Those
 * returning a reference share one string that lives for the rest of the run, while the last two
 * return a new string by value.
 */
#pragma once
// Ready-made tag texts, each its name in its colour; built once on first use.

#include <string>

namespace foundation {

class LogTags final {
public:
    // The text holds the colour markup as well as the name, so it does not equal the bare name;
    // StripLogMarkup gives the bare name back.
    static const std::string& Tests();
    static const std::string& Analytics();
    static const std::string& Localization();
    static const std::string& Notifications();
    static const std::string& Configs();
    static const std::string& Authentication();
    static const std::string& SceneSystem();
    static const std::string& TransitionSystem();
    static const std::string& AssetsSystem();
    static const std::string& Addressables();
    static const std::string& DeepLinking();
    static const std::string& Game();
    static const std::string& Audio();
    static const std::string& UI();
    static const std::string& Video();
    static const std::string& Utils();
    static const std::string& Firebase();
    static const std::string& Default();
    static const std::string& Amplitude();
    static const std::string& AppsFlyer();
    static const std::string& Socket();
    static const std::string& SplitTests();
    static const std::string& UserProperty();
    static const std::string& Profiles();
    static const std::string& Web();
    static const std::string& QuickActions();
    static const std::string& TrustPilot();
    // Built at every read.
    static std::string AppContext();
    static std::string Development();
};

}  // namespace foundation
