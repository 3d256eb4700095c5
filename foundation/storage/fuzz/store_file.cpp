// Any bytes in a store's file: the store opens (setting the file aside when it does not read), its
// values are read back as the types the app asks for or refused with the library's error, and it
// saves again without fault.

#include "foundation/storage/savable_base.hpp"
#include "foundation/storage/testing/fuzzed_store_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    foundation::testing::PutFuzzedStoreFile("store", data, size);
    {
        foundation::SavableBase store("store");
        for (const char* key : {"a", "progress", "Profiles", "timestamps"}) {
            try {
                (void)store.GetObject<int>(key);
            } catch (const nlohmann::json::exception&) {
            }
            try {
                (void)store.GetObject<std::string>(key);
            } catch (const nlohmann::json::exception&) {
            }
            try {
                (void)store.GetObject<foundation::DateTime>(key);
            } catch (const std::exception&) {
            }
            (void)store.GetObject<nlohmann::ordered_json>(key).dump();
        }
        store.SetObject("a", 1);
    }
    foundation::testing::SettleFuzzedStores();
    return 0;
}
