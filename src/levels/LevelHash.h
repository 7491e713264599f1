#pragma once
// LevelHash: integer hashing and a small random sequence that give the same numbers on every
// machine and in the browser build (no floating point goes into the hash; the doubles drawn
// come from exact integer-to-double conversions).
//
//   LevelRandom random(LevelHash::Seed(14, 0));
//   double width = random.Between(4.0, 9.0);
//   int family = random.Below(10);

#include <cstdint>

namespace turnery {

class LevelHash {
  public:
    /// SplitMix64's finaliser: every bit of `x` reaches every bit of the result.
    static constexpr std::uint64_t Mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    /// The seed of draw `attempt` of the piece with key `key` (a level number, a day).
    static constexpr std::uint64_t Seed(std::uint64_t key, std::uint32_t attempt) {
        return Mix(Mix(key) ^ (std::uint64_t(attempt) * 0xD6E8FEB86659FD93ull));
    }
};

class LevelRandom {
  public:
    explicit LevelRandom(std::uint64_t seed) : state_(seed) {}

    /// The next 64 random bits.
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        return LevelHash::Mix(state_);
    }
    /// A whole number in 0 … count − 1; 0 when count is 0.
    std::uint32_t Below(std::uint32_t count) {
        return count == 0 ? 0u : static_cast<std::uint32_t>(Next() % count);
    }
    /// A number in [0, 1), from the top 53 bits (exactly representable).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    /// A number in [low, high).
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    /// True with probability `p`.
    bool Chance(double p) { return Unit() < p; }

  private:
    std::uint64_t state_;
};

}  // namespace turnery
