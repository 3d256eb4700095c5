// Any bytes in the progress file: the counts and times are read (an entry that does not read is
// skipped), and a level end is registered and timed on top of them without fault.

#include "core/progress/progress_system.hpp"
#include "foundation/storage/testing/fuzzed_store_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace core::progress;
    foundation::testing::PutFuzzedStoreFile(std::string(ProgressSystem::StoreName), data, size);
    {
        ProgressSystem progress;
        ProgressKey key("memory_cards", ProgressType::LevelEnded, "Games");
        (void)progress.GetProgresses();
        (void)progress.GetTimestamp(key);
        progress.RegisterProgress(key);
        progress.SetTimestamp(key);
        (void)progress.GetProgresses();
    }
    foundation::testing::SettleFuzzedStores();
    return 0;
}
