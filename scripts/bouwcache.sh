# Sourced by test.sh and fuzz.sh: the compiler cache's settings.
# Sets IB_LAUNCHER to "ccache" when the cache already holds something, else
# to empty: on a fresh machine every lookup misses, and a miss costs more than
# compiling alone (ccache preprocesses each file, the precompiled header included).
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ib2021-ccache}
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the work tree, so another clone of the project finds the
# same cache entries.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=1
IB_LAUNCHER=
if command -v ccache >/dev/null && [ -n "$(ls -A "$CCACHE_DIR" 2>/dev/null)" ]; then
  IB_LAUNCHER=ccache
fi
