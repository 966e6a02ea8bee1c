#!/usr/bin/env bash
# Installs what is missing, builds the program, tests and benchmarks with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the fuzz targets in
# their Clang build (scripts/fuzz.sh), starts a PostgreSQL test server and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
begin=$(date +%s)
# Prints how long the phase that just ended took, for the CI log.
fase() { local nu; nu=$(date +%s); echo "Fase $1: $((nu - begin)) s"; begin=$nu; }
bash scripts/deps.sh
fase pakketten

source scripts/bouwcache.sh
# Clang: it compiles the instrumented tests in about half of GCC's time, and
# its precompiled headers are a sixth of the size. A folder configured for
# another compiler is configured anew.
if [ -f build-test/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-14$' build-test/CMakeCache.txt; then
  rm -rf build-test/CMakeCache.txt build-test/CMakeFiles
fi
cmake -S . -B build-test -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_COMPILER_LAUNCHER="$IB_LAUNCHER" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_CXX_FLAGS="-Xclang -fno-pch-timestamp" \
  -DIB_SANITIZE=ON >/dev/null
cmake --build build-test
fase bouw
bash scripts/fuzz.sh
fase fuzz

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

source scripts/pgserver.sh
trap pg_test_stop EXIT
pg_test_start

cd build-test
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
