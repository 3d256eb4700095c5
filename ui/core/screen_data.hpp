#pragma once
// What an opening screen is given: who asked for it. Screens that need more derive from it.

#include <memory>
#include <string>

namespace ui::core {

class ScreenData {
public:
    explicit ScreenData(std::string from) : _from(std::move(from)) {}
    virtual ~ScreenData() = default;

    // By convention the requesting screen's key name or a place name; sent as analytics "from".
    const std::string& From() const noexcept { return _from; }
    bool IsNullFrom() const noexcept { return _from.empty(); }

private:
    std::string _from;
};

// Screen data may be absent; it is handed on as it is.
using ScreenDataPtr = std::shared_ptr<const ScreenData>;

}  // namespace ui::core
