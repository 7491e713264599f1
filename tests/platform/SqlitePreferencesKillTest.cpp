// A writer process killed at random moments never leaves a torn value or a damaged store:
// every key holds the value of its last finished write or of the write under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/SqlitePreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

constexpr int kKeys = 6;
constexpr int kKills = 120;

using Value = std::variant<int, float, std::string>;

std::string KeyOf(int index) { return "Lvl" + std::to_string(index) + "_record"; }

/// What write number `n` (from 0) leaves under key n % kKeys: none for a delete. The type
/// and size change from one round over the keys to the next, so a torn write mixes them.
std::optional<Value> Written(std::int64_t n) {
    if (n < 0) return std::nullopt;
    const std::int64_t round = n / kKeys;
    switch ((n + round) % 4) {
        case 0:
            return Value(static_cast<int>(n));
        case 1:
            return Value(static_cast<float>(n) * 0.25f);
        case 2: {
            // Up to several pages long, so a write spans pages of the log.
            std::string text = "#" + std::to_string(n) + ":";
            text.resize(static_cast<std::size_t>(1 + (n * 2654435761u) % 9000),
                        static_cast<char>('a' + n % 26));
            return Value(text);
        }
        default:
            return std::nullopt;
    }
}

void Apply(SqlitePreferences& store, std::int64_t n) {
    const std::string key = KeyOf(static_cast<int>(n % kKeys));
    const std::optional<Value> value = Written(n);
    if (!value) {
        store.DeleteKey(key);
    } else if (const int* i = std::get_if<int>(&*value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(*value));
    }
}

/// The key's value as read, and whether it read as exactly one type.
std::optional<Value> Read(const SqlitePreferences& store, const std::string& key, bool& oneType) {
    const std::optional<int> i = store.GetInt(key);
    const std::optional<float> f = store.GetFloat(key);
    const std::optional<std::string> s = store.GetString(key);
    const int types = i.has_value() + f.has_value() + s.has_value();
    oneType = types == (store.HasKey(key) ? 1 : 0);
    if (i) return Value(*i);
    if (f) return Value(*f);
    if (s) return Value(*s);
    return std::nullopt;
}

/// Runs in the forked child: writes from write number `first` on, reporting each finished
/// write on `report`, until it is killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, std::int64_t first,
                                   int report) {
    try {
        SqlitePreferences store(file);
        for (std::int64_t n = first; n < first + 100000; ++n) {
            Apply(store, n);
            if (::write(report, &n, sizeof n) != sizeof n) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(4);
}

std::string Describe(const std::optional<Value>& value) {
    if (!value) return "none";
    if (const int* i = std::get_if<int>(&*value)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&*value)) return "float " + std::to_string(*f);
    const std::string& s = std::get<std::string>(*value);
    return "string of " + std::to_string(s.size()) + " bytes starting " + s.substr(0, 12);
}

TEST(SqlitePreferencesKill, EveryKeyHoldsItsOldOrNewValueAfterEachKill) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> writesBeforeKill(0, 8);
    std::uniform_int_distribution<int> microsecondsBeforeKill(0, 3000);

    std::int64_t next = 0;  // the first write number of the next writer
    int landedInFlight = 0, lostInFlight = 0, beforeFirstWrite = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            WriteUntilKilled(file, next, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        // Let a random number of writes finish, then kill at a random moment after them:
        // while opening, inside a write, or between writes.
        std::int64_t lastDone = next - 1;
        const int waitFor = writesBeforeKill(random);
        for (int done = 0; done < waitFor; ++done) {
            if (::read(pipeEnds[0], &lastDone, sizeof lastDone) != sizeof lastDone) break;
        }
        const timespec pause{0, 1000L * microsecondsBeforeKill(random)};
        ::nanosleep(&pause, nullptr);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::int64_t n = 0;
        while (::read(pipeEnds[0], &n, sizeof n) == sizeof n) lastDone = n;
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own with status " << status;

        // Write lastDone returned, so it and all before it are in; lastDone + 1 may be.
        LogCapture log;
        const SqlitePreferences store(file);
        ASSERT_TRUE(log.Entries().empty()) << "the store did not open cleanly after the kill";
        const std::int64_t inFlight = lastDone + 1;
        for (int k = 0; k < kKeys; ++k) {
            // The last write of key k at or before lastDone (none before write 0).
            std::int64_t last = lastDone - ((lastDone % kKeys + kKeys - k) % kKeys);
            if (lastDone < 0) last = k - kKeys;
            const std::optional<Value> old = Written(last);
            bool oneType = false;
            const std::optional<Value> now = Read(store, KeyOf(k), oneType);
            EXPECT_TRUE(oneType) << KeyOf(k);
            if (inFlight % kKeys == k) {
                const std::optional<Value> fresh = Written(inFlight);
                EXPECT_TRUE(now == old || now == fresh)
                    << KeyOf(k) << " holds " << Describe(now) << ", neither the old "
                    << Describe(old) << " nor the new " << Describe(fresh);
                if (old != fresh) (now == fresh ? landedInFlight : lostInFlight) += 1;
            } else {
                EXPECT_TRUE(now == old)
                    << KeyOf(k) << " holds " << Describe(now) << " instead of " << Describe(old);
            }
        }
        if (lastDone < next) ++beforeFirstWrite;
        next = inFlight;
        if (HasFailure()) break;
    }
    EXPECT_FALSE(std::filesystem::exists(SqlitePreferences::SetAsideName(file, 1)));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%d kills in %.1f s over %lld writes: the write under way had landed %d times, "
        "not %d times; %d kills before the writer's first write finished\n",
        kKills, seconds, static_cast<long long>(next), landedInFlight, lostInFlight,
        beforeFirstWrite);
}

}  // namespace
}  // namespace turnery
