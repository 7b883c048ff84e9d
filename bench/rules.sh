#!/usr/bin/env bash
# What several rules in one file-data run cost: the 20,000-file tree of
# bench/peers.sh (100 folders, ~300 MB, 1% of the files holding the
# pattern) rewritten in place with one rule against three chained rules, in
# alternating rounds so that both see the same machine load. The first rule
# turns QVMARK_ALPHA into QVMARK_OMEGA and back from one run to the next
# (the tree is the same after every pair of runs); the two further rules,
# run after it over every file, look for words the tree does not hold, as
# most rules do in most files.
# Prints every time, the medians and their ratio (three / one).
#
#   bench/rules.sh                            (QUARVEL_CLI: build/dev/cli/quarvel-cli)
#   ROUNDS=11 BENCH_DIR=/var/tmp/x bench/rules.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${QUARVEL_CLI:-$root/build/dev/cli/quarvel-cli}"
work="${BENCH_DIR:-/var/tmp/quarvel-bench-rules}"
rounds="${ROUNDS:-11}"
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

timed() { # milliseconds one run takes, to a tenth
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk "BEGIN { printf \"%.1f\", ($end - $start) / 1e6 }"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
one() { # FROM TO
    timed "$cli" --data --match-case --recurse --in-place --no-journal --replace \
        --pattern "$1" --rep "$2" "$tree"
}
three() { # FROM TO
    timed "$cli" --data --match-case --recurse --in-place --no-journal --replace \
        --pattern "$1" --rep "$2" --pattern qvnomatch_beta --rep x --pattern qvnomatch_gamma --rep y \
        "$tree"
}

uname -srm
nproc
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$work/one" >"$work/three"
printf '%-6s %12s %12s\n' round "one rule" "three rules"
for ((round = 1; round <= rounds; round++)); do
    # Who goes first, and which way the pattern goes, alternate.
    if ((round % 2)); then
        a=$(one QVMARK_ALPHA QVMARK_OMEGA) b=$(three QVMARK_OMEGA QVMARK_ALPHA)
    else
        b=$(three QVMARK_ALPHA QVMARK_OMEGA) a=$(one QVMARK_OMEGA QVMARK_ALPHA)
    fi
    echo "$a" >>"$work/one"
    echo "$b" >>"$work/three"
    printf '%-6s %12s %12s\n' "$round" "$a ms" "$b ms"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
one=$(median <"$work/one") three=$(median <"$work/three")
echo "median one rule $one ms, three rules $three ms, three / one $(awk "BEGIN { printf \"%.3f\", $three / $one }")"
