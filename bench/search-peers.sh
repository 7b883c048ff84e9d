#!/usr/bin/env bash
# The search side of a run, against ripgrep: a word that occurs nowhere in
# the 20,000-file tree of bench/parallel.sh (~300 MB, 100 folders of 200
# files of 5-25 KB), so that the run reads and searches every file and
# changes nothing. quarvel-cli --data --in-place --recurse (journal on, as by
# default; default jobs) against `rg -l -F WORD TREE`, in alternating runs
# (the order turns every round):
#   warm   the tree in the page cache (one untimed run of each first);
#   cold   the page cache dropped before each run (sync, then
#          echo 3 > /proc/sys/vm/drop_caches: needs root, else skipped).
# Goals: warm at most 1.0x rg, cold at most 1.05x (medians of the pair-by-
# pair ratios). Prints every pair, the medians, CPU seconds too (user+sys
# from GNU time), and a CSV of the raw figures to $CSV when set.
#
#   bench/search-peers.sh [ROUNDS]     uses build/bench/cli/quarvel-cli, 15 rounds
#   QUARVEL_CLI=path BENCH_DIR=/var/tmp/x CSV=out.csv bench/search-peers.sh 21
# Needs: perl, GNU time, rg (ripgrep).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${QUARVEL_CLI:-$root/build/bench/cli/quarvel-cli}"
disk="${BENCH_DIR:-/var/tmp/quarvel-search-peers}"
rounds="${1:-15}"
word=QVNOWHERE
[ -x "$cli" ] || { echo "no quarvel-cli at $cli (set QUARVEL_CLI)" >&2; exit 2; }
command -v rg >/dev/null || { echo "rg (ripgrep) is not installed" >&2; exit 2; }
mkdir -p "$disk/state"
export HOME="$disk/state" XDG_STATE_HOME="$disk/state"

if [ ! -d "$disk/tree" ]; then # the same tree as bench/parallel.sh's
    echo "== generating the tree under $disk (once)" >&2
    mkdir -p "$disk/tree"
    perl "$root/bench/word-tree.pl" "$disk/tree"
fi

quarvel=("$cli" --data --pattern "$word" --rep x --replace --match-case --in-place --recurse "$disk/tree")
ripgrep=(rg -l -F "$word" "$disk/tree")
timed() { # prints "wall cpu"; rg's exit 1 (nothing found) is its success here
    local rc=0 start end
    start=$EPOCHREALTIME
    /usr/bin/time -f '%U %S' -o "$disk/time" "$@" >/dev/null 2>"$disk/err" || rc=$?
    end=$EPOCHREALTIME
    [ $rc -le 1 ] || { cat "$disk/err" >&2; exit 1; }
    tail -1 "$disk/time" | awk -v s="$start" -v e="$end" '{ printf "%.4f %.3f\n", e - s, $1 + $2 }'
}
cold=""
if [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]; then cold=1; fi
drop() { sync; echo 3 >/proc/sys/vm/drop_caches; }

[ -n "${CSV:-}" ] && echo "benchmark,variant,run,value,unit" >"$CSV"
uname -srm; nproc; uptime; rg --version | head -1; echo "quarvel-cli: $cli"
declare -A runs
for cache in warm ${cold:+cold}; do
    [ $cache = warm ] && { timed "${quarvel[@]}" >/dev/null; timed "${ripgrep[@]}" >/dev/null; }
    for round in $(seq 1 "$rounds"); do
        order="quarvel rg"
        [ $((round % 2)) -eq 0 ] && order="rg quarvel"
        line="$cache round $round:"
        for tool in $order; do
            [ $cache = cold ] && drop
            if [ $tool = quarvel ]; then t=$(timed "${quarvel[@]}"); else t=$(timed "${ripgrep[@]}"); fi
            read -r wall cpu <<<"$t"
            runs[$cache $tool]="${runs[$cache $tool]:-} $wall"
            runs[$cache $tool cpu]="${runs[$cache $tool cpu]:-} $cpu"
            [ -n "${CSV:-}" ] && printf 'search %s,%s,%s,%s,s\nsearch %s,%s-cpu,%s,%s,s\n' \
                $cache $tool "$round" "$wall" $cache $tool "$round" "$cpu" >>"$CSV"
            line="$line $tool $wall s ($cpu s CPU) |"
        done
        echo "$line load $(cut -d' ' -f1 /proc/loadavg)"
    done
done
median() { printf '%s\n' $1 | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
pairs() { paste <(printf '%s\n' $1) <(printf '%s\n' $2) | awk '{ print $1 / $2 }'; }
for cache in warm ${cold:+cold}; do
    q="${runs[$cache quarvel]}" r="${runs[$cache rg]}"
    echo "$cache: quarvel-cli $(median "$q") s ($(median "${runs[$cache quarvel cpu]}") s CPU)," \
         "rg $(median "$r") s ($(median "${runs[$cache rg cpu]}") s CPU);" \
         "median of pair ratios $(median "$(pairs "$q" "$r")")"
done
[ -z "$cold" ] && echo "cold: skipped (dropping the page cache needs root)"
uptime
