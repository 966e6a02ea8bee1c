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
# The leak checker of Clang 14 crashes in its scan of a thread's dynamic TLS
# ("Tracer caught signal 11") at the exit of a test program that loaded the
# PostgreSQL driver. Without TLS as roots of its scan it does not crash, and
# it can only report more, never fewer, leaks.
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0:use_tls=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

source scripts/pgserver.sh
trap pg_test_stop EXIT
pg_test_start

# The tests write only into their own temporary folders: a file that the
# test run leaves in the work tree or the build tree fails the run. Left out
# are CTest's own Testing folder, the suite lists it makes, and the template
# databases that the database tests keep per build of a test program in its
# folder "dbtest-mal" (a cache of the build, as its objects are).
bestanden() {
  find "$top" \( -path "$top/.git" -o -path "$top/build-test/Testing" -o -name dbtest-mal \) -prune -o \
    -type f ! -name '*_suites.cmake' -print | sort
}
voor=$(mktemp)
bestanden > "$voor"

cd build-test
# The leak checker of Clang 14 now and then crashes in its own scan of a
# thread's dynamic TLS at the exit of a test program that loaded the
# PostgreSQL driver ("Tracer caught signal 11"), after every test in it
# passed. When that crash is the only cause of every failure, the failed
# programs run once more; any other failure fails the run as it is.
verslag=$(mktemp)
status=0
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@" 2>&1 | tee "$verslag" || status=$?
if [ "$status" -ne 0 ]; then
  mislukt=$(sed -n '/^The following tests FAILED:/,$p' "$verslag" | grep -cE '^[[:space:]]+[0-9]+ - ' || true)
  scannerfout=$(grep -c '^Tracer caught signal' "$verslag" || true)
  if [ "$mislukt" -gt 0 ] && [ "$mislukt" -eq "$scannerfout" ]; then
    echo "Alleen de lekcontrole zelf faalde ($mislukt keer): die testprogramma's draaien nog eenmaal."
    status=0
    ctest --rerun-failed --output-on-failure --timeout 300 -j "$(nproc)" || status=$?
  fi
fi
rm -f "$verslag"
achtergelaten=$(bestanden | comm -13 "$voor" -)
rm -f "$voor"
if [ -n "$achtergelaten" ]; then
  echo "De tests lieten deze bestanden achter buiten hun eigen tijdelijke mappen:" >&2
  echo "$achtergelaten" >&2
  status=1
fi
exit "$status"
