#pragma once
// A scratch folder per test, and ways to make its writes fail for lack of space: for plain files a
// small private file system of its own when the tests may mount one, else a file-size limit on the
// process; for the preference database a layer under SQLite.

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path Folder() const { return _folder; }
    // Error lines logged during the test (they are kept out of stderr).
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    std::filesystem::path _folder;
    std::vector<std::string> _errors;
    Log::Sink _previousSink;
};

class FullDiskTest : public ScratchFolder {
protected:
    void SetUp() override;
    void TearDown() override;
    // From now on any growth of a file in Folder() fails as on a full disk.
    void Exhaust();
    // Gives the space back.
    void Relieve();

private:
    bool _mounted = false;
    bool _limited = false;
};

// The same for the preference database, by a layer under SQLite that every connection opened from
// now on goes through: while the disk is full, a write that would grow a file fails as it would on
// a full disk. Needs no mount or limit, so it works for every user and beside other threads.
class FullDatabaseDiskTest : public ScratchFolder {
protected:
    void SetUp() override;
    void TearDown() override;
    void Exhaust();
    void Relieve();
};

}  // namespace engine::testing
