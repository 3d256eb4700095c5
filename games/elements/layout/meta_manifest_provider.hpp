#pragma once
// The meta manifest fetched from the web and kept for the app session; and a holder where whoever
// has a manifest at run time can leave it for other objects to find.

#include "engine/core/object.hpp"
#include "games/elements/layout/meta_manifest.hpp"
#include "games/elements/layout/session_remote_data_provider.hpp"

#include <memory>

namespace games::layout {

class MetaManifestProvider final : public SessionRemoteDataProvider<MetaManifest> {
public:
    MetaManifestProvider(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                         services::web::Endpoint endpoint, const std::string& dataName, int timeOutSeconds)
        : SessionRemoteDataProvider<MetaManifest>(std::move(connectionChecker), std::move(endpoint), dataName,
                                                  timeOutSeconds) {}

    // The manifest served, or null while there is none.
    const IMetaManifest* Manifest() {
        const auto& data = Data();
        return data ? &*data : nullptr;
    }
};

class MetaManifestStorage final : public engine::Object {
public:
    const std::shared_ptr<IMetaManifest>& MetaManifest() const noexcept { return _metaManifest; }

private:
    std::shared_ptr<IMetaManifest> _metaManifest;
};

}  // namespace games::layout
