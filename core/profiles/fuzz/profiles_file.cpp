// Any bytes in the profiles file: the profiles are read, or the file is set aside and the store
// starts empty; either way a profile is added and the list saved without fault. What was read,
// with the names this version does not know, reads back the same from what was saved.

#include "core/profiles/profiles_storage.hpp"
#include "foundation/storage/testing/fuzzed_store_file.hpp"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Written(const core::profiles::ProfilesStorage& storage) {
    std::vector<std::string> profiles;
    for (const auto& profile : storage.Profiles()) profiles.push_back(core::profiles::ProfileToJson(*profile).dump());
    return profiles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace core::profiles;
    foundation::testing::PutFuzzedStoreFile(std::string(ProfilesStorage::DefaultFileName), data, size);
    std::vector<std::string> saved;
    {
        ProfilesStorage storage{std::string(ProfilesStorage::DefaultFileName)};
        (void)Written(storage);
        storage.Add(engine::New<Profile>("Fuzzed", std::vector<engine::Ref<ProfileData>>{}));
        saved = Written(storage);
    }
    foundation::testing::SettleFuzzedStores();
    {
        ProfilesStorage again{std::string(ProfilesStorage::DefaultFileName)};
        if (Written(again) != saved) std::abort();
    }
    foundation::testing::SettleFuzzedStores();
    return 0;
}
