#!/usr/bin/env bash
# What visiting a folder in natural order costs: one folder of 50,000 files,
# quarvel-cli in natural order (the default) against --sort none, in
# alternating rounds so that both see the same machine load, two runs:
#   keep    lower-casing names that are lower-case already: every name
#           looked at and kept (none leads to a rename, so none is sorted);
#   rename  every name upper-cased, then lower-cased again by the next
#           round's run (a bulk rename of the whole folder).
# Prints every time, the medians and their ratio (natural / none).
#
#   bench/sort-order.sh                       (QUARVEL_CLI: build/dev/cli/quarvel-cli)
#   ROUNDS=21 FILES=50000 BENCH_DIR=/var/tmp/x bench/sort-order.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${QUARVEL_CLI:-$root/build/dev/cli/quarvel-cli}"
work="${BENCH_DIR:-/var/tmp/quarvel-bench-sort}"
rounds="${ROUNDS:-21}"
files="${FILES:-50000}"
folder="$work/folder"

if [ ! -f "$work/folder.ok" ] || [ "$(cat "$work/folder.ok")" != "$files" ]; then
    echo "== making $files files in $folder (once)" >&2
    rm -rf "$folder"
    mkdir -p "$folder"
    # Names with digit runs of every length, in no order: img_7.jpg,
    # scan 0042 page 12.tif, report-20240131-3.txt ...
    perl -e '
        use strict; my ($dir, $n) = @ARGV; srand(50000);
        my @stem = ("img_", "scan ", "report-", "track", "page", "x");
        for my $i (1 .. $n) {
            my $name = $stem[rand @stem] . int(rand 100000) . "_" . $i . (".jpg", ".txt", ".tif")[rand 3];
            open(my $out, ">", "$dir/$name") or die "$name: $!";
            close $out;
        }' "$folder" "$files"
    echo "$files" >"$work/folder.ok"
fi

timed() { # milliseconds one run takes, to a tenth
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk "BEGIN { printf \"%.1f\", ($end - $start) / 1e6 }"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
run() { timed "$cli" --names --lower-file --lower-ext --in-place --no-journal "$@" "$folder"; }
case_run() { # STYLE [OPTIONS...]
    local style="$1"
    shift
    timed "$cli" --names --name-case "$style" --ext-case "$style" --in-place --no-journal "$@" "$folder"
}

uname -srm
nproc
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
run >/dev/null # warm the cache
: >"$work/natural" >"$work/none" >"$work/rename-natural" >"$work/rename-none"
printf '%-6s %12s %12s %16s %16s\n' round "keep natural" "keep none" "rename natural" "rename none"
for ((round = 1; round <= rounds; round++)); do
    if ((round % 2)); then
        a=$(run) b=$(run --sort none)
        c=$(case_run upper) d=$(case_run lower --sort none)
    else
        b=$(run --sort none) a=$(run)
        d=$(case_run upper --sort none) c=$(case_run lower)
    fi
    echo "$a" >>"$work/natural"
    echo "$b" >>"$work/none"
    echo "$c" >>"$work/rename-natural"
    echo "$d" >>"$work/rename-none"
    printf '%-6s %12s %12s %16s %16s\n' "$round" "$a ms" "$b ms" "$c ms" "$d ms"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in keep rename; do
    prefix=""
    [ "$run" = rename ] && prefix="rename-"
    natural=$(median <"$work/${prefix}natural") none=$(median <"$work/${prefix}none")
    echo "$run: median natural $natural ms, none $none ms, natural / none $(awk "BEGIN { printf \"%.3f\", $natural / $none }")"
done
