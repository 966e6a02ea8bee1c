#!/usr/bin/env bash
# Runs a test program inside a private D-Bus session with a keyring daemon of
# its own, unlocked with a throw-away password, in a throw-away home folder, so
# that the test reaches a real secret service and touches no user's keyring.
#   geheimdienst.sh <test program> [arguments]
set -euo pipefail
thuis=$(mktemp -d)
trap 'rm -rf "$thuis"' EXIT
export HOME="$thuis" XDG_DATA_HOME="$thuis/.local/share" XDG_RUNTIME_DIR="$thuis/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export IB_GEHEIMDIENST_VEREIST=1 IB_GEHEIMDIENST_MAP="$thuis"
# Not exec: the shell must outlive the test to remove the home folder.
dbus-run-session -- bash -c '
  printf "proef" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' geheimdienst "$@"
