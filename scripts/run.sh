#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it on its
# embedded SQLite database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DIB_TESTS=OFF -DIB_BENCH=OFF >/dev/null
cmake --build build --target ib2021
exec ./build/app/ib2021 "$@"
