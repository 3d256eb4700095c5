#pragma once
// The system's opening of a link (a store page, a web page) stood in for by the outbox file
// "opened_links": one line {"url"} per link opened.

#include <string>

namespace integrations {

class OpenedLinks final {
public:
    static void Open(const std::string& url);
};

}  // namespace integrations
