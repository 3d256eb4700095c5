// The account book on its own: sign-in links, throttled passwords, token lifetimes, password checks
// that do not hold the book, and its database.

#include "tools/backend_accounts/account_book.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace backend {
namespace {

using namespace std::chrono_literals;

constexpr auto Email = "parent@example.org";
constexpr auto Password = "correct horse battery";
constexpr int QuickIterations = 1000;

class AccountBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("pello-account-book-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::unique_ptr<AccountBook> Open(AccountBook::Hasher hasher = {}) {
        return std::make_unique<AccountBook>(folder, QuickIterations, [this] { return now; }, std::move(hasher));
    }
    static std::string Token(const AccountOutcome& outcome) {
        return outcome.body.at("user_data").at("token").get<std::string>();
    }

    std::filesystem::path folder;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 1000h;
};

TEST_F(AccountBookTest, AHashedEmailSignsInOnlyByAMailedLinkOnceWithinItsLifetime) {
    auto book = Open();
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}}).status, 200);
    nlohmann::json byHash{{"device_data", nlohmann::json::object()}, {"hashed_email", AccountBook::HashEmail(Email)}};
    EXPECT_EQ(book->SignIn(byHash).status, 401);
    EXPECT_EQ(book->SendSignInLink({{"email", "nobody@example.org"}}).status, 404);
    EXPECT_TRUE(book->SentMails().empty());

    ASSERT_EQ(book->SendSignInLink({{"email", Email}}).status, 200);
    now += AccountBook::SignInLinkLifetime;
    EXPECT_EQ(book->SignIn(byHash).status, 401);  // too late

    ASSERT_EQ(book->SendSignInLink({{"email", Email}}).status, 200);
    auto mails = book->SentMails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1].to, Email);
    EXPECT_EQ(mails[1].LinkParameter("hashed_email"), AccountBook::HashEmail(Email));
    now += AccountBook::SignInLinkLifetime - 1s;
    byHash["hashed_email"] = nlohmann::json(mails[1].LinkParameter("hashed_email"));
    auto signedIn = book->SignIn(byHash);
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    EXPECT_EQ(signedIn.body["user_data"]["email"], Email);
    EXPECT_EQ(book->SignIn(byHash).status, 401);  // used
}

// The web quiz signs a parent up with the quiz's answers: every sign-in gives them back. A value
// that is no object is refused, and nothing is made.
TEST_F(AccountBookTest, TheAnswersASignUpBringsComeBackWithEverySignIn) {
    auto book = Open();
    nlohmann::json answers{{"flow_id", "speech"}, {"kid_name", "Mia"}, {"kid_age", "3-4"}};
    EXPECT_EQ(book->SignUp({{"email", Email}, {"password", Password}, {"user_metadata", "speech"}}).status, 400);
    EXPECT_FALSE(book->HasAccount(Email));
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}, {"user_metadata", answers}}).status, 200);
    auto signedIn = book->SignIn({{"email", Email}, {"password", Password}});
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    EXPECT_EQ(signedIn.body["user_data"]["user_metadata"], answers);
    ASSERT_EQ(book->SignUp({{"email", "other@example.org"}, {"password", Password}}).status, 200);
    EXPECT_TRUE(book->SignIn({{"email", "other@example.org"}, {"password", Password}})
                    .body["user_data"]["user_metadata"]
                    .is_null());
}

