#!/usr/bin/env bash
# The journal's cost when runs follow one another, as they do for a user:
# alternating rounds of a rare-word data run (a word in 1% of a 20,000-file
# tree, ~300 MB) and a names run (lower-casing 50,000 names), both
# journaled, so that each run starts by dropping the other's undo data (the
# rare run's kept old contents, the names run's 50,000 journal lines).
# Each round also times, in the other order, the same rare run with
# --no-journal and the rename floor (listings and one rename call a name,
# then one syncfs). Goals: names after a data run at most 1.15x the floor;
# the rare run journaled at most 1.1x --no-journal. Everything on one ext4
# file system (BENCH_DIR), the journal in a state folder there, warm cache;
# each rare run works on a fresh copy of the tree. Each round line carries
# the load average when it ended. A CSV of the raw figures goes to $CSV.
#
#   bench/journal-order.sh [ROUNDS]       uses build/bench/cli/quarvel-cli
#   QUARVEL_CLI=path BENCH_DIR=/var/tmp/x CSV=out.csv bench/journal-order.sh 7
# Needs: cc, perl, GNU time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${QUARVEL_CLI:-$root/build/bench/cli/quarvel-cli}"
disk="${BENCH_DIR:-/var/tmp/quarvel-journal-order}"
rounds="${1:-5}"
[ -x "$cli" ] || { echo "no quarvel-cli at $cli (set QUARVEL_CLI)" >&2; exit 2; }
mkdir -p "$disk/bin"

cc -O2 -o "$disk/bin/floor_rename" "$root/bench/floor_rename.c"

# The same corpora as bench/parallel.sh.
if [ ! -d "$disk/pristine" ]; then
    echo "== generating the tree under $disk (once)" >&2
    mkdir -p "$disk/pristine"
    perl "$root/bench/word-tree.pl" "$disk/pristine"
fi
if [ ! -d "$disk/names" ]; then
    mkdir -p "$disk/names" && : >"$disk/names/.seed"
    perl -e '
        use strict; my ($dir) = @ARGV;
        for my $f (0 .. 49) {
            my $sub = sprintf("%s/g%02d", $dir, $f);
            mkdir $sub or die "$sub: $!";
            link("$dir/.seed", sprintf("%s/REPORT_%05d.TXT", $sub, $_)) or die "$!" for 0 .. 999;
        }' "$disk/names"
fi
restore_names() {
    perl -e 'for my $d (glob "$ARGV[0]/g*") { opendir(my $h, $d) or die;
        for (readdir $h) { next unless /^report/; rename "$d/$_", "$d/" . uc or die } }' "$disk/names"
    sync -f "$disk/names"
}

state="$disk/state"
rm -rf "$state"
mkdir -p "$state"
export HOME="$state" XDG_STATE_HOME="$state"
seconds() { /usr/bin/time -f %e -o "$disk/time" "$@" >/dev/null 2>"$disk/err" || { cat "$disk/err" >&2; exit 1; }; cat "$disk/time"; }
fresh() { rm -rf "$disk/work"; cp -a "$disk/pristine" "$disk/work"; sync -f "$disk/work"; }
rare() { seconds "$cli" --data --pattern QVRARE --rep QVDONE --replace --match-case --in-place --recurse "$@" "$disk/work"; }
names() { seconds "$cli" --names --lower-file --lower-ext --in-place --recurse "$disk/names"; }
floor() { seconds sh -c '"$1" "$2" && sync -f "$2"' - "$disk/bin/floor_rename" "$disk/names"; }
load() { cut -d' ' -f1 /proc/loadavg; }

declare -A times
note() {
    times[$1]="${times[$1]:-} $2"
    [ -n "${CSV:-}" ] && echo "journal-order,$1,$round,$2,s" >>"$CSV"
    printf ' %s %s s |' "$1" "$2"
}
median() { printf '%s\n' $1 | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
journaled() { # a rare run, then names: each drops the other's journal
    fresh; note rare-journal "$(rare)"
    note names-after-data "$(names)"; restore_names
}
plain() {
    note names-floor "$(floor)"; restore_names
    fresh; note rare-nojournal "$(rare --no-journal)"
}

[ -n "${CSV:-}" ] && echo "benchmark,variant,run,value,unit" >"$CSV"
uname -srm; nproc; uptime; echo "quarvel-cli: $cli"
for round in $(seq 1 "$rounds"); do
    printf 'round %s:' "$round"
    if [ $((round % 2)) -eq 1 ]; then journaled; plain; else plain; journaled; fi
    echo " load $(load)"
done
rm -rf "$disk/work"
ratio() { awk -v a="$(median "${times[$1]}")" -v b="$(median "${times[$2]}")" 'BEGIN { printf "%.2f", a / b }'; }
echo "medians of $rounds rounds (seconds):"
for key in "${!times[@]}"; do echo "  $key: $(median "${times[$key]}")"; done | sort
echo "  names after a data run / rename floor: $(ratio names-after-data names-floor) (goal <= 1.15)"
echo "  rare journaled / --no-journal: $(ratio rare-journal rare-nojournal) (goal <= 1.1)"
uptime
