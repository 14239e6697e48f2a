#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (address and undefined-
# behaviour sanitizers) in build/fuzz, apart from the test build.
#
#   fuzz/build.sh                 build only
#   fuzz/build.sh run [seconds]   build, then fuzz the document reader from the
#                                 seed corpus (60 s by default); new inputs go
#                                 to build/fuzz/corpus/schema, crashes to
#                                 build/fuzz/crashes/
#
# Needs the Debian packages clang and libclang-rt-14-dev (the fuzzer runtime).
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$PWD
for p in clang clang++; do
  command -v "$p" >/dev/null || { echo "$p is missing: install clang and libclang-rt-14-dev" >&2; exit 1; }
done
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B build/fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDRAVOLIN_SANITIZE=ON -DDRAVOLIN_FUZZ=ON -DDRAVOLIN_TESTS=OFF -DDRAVOLIN_BENCH=OFF
cmake --build build/fuzz --target fuzz_schema -j"${JOBS:-4}"

if [[ "${1:-}" == "run" ]]; then
  duree=${2:-60}
  mkdir -p build/fuzz/corpus/schema build/fuzz/crashes
  cd build/fuzz
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    ./fuzz/fuzz_schema -max_total_time="$duree" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -dict="$racine/fuzz/schema.dict" -artifact_prefix=crashes/ \
      corpus/schema "$racine/fuzz/corpus/schema"
fi
