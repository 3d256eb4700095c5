// Any bytes in the file of a ghost house place: what it holds is read as a creation, or the place
// starts empty; a creation read is saved back and reads again as itself, and a new one saved over
// whatever was there reads back whole.

#include "games/elements/decor/place_store.hpp"
#include "foundation/storage/testing/fuzzed_store_file.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace games::decor;
    foundation::testing::PutFuzzedStoreFile("HalloweenPlace0", data, size);
    {
        PlaceStore store("Halloween", 0);
        auto loaded = store.Load([](const SavedCreation& creation) { return creation.Kind >= 0; });
        if (loaded) {
            if (loaded->Items.size() > PlaceStore::MaxItems || loaded->Look.size() > PlaceStore::MaxLookLength ||
                loaded->Kind < 0)
                std::abort();
            store.Save(*loaded);
            PlaceStore again("Halloween", 0);
            if (again.Load() != loaded) std::abort();
        }
        const SavedCreation made{2, "green", {{1, {3.5f, -2}, 0}, {4, {0, 7}, 1}}};
        store.Save(made);
        if (PlaceStore("Halloween", 0).Load() != made) std::abort();
    }
    foundation::testing::SettleFuzzedStores();
    return 0;
}
