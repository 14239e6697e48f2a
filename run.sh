#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it.
set -euo pipefail
# The document's path means what it meant in the folder the command was typed
# in: a relative path that names a file there is made absolute before the
# script moves to the checkout. Other words (the simulator's own arguments
# after -ostrune) go as they are.
arguments=()
for a in "$@"; do
  case "$a" in
    "" | -* | /*) arguments+=("$a") ;;
    *) if [ -e "$a" ]; then arguments+=("$PWD/$a"); else arguments+=("$a"); fi ;;
  esac
done
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout, so that another clone of it finds what this
# machine already compiled, but for the built-in resources, which hold the
# checkout's own place.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAVOLIN_TESTS=OFF >/dev/null
cmake --build build/release --target dravolin
exec ./build/release/src/app/dravolin "${arguments[@]}"
