// Any bytes in the profiles file: the profiles are read, or the file is set aside and the store
// starts empty; either way a profile is added and the list saved without fault.

#include "core/profiles/profiles_storage.hpp"
#include "foundation/storage/testing/fuzzed_store_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace core::profiles;
    foundation::testing::PutFuzzedStoreFile(std::string(ProfilesStorage::DefaultFileName), data, size);
    {
        ProfilesStorage storage{std::string(ProfilesStorage::DefaultFileName)};
        for (const auto& profile : storage.Profiles()) (void)ProfileToJson(*profile).dump();
        storage.Add(engine::New<Profile>("Fuzzed", std::vector<engine::Ref<ProfileData>>{}));
    }
    foundation::testing::SettleFuzzedStores();
    return 0;
}
