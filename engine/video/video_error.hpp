#pragma once
// The error of video files: one that cannot be read, or a frame that cannot be decoded.

#include <stdexcept>
#include <string>

namespace engine {

class VideoError : public std::runtime_error {
public:
    explicit VideoError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
