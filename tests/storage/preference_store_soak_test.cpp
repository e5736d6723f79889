// Kills a writer process at random moments and checks that every set it had acknowledged reads
// back exactly and that the store always opens. ZEN_SOAK_KILLS sets the number of kills (20 here).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "platform/storage/preference_store.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

constexpr int kKeys = 37;

std::string IntKey(long long n) { return "k" + std::to_string(n % kKeys); }
std::string TextKey(long long n) { return "t" + std::to_string(n % 5); }

// Child: from `start` on, set value n (an int and, every third step, a text) and report n once the
// set has returned.
[[noreturn]] void Writer(const std::filesystem::path& file, long long start, int fd) {
    PreferenceStore store(file);
    for (long long n = start;; ++n) {
        store.SetInt(IntKey(n), static_cast<std::int32_t>(n));
        if (n % 3 == 0) store.SetString(TextKey(n), "value " + std::to_string(n));
        if (write(fd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

TEST(PreferenceStoreSoak, AcknowledgedSetsSurviveSigkill) {
    int kills = 20;
    if (const char* env = std::getenv("ZEN_SOAK_KILLS")) kills = std::max(1, std::atoi(env));
    testing::TempFolder dir;
    const auto file = dir / "soak.db";
    std::mt19937 rng(12345);
    std::map<std::string, long long> acked;  // key -> last acknowledged n
    long long next = 0;

    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(file, next, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        long long n = 0;
        long long last = next - 1;
        while (read(fds[0], &n, sizeof n) == sizeof n) {
            acked[IntKey(n)] = n;
            if (n % 3 == 0) acked[TextKey(n)] = n;
            last = n;
        }
        close(fds[0]);

        PreferenceStore store(file);
        ASSERT_TRUE(store.persistent()) << "round " << round;
        ASSERT_TRUE(store.movedAside().empty()) << "round " << round;
        // Each key holds its last acknowledged value, or the one set that was under way at the kill.
        const long long inFlight = last + 1;
        for (const auto& [key, value] : acked) {
            if (key[0] == 'k') {
                const long long got = store.GetInt(key, -1);
                const bool ok = got == value || (got == inFlight && IntKey(inFlight) == key);
                ASSERT_TRUE(ok) << "round " << round << " key " << key << " acked " << value << " read " << got;
            } else {
                const std::string got = store.GetString(key, "");
                const bool ok = got == "value " + std::to_string(value) ||
                                (inFlight % 3 == 0 && TextKey(inFlight) == key && got == "value " + std::to_string(inFlight));
                ASSERT_TRUE(ok) << "round " << round << " key " << key << " acked " << value << " read " << got;
            }
        }
        // Adopt whatever the in-flight set left behind, so the next round starts consistent.
        if (store.GetInt(IntKey(inFlight), -1) == inFlight) acked[IntKey(inFlight)] = inFlight;
        if (inFlight % 3 == 0 && store.GetString(TextKey(inFlight)) == "value " + std::to_string(inFlight))
            acked[TextKey(inFlight)] = inFlight;
        next = inFlight + 1;
    }
    EXPECT_GT(next, kills);  // the writer made progress between kills
}

}  // namespace
}  // namespace zen
