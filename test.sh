#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (Debug with address and
# undefined-behaviour sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout, so that another clone of it (CI's) finds
# what this machine already compiled, but for the few sources that hold the
# checkout's own place: the built-in resources, and the tests that name
# their data or the programs they start.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVOLIN_SANITIZE=ON -DDRAVOLIN_TESTS=ON
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the sanitizer's own record of dynamic thread-local
# blocks (those of the libraries loaded at run time) goes wrong with
# this glibc, and LeakSanitizer's tracer then reads a block at a wild address
# and crashes at the process's exit ("Tracer caught signal 11"), depending on
# nothing but the memory layout. Those blocks are heap blocks the thread's
# vector of them points to, so the leak check still reaches what they hold.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
cd build/test
ctest --output-on-failure -j"$(nproc)"
