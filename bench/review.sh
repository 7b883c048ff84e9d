#!/usr/bin/env bash
# The review window filling in (bench/ui/review_bench): the time from the
# review's start to its first row and the longest stall of the event loop,
# on a 20,000-file tree and a 100,000-file tree made by bench/make_tree.c
# (names with capitals, lower-cased: one rename row per file), and with
# --data over the 20,000 files (one content row with its diff per file).
#
#   bench/review.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build="$1"
rounds="${2:-3}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${QUARVEL_BENCH_DIR:-/var/tmp}/quarvel-review"
mkdir -p "$work"
cc -O2 -o "$work/make_tree" "$root/bench/make_tree.c"
[ -d "$work/t20k" ] || "$work/make_tree" "$work/t20k" 20 1000
[ -d "$work/t100k" ] || "$work/make_tree" "$work/t100k" 100 1000
bench="$build/bench/ui/review_bench"
for round in $(seq "$rounds"); do
    echo "round $round, 20,000 names:  $("$bench" "$work/t20k" 2>/dev/null)"
    echo "round $round, 100,000 names: $("$bench" "$work/t100k" 2>/dev/null)"
    echo "round $round, 20,000 contents: $("$bench" --data plain "$work/t20k" 2>/dev/null)"
done
