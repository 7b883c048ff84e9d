#!/usr/bin/env bash
# Two builds of quarvel-cli side by side on the work whose figures a change
# must keep, whole runs alternating (A B, then B A the next round), with the
# median of the pair-by-pair ratios A/B (wall time) for each:
#   rare         a word in 1% of the 20,000-file tree (~300 MB) of
#                bench/journal-order.sh, on its file system
#   dense        "the" -> "THE" in every file of that tree, same place
#   dense-tmpfs  the same on a copy of the tree in TMPFS_DIR
#   big          one word in the middle of bench/stream-file.sh's 1 GiB file
#   big-nojournal  the same with --no-journal
#   big-none     a word the 1 GiB file lacks
# A and B work on the same files by turns: each run turns the words back
# (ONE -> TWO, then TWO -> ONE), so every run finds the same matches and
# writes the same bytes. The journal is on (but in big-nojournal), each build
# with a state folder of its own on the files' file system. Prints every
# pair and the medians; a CSV of the raw figures goes to $CSV when set.
#
#   bench/before-after.sh AFTER_CLI BEFORE_CLI [ROUNDS]      (default 7)
#   WORK="rare big" CSV=out.csv bench/before-after.sh build/a/cli/quarvel-cli /tmp/b/quarvel-cli
# Needs: GNU time; the corpora (run bench/journal-order.sh 1 and
# bench/stream-file.sh CLI 1 once to make them).
set -euo pipefail
after="$1"
before="$2"
rounds="${3:-7}"
tree="${TREE_DIR:-/var/tmp/quarvel-journal-order}/pristine"
big="${QUARVEL_BENCH_DIR:-/var/tmp}/quarvel-stream/big"
shm="${TMPFS_DIR:-/dev/shm/quarvel-before-after}"
work="${BENCH_DIR:-/var/tmp/quarvel-before-after}"
works="${WORK:-rare dense dense-tmpfs big big-nojournal big-none}"
for cli in "$after" "$before"; do [ -x "$cli" ] || { echo "no quarvel-cli at $cli" >&2; exit 2; }; done
[ -d "$tree" ] || { echo "no tree at $tree: run bench/journal-order.sh 1 first" >&2; exit 2; }
[ -f "$big/big.txt" ] || { echo "no 1 GiB file in $big: run bench/stream-file.sh CLI 1 first" >&2; exit 2; }
mkdir -p "$work"
rm -rf "$work/tree" "$shm"
cp -a "$tree" "$work/tree"
if [[ " $works " == *" dense-tmpfs "* ]]; then mkdir -p "$shm" && cp -a "$tree" "$shm/tree"; fi
cat "$big/big.txt" >/dev/null

# A run of CLI (state folder STATE) on WORK, the words turned back when
# BACK is 1; prints its wall seconds.
timed() { # CLI STATE WORK BACK
    local cli=$1 state=$2 what=$3 back=$4 from to dir args=(--recurse)
    case $what in
    rare) from=QVRARE to=QVDONE dir=$work/tree ;;
    dense) from=the to=THE dir=$work/tree ;;
    dense-tmpfs) from=the to=THE dir=$shm/tree state=$shm/$(basename "$state") ;;
    big | big-nojournal) from=QVRARE_ONE to=QVRARE_TWO dir=$big ;;
    big-none) from=QVABSENT to=QVABSENT dir=$big ;;
    esac
    [ "$what" = big-nojournal ] && args+=(--no-journal)
    if [ "$back" = 1 ]; then local t=$from; from=$to to=$t; fi
    mkdir -p "$state"
    HOME=$state XDG_STATE_HOME=$state /usr/bin/time -f %e -o "$work/time" "$cli" --data --match-case \
        --in-place --replace --pattern "$from" --rep "$to" "${args[@]}" "$dir" >/dev/null 2>"$work/err" ||
        { cat "$work/err" >&2; exit 1; }
    cat "$work/time"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

[ -n "${CSV:-}" ] && echo "benchmark,variant,run,value,unit" >"$CSV"
uname -srm; nproc; uptime
echo "A (after): $after"; echo "B (before): $before"
for what in $works; do
    # One untimed run of each first: warm cache, and each build's journal made.
    timed "$after" "$work/state-a" "$what" 0 >/dev/null
    timed "$before" "$work/state-b" "$what" 1 >/dev/null
    ratios=() as=() bs=()
    for round in $(seq "$rounds"); do
        if [ $((round % 2)) -eq 1 ]; then
            a=$(timed "$after" "$work/state-a" "$what" 0); b=$(timed "$before" "$work/state-b" "$what" 1)
        else
            b=$(timed "$before" "$work/state-b" "$what" 0); a=$(timed "$after" "$work/state-a" "$what" 1)
        fi
        as+=("$a") bs+=("$b") ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')")
        [ -n "${CSV:-}" ] && printf 'before-after,%s-after,%s,%s,s\nbefore-after,%s-before,%s,%s,s\n' \
            "$what" "$round" "$a" "$what" "$round" "$b" >>"$CSV"
        echo "$what round $round: after $a s, before $b s"
    done
    echo "$what: after $(median "${as[@]}") s, before $(median "${bs[@]}") s, median of pair ratios $(median "${ratios[@]}")"
done
rm -rf "$work/tree" "$shm"
uptime
