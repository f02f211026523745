#pragma once
#include <cstdio>
#include <cstdlib>

// A broken invariant is a finding: print what broke and abort, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, what); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)
