#pragma once
// The failure of a storage operation: the message names the file and the system's reason.

#include <stdexcept>
#include <string>

namespace engine {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
