#!/usr/bin/env bash
# What a user meets with large documents, each figure from a fresh process:
# RC ladders of 1,000, 10,000 and 100,000 parts written to disk, then for
# each the line count of the file (wc -l), the load alone, and the load with
# the rule check, the tracing and the SPICE netlist, with the peak memory of
# the process against the size of the file. Where xschem is installed, its
# load and SPICE netlist of the same ladder (in its own format) run in the
# same pass and the ratio is printed.
#
#   bench/echelle.sh <build folder or dravolin_lot> [runs per figure (5)] [sizes...]
#
# Times are medians of the runs (wall clock, seconds); the phase times come
# from the program's own clock in the run of median total.
set -euo pipefail
build=${1:?build folder (configured with the benchmarks, e.g. build/release)}
runs=${2:-5}
shift $(($# >= 2 ? 2 : $#))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 100000)
lot="$build/bench/dravolin_lot"
[ -f "$build" ] && lot=$build
[ -x "$lot" ] || { echo "missing $lot (cmake --build $build --target dravolin_lot)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
# Wall time in seconds and peak memory in kB of a command, one line. The
# time is taken by the shell to the microsecond: a line count of the small
# files ends within the hundredth of a second that time(1) prints.
measure() {
    local t0=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/t" "$@" >"$work/out" 2>/dev/null
    local t1=$EPOCHREALTIME
    echo "$(echo "${t1/,/.} - ${t0/,/.}" | bc -l) $(cat "$work/t")"
}

xschem_ok=0
if command -v xschem >/dev/null; then
    xschem_ok=1
    lib=$(dpkg -L xschem 2>/dev/null | grep -m1 '/devices/res.sym$' | xargs -r dirname || true)
    [ -n "$lib" ] || lib=/usr/share/xschem/xschem_library/devices
    mkdir -p "$work/xs" "$work/home"
    printf 'set XSCHEM_LIBRARY_PATH %s\nset netlist_dir %s\n' "$lib" "$work/xs" >"$work/xschemrc"
else
    echo "xschem is not installed: its comparison is skipped"
fi

printf '%-7s %8s %8s %8s %8s %7s %9s %9s %9s' parts Mo lignes wc_s lire_s x_wc pic_Mo x_fichier tout_s
[ $xschem_ok = 1 ] && printf ' %9s %9s' xschem_s x_xschem
printf '\n'
for n in "${sizes[@]}"; do
    doc="$work/echelle$n.dv5"
    "$lot" generer "$n" "$doc"
    octets=$(stat -c %s "$doc")
    lignes=$(wc -l <"$doc")
    wc_s=$(for _ in $(seq "$runs"); do measure wc -l "$doc" | cut -d' ' -f1; done | median)
    : >"$work/lire"
    for _ in $(seq "$runs"); do measure "$lot" lire "$doc" >>"$work/lire"; done
    lire_s=$(cut -d' ' -f1 "$work/lire" | median)
    pic=$(cut -d' ' -f2 "$work/lire" | median)
    : >"$work/tout"
    for i in $(seq "$runs"); do
        t=$(measure "$lot" tout "$doc")
        echo "$t" >>"$work/tout"
        cp "$work/out" "$work/phases$i"
    done
    tout_s=$(cut -d' ' -f1 "$work/tout" | median)
    printf '%-7s %8.1f %8s %8.3f %8.3f %7.1f %9.1f %9.2f %9.3f' "$n" "$(echo "$octets/1000000" | bc -l)" "$lignes" \
        "$wc_s" "$lire_s" "$(echo "$lire_s/$wc_s" | bc -l)" "$(echo "$pic/1000" | bc -l)" \
        "$(echo "$pic*1024/$octets" | bc -l)" "$tout_s"
    if [ $xschem_ok = 1 ]; then
        sch="$work/echelle$n.sch"
        "$lot" xschem "$n" "$sch"
        xs_s=$(for _ in $(seq "$runs"); do
            HOME="$work/home" measure xschem -r -n -s -q -x --rcfile "$work/xschemrc" "$sch" </dev/null | cut -d' ' -f1
        done | median)
        grep -q "^R$((n / 2)) " "$work/xs/echelle$n.spice" || echo " (xschem's netlist lacks R$((n / 2)))"
        printf ' %9.3f %9.2f' "$xs_s" "$(echo "$xs_s/$tout_s" | bc -l)"
    fi
    printf '\n'
    # The phases of the run of median total.
    best=$(awk -v m="$tout_s" '{ if ($1 == m) { print NR; exit } }' "$work/tout")
    echo "        phases: $(grep -v '^pic' "$work/phases${best:-1}" | tr '\n' ' ')"
    rm -f "$doc" "$work"/echelle*.sch
done
