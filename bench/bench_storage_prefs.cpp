// Preference store: latency of a committed set (one SQLite commit in WAL mode) and of a cached read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/preference_store.hpp"

namespace {

// Times the preference store on a database file in a temporary folder: first sets, each clocked on
// its own, then reads of one stored key. BenchFile empties the folder on each call, so it has to
// run before a store opens there.
std::filesystem::path BenchFile() {
    auto dir = std::filesystem::temp_directory_path() / "zen-bench-prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "prefs.db";
}

void BM_CommittedSetInt(benchmark::State& state) {
    zen::PreferenceStore store(BenchFile());
    std::vector<double> micros;
    micros.reserve(1 << 16);
    std::int32_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Rotates through 64 keys: write 70 goes to HighScore6 and replaces the 6 stored there, so
        // a set always brings a new value.
        store.SetInt("HighScore" + std::to_string(n % 64), n);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++n;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    // With 1000 sorted samples this is index 990.
    state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_CommittedSetInt)->MinTime(1.0);

void BM_CachedGetInt(benchmark::State& state) {
    zen::PreferenceStore store(BenchFile());
    for (int i = 0; i < 500; ++i) store.SetInt("Star" + std::to_string(i), i);
    const std::string key = "Star123";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, 0));
}
BENCHMARK(BM_CachedGetInt);

}  // namespace

BENCHMARK_MAIN();
