#!/usr/bin/env bash
# Runs one fuzz target for a fixed number of runs from a fixed seed over its
# kept corpus:
#   draai.sh <program> <work folder> <corpus folder> <runs>
# The work folder is made empty first: the fuzzer adds the inputs it finds
# there (never to the kept corpus), and its home keeps the program's log out
# of the user's folders. An input that fails is kept in the work folder and
# named in the output.
set -euo pipefail
programma=$1 werk=$2 corpus=$3 runs=$4
rm -rf "$werk"
mkdir -p "$werk/nieuw" "$werk/home/.local/share" "$werk/home/share"
export HOME=$werk/home XDG_DATA_HOME=$werk/home/.local/share XDG_DATA_DIRS=$werk/home/share QT_QPA_PLATFORM=offscreen
exec "$programma" -seed=1 -runs="$runs" -artifact_prefix="$werk/" "$werk/nieuw" "$corpus"
