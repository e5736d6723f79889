/*
 * Draws all random numbers from one generator and wraps the scene calls for the active scene's
 * name. Because the draws share state, a seeded run repeats only if the same draws happen in the
 * same order; one extra draw shifts those after it.
 */
#include "services/foundation/utils.hpp"

#include <chrono>
#include <random>

#include "platform/core/scene_manager.hpp"

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}
}  // namespace

void Utils::Seed(std::uint64_t seed) { Generator().seed(seed); }

float Utils::RandomValue() {
    // 24 random bits give every float in [0, 1) on an even grid; never 1.
    return static_cast<float>(Generator()() >> 40) * (1.0f / 16777216.0f);
}

float Utils::RandomRange(float min, float max) { return min + (max - min) * RandomValue(); }

int Utils::RandomRange(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can exceed an int. For min 3 and max 7 the span is 4,
    // so a draw of 10 gives 3 + 10 % 4 = 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % span));
}

void Utils::ReloadScene() { zen::SceneManager::LoadScene(zen::SceneManager::activeSceneName()); }

std::string Utils::GetSceneName() { return zen::SceneManager::activeSceneName(); }
