#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (Debug with address and
# undefined-behaviour sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout, so that another clone of it (CI's) finds
# what this machine already compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVOLIN_SANITIZE=ON -DDRAVOLIN_TESTS=ON
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
cd build/test
if ctest --output-on-failure -j"$(nproc)"; then
  exit 0
fi

# LeakSanitizer's own tracer now and then crashes while it stops the threads
# of a process at its exit ("Tracer caught signal"), after every test of that
# process has passed: a fault of the sanitizer's runtime on a loaded machine,
# not of the program. Such an executable runs once more; any other failure
# stands.
sortie_du_test() {
  awk -v nom="$1" '
    $0 ~ "^[0-9]+/[0-9]+ Testing: " nom "$" { dedans = 1 }
    dedans { print }
    dedans && /^Test (Passed|Failed)/ { exit }
  ' Testing/Temporary/LastTest.log
}
relancer=()
while IFS=: read -r _ nom; do
  sortie=$(sortie_du_test "$nom")
  if grep -q 'Tracer caught signal' <<<"$sortie" \
    && grep -q 'LeakSanitizer has encountered a fatal error' <<<"$sortie" \
    && grep -q '^\[  PASSED  \]' <<<"$sortie" \
    && ! grep -q '^\[  FAILED  \]' <<<"$sortie"; then
    relancer+=("$nom")
  else
    exit 1
  fi
done < Testing/Temporary/LastTestsFailed.log
[ ${#relancer[@]} -gt 0 ] || exit 1
echo "Crash of LeakSanitizer's tracer at the exit of: ${relancer[*]}; once more:"
motif=$(IFS='|'; echo "${relancer[*]}")
ctest --output-on-failure -R "^(${motif})\$"
