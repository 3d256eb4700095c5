#pragma once
// Hides secrets before a request or answer is written to a log: API keys, passwords and tokens in
// addresses (query values), headers and bodies (JSON members at any depth, or form pairs).

#include "services/web/http_client.hpp"

#include <string>
#include <string_view>

namespace services::web {

class SecretMask final {
public:
    static constexpr std::string_view Mask = "***";

    // Whether a parameter, header or member of that name holds a secret (case-insensitive).
    static bool IsSecretName(std::string_view name);
    static std::string MaskUrl(std::string_view url);
    // JSON: secret members' values replaced, written compactly; other text: form pairs masked.
    static std::string MaskBody(std::string_view body);
    static std::string MaskHeaders(const HeaderList& headers);
    // Any text, such as a log line: secret JSON string members ("name": "value"), pairs
    // (name=value) and header lines (Name: value) anywhere in it.
    static std::string MaskText(std::string_view text);
};

}  // namespace services::web
