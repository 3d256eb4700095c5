#pragma once
// The one "DataBuffer" store that every persistent buffer of the process shares.

#include "foundation/storage/savable_base.hpp"

namespace integrations {

class BufferContainer final {
public:
    static constexpr std::string_view FileName = "DataBuffer";
    // Made on first use, in the data folder set at that time.
    static foundation::SavableBase& Container();
    // Drops the store, so that the next use reads the file again (tests that restart the app).
    static void Reset();
};

}  // namespace integrations
