#!/usr/bin/env bash
# Installs what is missing, builds the program, tests and benchmarks with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the fuzz targets in
# their Clang build (scripts/fuzz.sh), starts a PostgreSQL test server and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
bash scripts/deps.sh

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ib2021-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the work tree, so another clone of the project finds the
# same cache entries.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=1
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DIB_SANITIZE=ON >/dev/null
cmake --build build-test
bash scripts/fuzz.sh

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

source scripts/pgserver.sh
trap pg_test_stop EXIT
pg_test_start

cd build-test
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
