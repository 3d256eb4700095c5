#include "engine/core/release_later.hpp"

#include "engine/core/object.hpp"

namespace engine {
namespace {

class FrameEndHolder final : public Object {
public:
    explicit FrameEndHolder(std::shared_ptr<const void> value) : _value(std::move(value)) {}

private:
    std::shared_ptr<const void> _value;
};

}  // namespace

void ReleaseAtFrameEnd(std::shared_ptr<const void> value) {
    if (!value) return;
    // Made and let go at once: queued, and freed with the value by the next drain.
    auto holder = New<FrameEndHolder>(std::move(value));
}

}  // namespace engine
