#pragma once
// An endpoint of the backend: a path under the backend's base address, or a whole address.

#include <string>

namespace integrations {

struct BackendEndpoint {
    std::string Path;

    // The base ("http://127.0.0.1:PORT") joined with the path; a whole address stays as it is.
    std::string Url(const std::string& base) const {
        if (Path.starts_with("http://") || Path.starts_with("https://")) return Path;
        if (!base.empty() && base.back() == '/' && Path.starts_with('/')) return base + Path.substr(1);
        return base + Path;
    }
};

}  // namespace integrations
