#!/usr/bin/env bash
# The undo journal's cost for a tree on another file system than the home
# folder: a dense replace ("plain" -> "plane" on every line, every file
# changed) over 20,000 files of 16 KB (200 folders of 100, 328 MB) on a
# tmpfs, with the journal in its default place on the disk (a temporary
# XDG_STATE_HOME below /var/tmp), against the same run with --no-journal.
# Each run works on a fresh copy of the tree (warm cache); the order of the
# two turns each round. Prints every timing, the medians and their ratio
# (goal: at most 1.1), what the journaled run added to the home folder's
# file system (the journal folder's size, and the disk's used bytes before
# and after, which other writers to the disk disturb; goal: under 10 MB),
# then checks that --undo gives back the tree exactly (names, modes,
# contents). A CSV of the raw figures goes to $CSV when set.
#
#   bench/undo-data.sh [ROUNDS]       uses build/bench/cli/quarvel-cli
#   QUARVEL_CLI=path BENCH_DIR=/var/tmp/x bench/undo-data.sh 5
#
# As root the tree gets a tmpfs of its own, mounted for the run; otherwise
# it goes below /dev/shm. Needs: cc, GNU time, diff.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${QUARVEL_CLI:-$root/build/bench/cli/quarvel-cli}"
rounds="${1:-5}"
[ -x "$cli" ] || { echo "no quarvel-cli at $cli (set QUARVEL_CLI)" >&2; exit 2; }

work=$(mktemp -d "${BENCH_DIR:-/var/tmp}/quarvel-undo-data.XXXXXX")
state=$work/state
mkdir -p "$state"
export XDG_STATE_HOME=$state
mounted=""
if [ "$(id -u)" -eq 0 ]; then
    mkdir "$work/tmpfs"
    mount -t tmpfs -o size=2g tmpfs "$work/tmpfs"
    mounted=$work/tmpfs
    shm=$work/tmpfs
else
    shm=$(mktemp -d /dev/shm/quarvel-undo-data.XXXXXX)
fi
cleanup() {
    if [ -n "$mounted" ]; then umount "$mounted"; else rm -rf "$shm"; fi
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/make_tree" "$root/bench/make_tree.c"
LINES=1490 "$work/make_tree" "$shm/pristine" 200 100
echo "tree: $(du -sh "$shm/pristine" | cut -f1) on $(df --output=fstype "$shm" | tail -1)," \
     "journal on $(df --output=fstype "$state" | tail -1) ($state)"
uname -srm
nproc
uptime

fresh() {
    rm -rf "$shm/work"
    cp -a "$shm/pristine" "$shm/work"
    sync
}
used() { df -B1 --output=used "$state" | tail -1 | tr -d ' '; }
timed() {
    /usr/bin/time -f "%e" -o "$work/time" "$cli" "$@" > "$work/out" 2> "$work/err" || {
        cat "$work/err" >&2
        exit 1
    }
    cat "$work/time"
}
run() {
    local extra=()
    [ "$1" = nojournal ] && extra=(--no-journal)
    timed "${extra[@]}" --data --recurse --replace --in-place --pattern plain --rep plane "$shm/work"
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

plain_t="" journal_t="" undo_t="" journal_b="" disk_b=""
[ -n "${CSV:-}" ] && echo "benchmark,variant,run,value,unit" > "$CSV"
for round in $(seq "$rounds"); do
    order="nojournal journal"
    [ $((round % 2)) -eq 0 ] && order="journal nojournal"
    line="round $round:"
    for variant in $order; do
        fresh
        before=$(used)
        t=$(run $variant)
        after=$(used)
        line="$line $variant $t s |"
        if [ $variant = journal ]; then
            journal_t="$journal_t $t"
            bytes=$(du -sb "$state" | cut -f1)
            gained=$((after - before))
            journal_b="$journal_b $bytes"
            disk_b="$disk_b $gained"
            u=$(timed --undo)
            undo_t="$undo_t $u"
            diff -r "$shm/pristine" "$shm/work" > /dev/null || { echo "undo: tree differs" >&2; exit 1; }
            [ "$(cd "$shm/pristine" && find . -printf '%p %m\n' | sort)" = \
              "$(cd "$shm/work" && find . -printf '%p %m\n' | sort)" ] || { echo "undo: modes differ" >&2; exit 1; }
            line="$line journal folder $bytes B, disk used +$gained B | undo $u s, tree exact |"
            [ -n "${CSV:-}" ] && printf 'dense tmpfs,journal,%s,%s,s\ndense tmpfs,journal-folder,%s,%s,B\ndense tmpfs,disk-used-gain,%s,%s,B\nundo tmpfs,undo,%s,%s,s\n' \
                "$round" "$t" "$round" "$bytes" "$round" "$gained" "$round" "$u" >> "$CSV"
        else
            plain_t="$plain_t $t"
            [ -n "${CSV:-}" ] && printf 'dense tmpfs,no-journal,%s,%s,s\n' "$round" "$t" >> "$CSV"
        fi
    done
    echo "$line load $(cut -d' ' -f1 /proc/loadavg)"
done
pm=$(median $plain_t) jm=$(median $journal_t)
echo "median: --no-journal $pm s, journaled $jm s; journaled/no-journal $(echo "scale=3; $jm / $pm" | bc)"
echo "median undo: $(median $undo_t) s"
echo "home folder's file system during a journaled run: journal folder median $(median $journal_b) B," \
     "disk used median +$(median $disk_b) B"
