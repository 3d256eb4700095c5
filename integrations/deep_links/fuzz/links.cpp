// Any link that opens the app: its parameters, those of a link nested in one, the "[key, value]"
// pairs of its deep-link value and its redacted form for the log are read without fault.

#include "integrations/deep_links/deep_link_receiver.hpp"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string url(reinterpret_cast<const char*>(data), size);
    static constexpr std::array<const char*, 5> Names{"hashed_email", "web2app_signin_token", "deep_link_value",
                                                      "screen", "a"};
    for (const char* name : Names) {
        std::string value;
        (void)integrations::DeepLinkParameterParser::TryGetParameterFromUrl(url, name, value);
        integrations::DeepLinkValueParameterListener listener(name);
        (void)listener.ParseParameter(url);
    }
    (void)integrations::DeepLinkReceiver::RedactedUrl(url);
    (void)integrations::DeepLinkValueParameterListener::PercentDecode(url);
    return 0;
}
