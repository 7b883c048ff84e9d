#!/usr/bin/env bash
# What leaving version-control folders and binary files alone costs: two
# quarvel-cli builds (BASE_CLI, before; QUARVEL_CLI, after) over the
# 20,000-file tree of bench/peers.sh (100 folders, ~300 MB, 1% of the files
# holding the pattern), in alternating rounds so that both see the same
# machine load:
#   1. file-data mode replacing the pattern in place (every file's first
#      chunk sniffed, every entry checked), there and back: one round's two
#      runs rewrite the same 200 files, so the tree is the same after each;
#   2. file-name mode lower-casing names that are lower-case already
#      (every entry checked, nothing renamed), five runs in a row.
# Prints every time, the medians and their ratio (after / before).
#
#   BASE_CLI=/tmp/base/build/cli/quarvel-cli QUARVEL_CLI=build/dev/cli/quarvel-cli bench/skip-checks.sh
#   ROUNDS=15 BENCH_DIR=/var/tmp/x bench/skip-checks.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${QUARVEL_CLI:-$root/build/dev/cli/quarvel-cli}"
base="${BASE_CLI:?set BASE_CLI to the quarvel-cli to compare with}"
work="${BENCH_DIR:-/var/tmp/quarvel-bench-skip}"
rounds="${ROUNDS:-10}"
tree="$work/tree"
# shellcheck source=bench/tree-corpus.sh
source "$root/bench/tree-corpus.sh"

if [ ! -f "$work/tree.ok" ]; then
    echo "== generating the tree under $work (once)" >&2
    rm -rf "$tree"
    mkdir -p "$tree"
    gen_tree "$tree" 20000 100 0.01 >/dev/null
    touch "$work/tree.ok"
fi
find "$tree" -type f -print0 | xargs -0 cat >/dev/null

# Milliseconds one run takes, to a tenth.
timed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk "BEGIN { printf \"%.1f\", ($end - $start) / 1e6 }"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

data() { # CLI FROM TO
    timed "$1" --data --match-case --recurse --in-place --no-journal --pattern "$2" --rep "$3" "$tree"
}
names() { # CLI: a run takes some 20 ms, so five in a row are timed
    timed bash -c 'for i in 1 2 3 4 5; do "$0" "$@"; done' "$1" --names --lower-file --lower-ext \
        --recurse --in-place --no-journal "$tree"
}

uname -srm
nproc
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$work/data-base" >"$work/data-cli" >"$work/names-base" >"$work/names-cli"
printf '%-6s %12s %12s %12s %12s\n' round "data before" "data after" "names before" "names after"
for ((round = 1; round <= rounds; round++)); do
    # Who goes first, and which way the pattern goes, alternate.
    if ((round % 2)); then
        b=$(data "$base" QVMARK_ALPHA QVMARK_OMEGA) c=$(data "$cli" QVMARK_OMEGA QVMARK_ALPHA)
        nb=$(names "$base") nc=$(names "$cli")
    else
        c=$(data "$cli" QVMARK_ALPHA QVMARK_OMEGA) b=$(data "$base" QVMARK_OMEGA QVMARK_ALPHA)
        nc=$(names "$cli") nb=$(names "$base")
    fi
    echo "$b" >>"$work/data-base"
    echo "$c" >>"$work/data-cli"
    echo "$nb" >>"$work/names-base"
    echo "$nc" >>"$work/names-cli"
    printf '%-6s %12s %12s %12s %12s\n' "$round" "$b ms" "$c ms" "$nb ms" "$nc ms"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
for mode in data names; do
    before=$(median <"$work/$mode-base") after=$(median <"$work/$mode-cli")
    printf '%-6s median before %8s ms, after %8s ms, after / before %s\n' "$mode" "$before" "$after" \
        "$(awk "BEGIN { printf \"%.3f\", $after / $before }")"
done
