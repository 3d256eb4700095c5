/*
 * Stands in for the three services a reward's download talks to, without network, files or a
 * device gallery. RewardBooks turns the asked id into a pack with a different id, and loader and
 * gallery log the id they are handed, so a test can tell which one was passed on. Calls are logged
 * before they are answered, so failed tries appear too. Answers are finished tasks, except for
 * saves made while hold is set: these stay open until AnswerHeld, which lets a test look at the
 * state in between.
 */
#pragma once
// A printables pack, loader and gallery for the reward's tests, answering as each test scripts.

#include "core/printables/printables_data.hpp"
#include "core/printables/printables_services.hpp"
#include "engine/tasks/completion_source.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace screens::survey::testing {

using core::printables::Result;
using services::localization::Language;

// Pack "reward" holds r1, r2 and r3 in that order, as the pack "reward_en".
struct RewardBooks final : core::printables::IPrintablesProvider {
    std::shared_ptr<const core::printables::IPrintablesPack> GetPack(const std::string& packId) override {
        if (packId != "reward") throw std::runtime_error("Pack for: " + packId + ", not found");
        return std::make_shared<core::printables::PrintablesPack>("reward_en", std::vector<Language>{Language::English},
                                                                  std::vector<std::string>{"r1", "r2", "r3"});
    }
    Language GetPackLanguage(const std::string& packId) override {
        // Fails the running test if the language is looked up by the id that was asked for instead
        // of the pack's own.
        EXPECT_EQ(packId, "reward_en");
        return Language::English;
    }
};

struct RewardLoader final : core::printables::IPrintablesLoader {
    std::set<std::string> failing;
    std::vector<std::string> asked;
    engine::Task<bool> DownloadAsync(std::string packId, std::string id, Language) override {
        asked.push_back(packId + "/" + id);
        return engine::Task<bool>::FromResult(!failing.contains(id));
    }
    bool IsDownloaded(const std::string&, const std::string&, Language) const override { return true; }
    // Throws so that a reward which tries to draw a sheet fails at once.
    engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string, std::string, Language) override {
        throw std::logic_error("the reward shows no sheet");
    }
    engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string, std::string, Language, int) override {
        throw std::logic_error("the reward shows no sheet");
    }
    void Dispose() override {}
};

struct RewardGallery final : core::printables::IPrintablesGallery {
    std::map<std::string, Result> results;  // by sheet; Success otherwise
    std::string throwing;                   // a sheet whose save throws
    std::vector<std::string> saved;
    core::gallery::GalleryPermission Permission() const override {
        return core::gallery::GalleryPermission::Authorized;
    }
    // Saves wait for AnswerHeld while this is set.
    bool hold = false;
    std::vector<std::pair<Result, engine::CompletionSource<Result>>> held;
    engine::Task<Result> SaveAsync(std::string packId, std::vector<std::string> ids, Language) override {
        std::string line = packId + ":";
        for (const auto& id : ids) line += " " + id;
        saved.push_back(line);
        // Thrown from the call itself, not through a faulted task, and after the line is logged.
        if (ids.size() == 1 && ids[0] == throwing) throw std::runtime_error("the gallery went away");
        // Scripted results apply to saves of a single sheet; a call with several ids finds none
        // and succeeds.
        auto found = ids.size() == 1 ? results.find(ids[0]) : results.end();
        Result result = found == results.end() ? Result::Success : found->second;
        if (!hold) return engine::Task<Result>::FromResult(result);
        held.emplace_back(result, engine::CompletionSource<Result>());
        return held.back().second.GetTask();
    }
    // Answers the saves kept waiting.
    void AnswerHeld() {
        // Answering a save may resume the download at once and bring the next SaveAsync. With hold
        // cleared and the list moved out first, that call is answered directly and does not touch
        // the list being walked.
        hold = false;
        auto waiting = std::move(held);
        held.clear();
        for (auto& [result, source] : waiting) source.TrySetResult(result);
    }
};

}  // namespace screens::survey::testing
