#!/usr/bin/env bash
# Times a cold start of the program to its shown main window: offscreen,
# with the embedded database already present (made by a first, untimed
# start). Without a display the program builds and shows its main window,
# then closes it, so the time of one run is the start-up plus the close.
#
#   bash bench/koudestart.sh [program] [runs]
set -euo pipefail
programma=${1:-build/app/ib2021}
aantal=${2:-5}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
draai() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_DIRS="$home/shared" XDG_RUNTIME_DIR="$home" "$programma" >/dev/null
}
draai  # the first start makes the database
tijden=()
for ((i = 0; i < aantal; i++)); do
  begin=$(date +%s%N)
  draai
  eind=$(date +%s%N)
  tijden+=($(((eind - begin) / 1000000)))
done
printf '%s\n' "${tijden[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "koude start tot hoofdvenster: mediaan %d ms (min %d, max %d, %d starts)\n", t[int((NR + 1) / 2)], t[1], t[NR], NR }'
