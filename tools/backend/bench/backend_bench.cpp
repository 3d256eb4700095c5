// The backend under load: a sign-in by token while other clients' passwords are being checked, and
// the memory that large bodies leave behind.

#include "tools/backend/backend_server.hpp"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <fstream>

namespace {

using backend::AccountRoutes;
using backend::BackendServer;

httplib::Client Client(const BackendServer& server) {
    return httplib::Client(std::string(BackendServer::Host), server.Port());
}

std::string Post(const BackendServer& server, std::string_view path, const std::string& body) {
    auto answer = Client(server).Post(std::string(path), body, "application/json");
    return answer ? answer->body : std::string();
}

// Arg: how many clients sign in by password all the while, each to an account of its own with its
// right password, so that no lock and no limit on the checks in flight cuts them short, at the
// shipped number of rounds.
void TokenSignInBesidePasswordChecks(benchmark::State& state) {
    BackendServer server;
    server.Start();
    auto credentials = [](int64_t client) {
        return nlohmann::json{{"email", "parent" + std::to_string(client) + "@example.org"},
                              {"password", "correct horse"}}
            .dump();
    };
    auto token = nlohmann::json::parse(Post(server, AccountRoutes::SignUpPath, credentials(-1)))["user_data"]["token"];
    std::atomic<bool> stop = false;
    std::vector<std::thread> streams;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Post(server, AccountRoutes::SignUpPath, credentials(i));
        streams.emplace_back([&, body = credentials(i)] {
            while (!stop) Post(server, AccountRoutes::SignInPath, body);
        });
    }
    for (auto _ : state) {
        auto answer = nlohmann::json::parse(
            Post(server, AccountRoutes::SignInByTokenPath, nlohmann::json{{"token", token}}.dump()), nullptr, false);
        if (!answer.contains("user_data")) {
            state.SkipWithError("the sign-in by token failed");
            break;
        }
        token = answer["user_data"]["token"];
    }
    stop = true;
    for (auto& stream : streams) stream.join();
}
BENCHMARK(TokenSignInBesidePasswordChecks)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

long ResidentKibibytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return 0;
}

// Ten bodies of 50 MB, half feedback, half sign-ins: the counter is what the process grew by.
void FiftyMegabyteBodies(benchmark::State& state) {
    BackendServer server;
    server.Start();
    const std::string filler(50 << 20, 'x');
    const std::string feedback = R"({"message":")" + filler + R"("})";
    const std::string signIn = R"({"email":")" + filler + R"(","password":"p"})";
    long before = ResidentKibibytes();
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            Post(server, AccountRoutes::FeedbackPath, feedback);
            Post(server, AccountRoutes::SignInPath, signIn);
        }
    state.counters["grown_MiB"] = static_cast<double>(ResidentKibibytes() - before) / 1024;
}
BENCHMARK(FiftyMegabyteBodies)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
