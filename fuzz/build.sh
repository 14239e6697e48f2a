#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (address and undefined-
# behaviour sanitizers) in build/fuzz, apart from the test build.
#
#   fuzz/build.sh                         build every target
#   fuzz/build.sh run [seconds] [target]  build, then fuzz one target, or each
#                                         in turn, for that long (60 s by
#                                         default) from its seed corpus and
#                                         dictionary
#
# Targets: schema (document), symbole (symbol file), empreinte (footprint
# file), ini (settings file), champs (field splitting), delimite (delimited
# texts). FUZZ_WORKERS=n runs n processes for one target (libFuzzer's fork
# mode); JOBS=n sets the build's parallelism. New inputs go to
# build/fuzz/corpus/<target>, crashes to build/fuzz/crashes/<target>-*, the
# log to build/fuzz/logs/<target>.log; a summary line per target gives the
# runs, the time and the runs per second.
#
# Needs the Debian packages clang and libclang-rt-14-dev (the fuzzer runtime).
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$PWD
cibles=(schema symbole empreinte ini champs delimite)
for p in clang clang++; do
  command -v "$p" >/dev/null || { echo "$p is missing: install clang and libclang-rt-14-dev" >&2; exit 1; }
done
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# One build at a time: a run started while another builds waits for it.
mkdir -p build
exec 9>build/fuzz.verrou
flock 9
cmake -S . -B build/fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDRAVOLIN_SANITIZE=ON -DDRAVOLIN_FUZZ=ON -DDRAVOLIN_TESTS=OFF -DDRAVOLIN_BENCH=OFF >/dev/null
cmake --build build/fuzz --target "${cibles[@]/#/fuzz_}" -j"${JOBS:-4}"
flock -u 9

[[ "${1:-}" == "run" ]] || exit 0
duree=${2:-60}
if [[ -n "${3:-}" ]]; then
  [[ " ${cibles[*]} " == *" $3 "* ]] || { echo "unknown target $3 (${cibles[*]})" >&2; exit 2; }
  cibles=("$3")
fi
travailleurs=${FUZZ_WORKERS:-1}
cd build/fuzz
mkdir -p crashes logs
statut=0
for c in "${cibles[@]}"; do
  mkdir -p "corpus/$c"
  options=(-max_total_time="$duree" -max_len=65536 -timeout=10 -rss_limit_mb=2048
           -dict="$racine/fuzz/$c.dict" -artifact_prefix="crashes/$c-" -print_final_stats=1)
  if (( travailleurs > 1 )); then
    options+=(-fork="$travailleurs")
  fi
  debut=$(date +%s)
  set +e
  # No allocation stacks while fuzzing: recording them costs three quarters
  # of the time. To see them for a crash, run the target on the crash file
  # with ASAN_OPTIONS=malloc_context_size=30.
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:malloc_context_size=0 \
    "./fuzz/fuzz_$c" "${options[@]}" "corpus/$c" "$racine/fuzz/corpus/$c" >"logs/$c.log" 2>&1
  rc=$?
  set -e
  secondes=$(( $(date +%s) - debut ))
  # The run count: the final statistics of a single process, or the last
  # status line of the fork mode's supervisor.
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "logs/$c.log" | grep -o '[0-9]*$' | tail -1 || true)
  [[ -n "$runs" ]] || runs=$(grep -o '^#[0-9]*' "logs/$c.log" | tail -1 | tr -d '#' || true)
  runs=${runs:-0}
  par_s=$(( secondes > 0 ? runs / secondes : runs ))
  echo "$c: rc=$rc runs=$runs seconds=$secondes workers=$travailleurs runs/s=$par_s ($(( par_s / travailleurs )) per worker)"
  (( rc == 0 )) || { statut=1; tail -40 "logs/$c.log" >&2; }
done
exit $statut
