#!/usr/bin/env bash
# What counting ahead costs a run: quarvel-cli with its progress line on a
# terminal (a pseudo-terminal from script(1); the log goes to /dev/null),
# once with the count ahead (the default) and once without it
# (QUARVEL_COUNT_AHEAD=0), alternating, over
#   - 20,000 files in 600 folders (as bench/walk.sh), and
#   - 1,000,000 files in 1,000 folders (bench/make_tree.c, as
#     bench/million-files.sh),
# in two runs that change nothing and so can be repeated: file-name mode with
# nothing to do (the walk alone, where a count's share is largest) and
# file-data mode with a pattern no file holds (every file read). Prints the
# median wall time of each and the ratio with / without.
#
#   bench/count-ahead.sh [QUARVEL_CLI]   (default: build/release/cli/quarvel-cli)
#   ROUNDS=9 ROUNDS_LARGE=3 BENCH_DIR=/dev/shm SIZES="small large"
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$(realpath "${1:-$root/build/release/cli/quarvel-cli}")"
base="${BENCH_DIR:-/dev/shm}"
rounds="${ROUNDS:-9}"
rounds_large="${ROUNDS_LARGE:-3}"
sizes="${SIZES:-small large}"
work="$(mktemp -d "$base/quarvel-count-ahead-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/make_tree" "$root/bench/make_tree.c"

uname -srm
nproc
uptime

make_small() { # 600 folders: 20 top folders with 29 subfolders each, 33-34 files each
    local tree="$1" n=0
    for a in $(seq 1 20); do
        for b in $(seq 0 29); do
            local d="$tree/d$a"
            [ "$b" -gt 0 ] && d="$d/s$b"
            mkdir -p "$d"
            for f in $(seq 1 34); do
                [ "$n" -ge 20000 ] && break
                echo "line $f" >"$d/f$f.txt"
                n=$((n + 1))
            done
        done
    done
}

# seconds COUNT_AHEAD ARGS...: the wall time of one run on a pseudo-terminal.
seconds() {
    local count="$1" t0 t1
    shift
    local command
    command="$(printf '%q ' env QUARVEL_COUNT_AHEAD="$count" "$cli" "$@") >/dev/null"
    t0=$(date +%s.%N)
    script -qfec "$command" /dev/null >/dev/null
    t1=$(date +%s.%N)
    echo "$t1 - $t0" | bc
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

for size in $sizes; do
    tree="$work/tree"
    rm -rf "$tree"
    if [ "$size" = small ]; then
        make_small "$tree"
        files=20000
        n="$rounds"
    else
        "$work/make_tree" "$tree" 1000 1000
        files=1000000
        n="$rounds_large"
    fi
    find "$tree" -type f -exec cat {} + >/dev/null
    for mode in names data; do
        if [ "$mode" = names ]; then
            args=(--names --recurse --no-journal "$tree")
        else
            args=(--data --pattern "text that no file holds" --rep x --replace --in-place
                  --recurse --no-journal "$tree")
        fi
        seconds 1 "${args[@]}" >/dev/null # warm-up
        : >"$work/with"
        : >"$work/without"
        for _ in $(seq 1 "$n"); do
            seconds 0 "${args[@]}" >>"$work/without"
            seconds 1 "${args[@]}" >>"$work/with"
        done
        with=$(median <"$work/with")
        without=$(median <"$work/without")
        ratio=$(echo "scale=3; $with / $without" | bc)
        echo "$files files, $mode: without count ahead $without s, with $with s (median of $n), ratio $ratio"
        echo "  without: $(tr '\n' ' ' <"$work/without")"
        echo "  with:    $(tr '\n' ' ' <"$work/with")"
    done
done
