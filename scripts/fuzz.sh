#!/usr/bin/env bash
# The fuzz build: Clang with libFuzzer, the libraries of the readers of
# outside input instrumented for coverage and AddressSanitizer, in its own
# build folder (build-fuzz). Builds the fuzz targets and runs each for a
# fixed number of runs from a fixed seed over its kept corpus (fuzz/corpus).
# Called by scripts/test.sh; the packages come from scripts/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

source scripts/bouwcache.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER="$IB_LAUNCHER" -DIB_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only -Xclang -fno-pch-timestamp" >/dev/null
doelen=$(sed -n 's/^ib_fuzz_doel(\([a-z]*\) .*/\1_fuzz/p' fuzz/CMakeLists.txt)
# shellcheck disable=SC2086
cmake --build build-fuzz --target $doelen

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
cd build-fuzz
ctest --output-on-failure -j "$(nproc)"
