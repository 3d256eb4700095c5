#pragma once
// What question controllers and their views are given by the factory that makes them. The menu
// binds one QuestionServices in the container a question flow's factory is made over; the UI
// context, the menu's music and audio are found in that container when the first question is made,
// since the menu binds them after its screens are registered.

#include "core/formatting/format_parameters_provider.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "screens/questions/question_view.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"

#include <functional>
#include <memory>
#include <string>

namespace services::audio {
class IAudioController;
}
namespace integrations {
class ISystemVolume;
}
namespace ui::core {
class IUIContext;
}
namespace menu::entry {
class MenuBackgroundMusicPlayer;
}

namespace screens::questions {

struct QuestionServices {
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters;
    QuestionViewServices view;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    // The account's web-onboarding answers; optional (their questions then read empty values).
    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> userMetaData;
    // Opens an address outside the app (store, browser); the platform's own by default.
    std::function<void(const std::string& url)> openUrl;

    // The menu's settings, connection and accounts, for questions that ask the backend; set by
    // MakeQuestionFactory from the menu's services (the accounts may be absent).
    services::remote_configs::IConfigsProvider* configs = nullptr;
    engine::Ref<services::web::IConnectionChecker> connection;
    engine::Ref<integrations::IAuthenticationService> authentication;

    // Found in the container on first use.
    ui::core::IUIContext* uiContext = nullptr;
    menu::entry::MenuBackgroundMusicPlayer* music = nullptr;
    services::audio::IAudioController* audio = nullptr;
    // The device's media volume and the app's sounds volume, which the speech questions report.
    std::shared_ptr<integrations::ISystemVolume> systemVolume;
    std::function<float()> soundsVolume;

    // A new recognizer for each speech question; the speech questions are not built without it.
    std::function<std::shared_ptr<games::ISpeechRecognitionController>()> speechRecognition;
};

}  // namespace screens::questions