TEST_F(AccountBookTest, WrongPasswordsLockTheAccountAndThenTheAddress) {
    auto book = Open();
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}}).status, 200);
    nlohmann::json right{{"email", Email}, {"password", Password}};
    nlohmann::json wrong{{"email", Email}, {"password", "guess"}};
    for (int i = 0; i < AccountBook::AccountAttempts; ++i) EXPECT_EQ(book->SignIn(wrong, "10.0.0.1").status, 401);
    // Locked for everyone, the right password too, until the window has passed.
    auto locked = book->SignIn(right, "10.0.0.2");
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.body["error"], AccountBook::TooManyAttempts);
    now += AccountBook::AttemptWindow;
    EXPECT_EQ(book->SignIn(right, "10.0.0.2").status, 200);

    // One address guessing across many accounts is locked by its own count.
    for (int i = 0; i < AccountBook::AddressAttempts; ++i)
        EXPECT_EQ(book->SignIn({{"email", "guess" + std::to_string(i) + "@example.org"}, {"password", "x"}}, "10.0.0.3")
                      .status,
                  404);
    EXPECT_EQ(book->SignIn(right, "10.0.0.3").status, 429);
    EXPECT_EQ(book->SignIn({{"hashed_email", AccountBook::HashEmail(Email)}}, "10.0.0.3").status, 429);
    EXPECT_EQ(book->SignIn(right, "10.0.0.4").status, 200);
    now += AccountBook::AttemptWindow;
    EXPECT_EQ(book->SignIn(right, "10.0.0.3").status, 200);

    // A right password before the limit starts the account's count afresh.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i + 1 < AccountBook::AccountAttempts; ++i)
            EXPECT_EQ(book->SignIn(wrong, "10.0.0.5").status, 401);
        now += AccountBook::AttemptWindow;  // the address's count ends too
        EXPECT_EQ(book->SignIn(right, "10.0.0.5").status, 200);
    }
}

TEST_F(AccountBookTest, TokensLastTheirLifetimeAndOnlyTheNewestStay) {
    auto book = Open();
    auto first = Token(book->SignUp({{"email", Email}, {"password", Password}}));
    now += AccountBook::TokenLifetime - 1s;
    auto second = Token(book->SignInByToken({{"token", first}}));
    now += 1s;
    EXPECT_EQ(book->SignInByToken({{"token", first}}).status, 401);
    EXPECT_EQ(book->SignInByToken({{"token", second}}).status, 200);

    std::vector<std::string> tokens;
    for (int i = 0; i < AccountBook::TokensPerAccount + 1; ++i)
        tokens.push_back(Token(book->SignIn({{"email", Email}, {"password", Password}})));
    EXPECT_EQ(book->SignInByToken({{"token", tokens.front()}}).status, 401);
    EXPECT_EQ(book->SignInByToken({{"token", tokens.back()}}).status, 200);
}

TEST_F(AccountBookTest, APasswordCheckDoesNotHoldUpSignInsByToken) {
    std::mutex mutex;
    std::condition_variable changed;
    bool hashing = false;
    bool released = false;
    auto book = Open([&](const std::string& password, const std::string& salt, int iterations) {
        if (password == "slow") {
            std::unique_lock lock(mutex);
            hashing = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
        return AccountBook::Pbkdf2(password, salt, iterations);
    });
    auto token = Token(book->SignUp({{"email", Email}, {"password", Password}}));
    std::thread guess([&] { book->SignIn({{"email", Email}, {"password", "slow"}}); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return hashing; });
    }
    auto byToken = std::async(std::launch::async, [&] { return book->SignInByToken({{"token", token}}).status; });
    bool answered = byToken.wait_for(30s) == std::future_status::ready;
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    guess.join();
    ASSERT_TRUE(answered) << "a sign-in by token waited for another client's password check";
    EXPECT_EQ(byToken.get(), 200);
}

TEST_F(AccountBookTest, TheDatabaseIsPrivateAndADamagedOneIsLeftAlone) {
    Open()->SignUp({{"email", Email}, {"password", Password}});
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(folder / AccountBook::FileName).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(Open()->HasAccount(Email));

    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string rubbish(8192, 'x');
    std::ofstream(folder / AccountBook::FileName, std::ios::binary) << rubbish;
    EXPECT_THROW(Open(), std::runtime_error);
    std::ifstream file(folder / AccountBook::FileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str(), rubbish);
}

}  // namespace
}  // namespace backend
