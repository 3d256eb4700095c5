#pragma once
// A remote data provider whose stored record is served only within the app session that wrote it:
// the first provider of a new session removes it before anything else happens.

#include "foundation/app_state/app_state.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/layout/remote_data_provider.hpp"

namespace games::layout {

template <class T>
class SessionRemoteDataProvider : public RemoteDataProvider<T> {
public:
    static constexpr std::string_view SessionKeyPrefix = "session_remote_data_";

    SessionRemoteDataProvider(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                              services::web::Endpoint endpoint, const std::string& dataName, int timeOutSeconds)
        : RemoteDataProvider<T>(std::move(connectionChecker), std::move(endpoint), true, dataName, timeOutSeconds) {
        const int32_t session = foundation::AppState::SessionNumber();
        foundation::PlayerPrefsInt stored(std::string(SessionKeyPrefix) + dataName, session);
        if (stored.Value() == session) return;
        stored.SetValue(session);
        if (this->Data()) this->SetData(std::nullopt);
    }
};

}  // namespace games::layout
