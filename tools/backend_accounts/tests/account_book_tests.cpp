// The account book on its own: sign-in links, throttled passwords and mails, answers that do not
// tell an unknown address from a known one, token lifetimes, password checks that do not hold the
// book, and its database.

#include "tools/backend_accounts/account_book.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

namespace backend {
namespace {

using namespace std::chrono_literals;

// Drives an AccountBook directly, with JSON in and an AccountOutcome out, so no server or socket
// is involved. The fixture gives a test its own folder and a clock that stands still until the
// test adds to it, and lifetimes and lock windows pass without sleeping. Limits are written in
// terms of the book's own constants, so the loops follow them when they change. Two tests pass in
// a hasher that holds one chosen password until it is released, which makes requests overlap on
// purpose.
constexpr auto Email = "parent@example.org";
constexpr auto Password = "correct horse battery";
// The iteration count handed to the password hash: low, because these tests sign in many times
// over.
constexpr int QuickIterations = 1000;

class AccountBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's database.
        folder =
            std::filesystem::temp_directory_path() / ("pello-account-book-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The clock reads the fixture's field at the time of the call, so a book that is already open
    // sees a later change to now; it must not outlive the fixture. A second Open in one test works
    // on the same folder and so finds what the first one stored.
    std::unique_ptr<AccountBook> Open(AccountBook::Hasher hasher = {}) {
        return std::make_unique<AccountBook>(folder, QuickIterations, [this] { return now; }, std::move(hasher));
    }
    // at() throws where a key is missing, so a refused sign-up or sign-in ends the test here and
    // no made-up token goes on to later checks.
    static std::string Token(const AccountOutcome& outcome) {
        return outcome.body.at("user_data").at("token").get<std::string>();
    }

    std::filesystem::path folder;
    // Two calls with no step between them see the same instant, so a test can tell a refusal by
    // age from one by order or use.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 1000h;
};

// The link's "hashed_email" carries a secret that only the mail has: neither the address nor its
// hash signs in, and the secret does once, within its lifetime, until a newer link replaces it.
TEST_F(AccountBookTest, ASignInLinkSignsInOnlyByTheSecretItsMailCarries) {
    auto book = Open();
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}}).status, 200);
    // The client address is fixed, and link misses count against the client that sends them:
    // further guesses added to this test may turn a 401 into a 429.
    auto byLink = [&](const std::string& value) {
        return book->SignIn({{"device_data", nlohmann::json::object()}, {"hashed_email", value}}, "10.0.0.1");
    };
    // Sends a new link and reads the secret from the last mail in the list, so calling it also
    // ends the link sent before.
    auto mailedSecret = [&] {
        EXPECT_EQ(book->SendSignInLink({{"email", Email}}).status, 200);
        auto mails = book->SentMails();
        EXPECT_FALSE(mails.empty());
        EXPECT_EQ(mails.back().to, Email);
        EXPECT_TRUE(mails.back().link.starts_with(AccountBook::SignInLinkPrefix)) << mails.back().link;
        return mails.back().LinkParameter("hashed_email");
    };

    auto secret = mailedSecret();
    // The made-up link values in the lock test below have this length too.
    EXPECT_EQ(secret.size(), 64u);
    // A link is open while these are tried, so a 401 means that the value was refused, not that
    // there was no link to use.
    for (const std::string& guess : {AccountBook::HashEmail(Email), std::string(Email), std::string()})
        EXPECT_EQ(byLink(guess).status, 401) << "signed in by " << guess;
    // The edge of the lifetime: a link is refused when exactly SignInLinkLifetime old, while the
    // newest one below still signs in one second short of it.
    now += AccountBook::SignInLinkLifetime;
    EXPECT_EQ(byLink(secret).status, 401) << "too late";

    // Both links are sent at the same instant and the first is tried before the clock moves, so
    // its refusal comes from the replacement and not from age.
    auto replaced = mailedSecret();
    auto newest = mailedSecret();
    EXPECT_NE(replaced, newest);
    EXPECT_EQ(byLink(replaced).status, 401) << "a newer link replaces the last";
    now += AccountBook::SignInLinkLifetime - 1s;
    auto signedIn = byLink(newest);
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    EXPECT_EQ(signedIn.body["user_data"]["email"], Email);
    EXPECT_EQ(byLink(newest).status, 401) << "used";
}

