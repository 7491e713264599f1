#pragma once
// FUZZ_CHECK(condition): an invariant of a fuzz target. When it breaks, the condition and its
// place go to stderr and the process aborts, which libFuzzer (or the seed driver under the
// sanitizers) reports as a failure together with the input that caused it.
//
// Every target also relies on the plain rule of the parsers: bad input is the parser's own
// documented error. Any other exception escapes the target and aborts the run the same way.

#include <cstdio>
#include <cstdlib>

namespace turnery::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz invariant broken: %s\n", file, line, condition);
    std::abort();
}

}  // namespace turnery::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::turnery::fuzz::Fail(#condition, __FILE__, __LINE__))
