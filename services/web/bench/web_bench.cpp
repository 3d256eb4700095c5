#include "services/web/secret_mask.hpp"

#include <benchmark/benchmark.h>

namespace {

// A sign-in answer of about ten kilobytes, masked as the request log writes it.
void MaskAnswerBody(benchmark::State& state) {
    std::string body = R"({"user":{"token":"abc","name":"Ann","profiles":[)";
    for (int i = 0; i < 100; ++i) body += fmt::format(R"({{"id":{},"name":"child {}","password":"p{}"}},)", i, i, i);
    body += R"({"id":-1}]}})";
    for (auto _ : state) benchmark::DoNotOptimize(services::web::SecretMask::MaskBody(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(MaskAnswerBody);

}  // namespace