// What a stranger asks about an address gets the same answer whether an account has it or not,
// and the same limits: wrong passwords lock either, mails to either stop after MailsPerAddress.
TEST_F(AccountBookTest, UnknownAndKnownAddressesAreAnsweredAlike) {
    auto book = Open();
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}}).status, 200);
    const std::string unknown = "nobody@example.org";
    using Ask = std::function<AccountOutcome(const std::string& email)>;
    // The three requests a stranger can make about an address without knowing its password. Each
    // is wrapped to take the address alone, so one loop can ask it of both.
    const std::vector<std::pair<std::string, Ask>> asks{
        {"sign-in", [&](const std::string& email) { return book->SignIn({{"email", email}, {"password", "guess"}}); }},
        {"sign-in link", [&](const std::string& email) { return book->SendSignInLink({{"email", email}}); }},
        {"reset mail", [&](const std::string& email) { return book->SendResetPasswordEmail({{"email", email}}); }},
    };
    for (const auto& [name, ask] : asks) {
        SCOPED_TRACE(name);
        // Frees the sign-in locks of the round before. The two mail rounds also need it, unless
        // the book counts links and reset mails apart.
        now += AccountBook::AttemptWindow;
        int limit = name == "sign-in" ? AccountBook::AccountAttempts : AccountBook::MailsPerAddress;
        for (int i = 0; i < limit; ++i) {
            // Known and unknown are asked in turn, so both stand at the same count whenever their
            // answers are compared.
            auto known = ask(Email), stranger = ask(unknown);
            EXPECT_NE(known.status, 429) << "attempt " << i;
            EXPECT_EQ(known.status, stranger.status) << "attempt " << i;
            EXPECT_EQ(known.body, stranger.body) << "attempt " << i;
        }
        // One request past the limit. The bodies must agree here as well, or the refusal would
        // tell the two apart.
        auto known = ask(Email), stranger = ask(unknown);
        EXPECT_EQ(known.status, 429);
        EXPECT_EQ(stranger.status, 429);
        EXPECT_EQ(known.body, stranger.body);
    }
    auto mails = book->SentMails();
    // Two kinds of mail, each sent up to the limit to the known address: a limit of 3 would give
    // 6. The stranger's requests were answered alike but left no mail, and neither did the refused
    // ones.
    EXPECT_EQ(mails.size(), 2u * AccountBook::MailsPerAddress);
    for (const auto& mail : mails) EXPECT_EQ(mail.to, Email);
}

// The web quiz signs a parent up with the quiz's answers: every sign-in gives them back. A value
// that is no object is refused, and nothing is made.
TEST_F(AccountBookTest, TheAnswersASignUpBringsComeBackWithEverySignIn) {
    auto book = Open();
    nlohmann::json answers{{"flow_id", "speech"}, {"kid_name", "Mia"}, {"kid_age", "3-4"}};
    EXPECT_EQ(book->SignUp({{"email", Email}, {"password", Password}, {"user_metadata", "speech"}}).status, 400);
    // The sign-up that follows uses the same address, so it too would fail if the refused one had
    // left anything behind.
    EXPECT_FALSE(book->HasAccount(Email));
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}, {"user_metadata", answers}}).status, 200);
    auto signedIn = book->SignIn({{"email", Email}, {"password", Password}});
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    EXPECT_EQ(signedIn.body["user_data"]["user_metadata"], answers);
    ASSERT_EQ(book->SignUp({{"email", "other@example.org"}, {"password", Password}}).status, 200);
    // Indexing with [] yields null for an absent key, so an answer without user_metadata passes as
    // one that holds null does.
    EXPECT_TRUE(book->SignIn({{"email", "other@example.org"}, {"password", Password}})
                    .body["user_data"]["user_metadata"]
                    .is_null());
}

