#pragma once
// Text digests for identifiers that must not reveal their source (session hashes and the like).

#include <string>
#include <string_view>

namespace foundation {

class Hashing final {
public:
    // SHA-1 of the UTF-8 bytes of salt followed by text, written in Base64 (28 characters).
    static std::string Sha1Base64(std::string_view text, std::string_view salt = {});
};

}  // namespace foundation
