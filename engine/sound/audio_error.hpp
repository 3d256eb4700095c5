#pragma once
// The error of sound loading and playback: a clip that cannot be read, a device that fails.

#include <stdexcept>
#include <string>

namespace engine {

class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