TEST_F(AccountBookTest, WrongPasswordsLockTheAddressTheyWereTriedOnAndNothingElse) {
    auto book = Open();
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}}).status, 200);
    nlohmann::json right{{"email", Email}, {"password", Password}};
    nlohmann::json wrong{{"email", Email}, {"password", "guess"}};
    // All the misses come from one client and the right password then comes from another, which
    // shows that the lock sits on the account.
    for (int i = 0; i < AccountBook::AccountAttempts; ++i) EXPECT_EQ(book->SignIn(wrong, "10.0.0.1").status, 401);
    // Locked for everyone, the right password too, until the window has passed.
    auto locked = book->SignIn(right, "10.0.0.2");
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.body["error"], AccountBook::TooManyAttempts);
    now += AccountBook::AttemptWindow;
    EXPECT_EQ(book->SignIn(right, "10.0.0.2").status, 200);

    // Every client shares one address: one guessing at many addresses, known or not, and at links,
    // locks only those, and its link sign-ins.
    ASSERT_EQ(book->SignUp({{"email", "other@example.org"}, {"password", Password}}).status, 200);
    for (int i = 0; i < AccountBook::AddressAttempts; ++i) {
        EXPECT_EQ(
            book->SignIn({{"email", "guess" + std::to_string(i) + "@example.org"}, {"password", "x"}}, "127.0.0.1")
                .status,
            401);
        // Sixty-four times one letter from a to f: round 0 sends a's, round 5 f's and round 6 a's
        // again.
        EXPECT_EQ(book->SignIn({{"hashed_email", std::string(64, static_cast<char>('a' + i % 6))}}, "127.0.0.1").status,
                  401);
    }
    for (int i = 0; i < AccountBook::AccountAttempts; ++i)
        EXPECT_EQ(book->SignIn({{"email", "other@example.org"}, {"password", "x"}}, "127.0.0.1").status, 401);
    EXPECT_EQ(book->SignIn({{"email", "other@example.org"}, {"password", Password}}, "127.0.0.1").status, 429);
    // The same client has just locked another account and used up its link misses, yet its
    // password sign-in to this one goes through.
    EXPECT_EQ(book->SignIn(right, "127.0.0.1").status, 200);
    ASSERT_EQ(book->SendSignInLink({{"email", Email}}).status, 200);
    auto secret = book->SentMails().back().LinkParameter("hashed_email");
    // The refusal comes before the secret is used up: the same secret signs in from another client
    // on the next line.
    EXPECT_EQ(book->SignIn({{"hashed_email", secret}}, "127.0.0.1").status, 429) << "link misses are throttled";
    EXPECT_EQ(book->SignIn({{"hashed_email", secret}}, "10.0.0.3").status, 200);

    // A right password before the limit starts the account's count afresh.
    now += AccountBook::AttemptWindow;
    // Each round stops one miss short of the limit. With a limit of 5, a count that was not reset
    // would stand at 4 after the first round, reach 5 on the next miss and refuse the one after.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i + 1 < AccountBook::AccountAttempts; ++i)
            EXPECT_EQ(book->SignIn(wrong, "10.0.0.5").status, 401);
        EXPECT_EQ(book->SignIn(right, "10.0.0.5").status, 200);
    }
}

