#pragma once
// Test ground for the core: a scratch data folder with bound preferences, a stepped clock, the
// developer log's feed and a table of localized texts.

#include "core/common/localized_texts.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/storage/tests/storage_fixture.hpp"

#include <map>

namespace core::testing {

class TableTexts final : public ILocalizedTexts {
public:
    Language language = Language::English;
    // (language, key) to text.
    std::map<std::pair<Language, std::string>, std::string, std::less<>> texts;

    void Set(std::string key, std::string text, Language in = Language::English) {
        texts[{in, std::move(key)}] = std::move(text);
    }
    Language CurrentLanguage() const override { return language; }
    std::string GetText(std::string_view key, Language in) const override {
        auto found = texts.find(std::pair{in, std::string(key)});
        if (found == texts.end()) throw std::out_of_range("no text for " + std::string(key));
        return found->second;
    }
    std::string GetText(std::string_view key) const override {
        auto found = texts.find(std::pair{language, std::string(key)});
        if (found != texts.end()) return found->second;
        return GetText(key, Language::English);
    }
};

class CoreTest : public foundation::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        clock = engine::New<engine::SteppedClock>(StartUtc(), std::chrono::minutes{0});
        foundation::AppInfo::SetClock(clock);
    }
    void TearDown() override {
        engine::ReleaseQueue::Drain();
        foundation::AppInfo::Reset();
        StorageTest::TearDown();
    }
    // 2026-03-10 12:00 UTC.
    static std::chrono::system_clock::time_point StartUtc() {
        return std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours{12};
    }
    bool FeedHas(std::string_view text) const {
        for (auto& line : feed)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    engine::Ref<engine::SteppedClock> clock;
};

}  // namespace core::testing
