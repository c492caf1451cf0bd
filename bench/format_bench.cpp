// The short amount text against turning the big number into digits at all.

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <string>

#include "game/core/extension_methods.h"

namespace {

// A number of the given length: 10 digits make 7 * 10^9 + 12345 = 7000012345. The length holds
// from 5 digits up; with 4, the sum 19345 is already one longer.
mpz_class Amount(int digits) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), 10, static_cast<unsigned long>(digits - 1));
    return v * 7 + 12345;
}

void BM_DigitsOnly(benchmark::State& state) {
    const mpz_class v = Amount(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(v.get_str());
}

// Includes the same get_str call as BM_DigitsOnly, so the difference between the two is the cost
// of shortening.
void BM_GetBigNumWithPrefix(benchmark::State& state) {
    const mpz_class v = Amount(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Tolvar::ExtensionMethods::GetBigNumWithPrefix(v.get_str()));
}

BENCHMARK(BM_DigitsOnly)->Arg(10)->Arg(30)->Arg(69);
BENCHMARK(BM_GetBigNumWithPrefix)->Arg(10)->Arg(30)->Arg(69);

}  // namespace