// Guesses sent at once are counted as they arrive, before any is hashed: no more than the limit is
// checked, and while they are, the right password is refused as the wrong ones are.
TEST_F(AccountBookTest, GuessesSentAtOnceAreHeldToTheLimitAndTellNothing) {
    // The mutex guards the two counters and the flag; the one condition variable announces changes
    // to any of them.
    std::mutex mutex;
    std::condition_variable changed;
    int hashing = 0, answered = 0;
    bool released = false;
    // Runs on the thread of the sign-in that needs the hash. Only "guess" is held, so the sign-up
    // and the right password pass straight through. The lock ends with the if block, before the
    // real hashing, and the time limit lets a failing test end instead of hanging.
    auto book = Open([&](const std::string& password, const std::string& salt, int iterations) {
        if (password == "guess") {
            std::unique_lock lock(mutex);
            ++hashing;
            changed.notify_all();
            changed.wait_for(lock, 30s, [&] { return released; });
        }
        return AccountBook::Pbkdf2(password, salt, iterations);
    });
    ASSERT_EQ(book->SignUp({{"email", Email}, {"password", Password}}).status, 200);
    // Must stay above AccountAttempts, or no guess would be left over to be refused.
    constexpr int Guesses = 59;
    std::vector<int> statuses(Guesses);
    std::vector<std::thread> guesses;
    for (int i = 0; i < Guesses; ++i)
        guesses.emplace_back([&, i] {
            // Each thread writes its own slot, so this needs no lock; the slots are read after the
            // joins.
            statuses[i] = book->SignIn({{"email", Email}, {"password", "guess"}}, "10.0.0.1").status;
            std::lock_guard lock(mutex);
            ++answered;
            changed.notify_all();
        });
    int checked = 0;
    {
        std::unique_lock lock(mutex);
        // Until the release, a guess is either held in the hasher or answered, so the sum reaches
        // 59 when all are accounted for: with a limit of 5, 5 held and 54 refused. The count is
        // taken now because held guesses will be counted as answered too once they finish.
        changed.wait_for(lock, 30s, [&] { return hashing + answered >= Guesses; });
        checked = hashing;
    }
    // Asked before the release, while no guess has failed yet. Later the finished misses would
    // lock the account anyway, and a 429 would not show that pending ones count.
    auto rightWhileChecking = book->SignIn({{"email", Email}, {"password", Password}}, "10.0.0.2").status;
    {
        // Set under the mutex, so that no hasher can check the flag, miss the change and then go
        // to sleep.
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    for (auto& guess : guesses) guess.join();
    EXPECT_EQ(checked, AccountBook::AccountAttempts);
    EXPECT_EQ(rightWhileChecking, 429);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 401), AccountBook::AccountAttempts);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 429), Guesses - AccountBook::AccountAttempts);
    EXPECT_EQ(book->SignIn({{"email", Email}, {"password", Password}}, "10.0.0.2").status, 429);
    now += AccountBook::AttemptWindow;
    EXPECT_EQ(book->SignIn({{"email", Email}, {"password", Password}}, "10.0.0.2").status, 200);
}

TEST_F(AccountBookTest, TokensLastTheirLifetimeAndOnlyTheNewestStay) {
    auto book = Open();
    auto first = Token(book->SignUp({{"email", Email}, {"password", Password}}));
    // The first token is used one second before its end and brings a second one. A second later
    // the first is exactly TokenLifetime old and refused, while the second is one second old.
    now += AccountBook::TokenLifetime - 1s;
    auto second = Token(book->SignInByToken({{"token", first}}));
    now += 1s;
    EXPECT_EQ(book->SignInByToken({{"token", first}}).status, 401);
    EXPECT_EQ(book->SignInByToken({{"token", second}}).status, 200);

    std::vector<std::string> tokens;
    // One sign-in more than an account may hold tokens, all at the same instant: the oldest has to
    // be dropped by order of issue, since its time is no different.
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
        // Waits until the slow check is inside the hasher; without this the token sign-in could
        // finish before there was anything to wait for.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return hashing; });
    }
    // On a thread of its own, so the test can stop waiting after 30 seconds if the book is held.
    auto byToken = std::async(std::launch::async, [&] { return book->SignInByToken({{"token", token}}).status; });
    bool answered = byToken.wait_for(30s) == std::future_status::ready;
    {
        // Released and joined before the assertion: a failed ASSERT returns at once, and a
        // std::thread destroyed unjoined ends the whole process.
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    guess.join();
    ASSERT_TRUE(answered) << "a sign-in by token waited for another client's password check";
    EXPECT_EQ(byToken.get(), 200);
}

TEST_F(AccountBookTest, TheDatabaseIsPrivateAndADamagedOneIsLeftAlone) {
    // The book is a temporary and is closed at the end of this statement, before its files are
    // looked at.
    Open()->SignUp({{"email", Email}, {"password", Password}});
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(folder / AccountBook::FileName).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(Open()->HasAccount(Email));

    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string rubbish(8192, 'x');
    // The stream is a temporary as well, so the bytes are flushed and the file closed before the
    // book tries to open it.
    std::ofstream(folder / AccountBook::FileName, std::ios::binary) << rubbish;
    EXPECT_THROW(Open(), std::runtime_error);
    std::ifstream file(folder / AccountBook::FileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // Refusing to open is not enough: the bytes must be as they were, neither replaced by an empty
    // database nor partly rewritten.
    EXPECT_EQ(bytes.str(), rubbish);
}

}  // namespace
}  // namespace backend
