#pragma once
// The debug console's bug-report form: the tester's address and what went wrong, sent with the
// console's log through the report service; the form tells how the sending ended.

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "ui/development/bug_report.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

namespace engine {
class SceneObject;
}

namespace ui::development {

class BugReportForm final {
public:
    static constexpr std::string_view SentMessage = "Thank you, the report was sent.";

    // The console's bug-report handler: each call opens the form over every screen.
    static std::function<void()> Handler(engine::Ref<engine::FontLibrary> fonts,
                                         std::function<glm::ivec2()> screenPixels,
                                         std::shared_ptr<EndpointBugReportService> service);
    // Opens the form ("BugReportForm"), replacing one already open.
    static engine::SceneObject& Open(const engine::Ref<engine::FontLibrary>& fonts, glm::ivec2 screen,
                                     std::shared_ptr<EndpointBugReportService> service);
};

}  // namespace ui::development
