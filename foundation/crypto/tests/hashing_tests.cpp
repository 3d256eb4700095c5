#include "foundation/crypto/hashing.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(HashingTest, Sha1MatchesPublishedVectorsInBase64) {
    // "abc" -> a9993e36 4706816a ba3e2571 7850c26c 9cd0d89d.
    EXPECT_EQ(Hashing::Sha1Base64("abc"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    EXPECT_EQ(Hashing::Sha1Base64(""), "2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
    EXPECT_EQ(Hashing::Sha1Base64("c", "ab"), Hashing::Sha1Base64("abc"));
}

}  // namespace
}  // namespace foundation
