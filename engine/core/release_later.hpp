#pragma once
// Holds a value owned by std::shared_ptr until the frame ends, as the release queue does for
// objects: a plain controller whose owner lets it go while one of its own calls is still running
// is freed only once that call has returned.

#include <memory>

namespace engine {

// Freed by the next ReleaseQueue::Drain, with whatever the value owns; null is ignored.
void ReleaseAtFrameEnd(std::shared_ptr<const void> value);

}  // namespace engine
