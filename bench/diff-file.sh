#!/usr/bin/env bash
# --diff over the 1 GiB file of bench/stream-file.sh, whole programs with a
# warm cache: a dry run replacing a four-word phrase (about 10,000 matches)
# with and without --diff, rounds alternating. Prints every time, the
# medians, the ratio, each one's peak memory (GNU time, %M) and the diff's
# size and hunk count.
#
#   bench/diff-file.sh CLI [ROUNDS]
set -euo pipefail
cli="$1"
rounds="${2:-5}"
work="${QUARVEL_BENCH_DIR:-/var/tmp}/quarvel-stream"
pattern="${PATTERN:-lorem ipsum dolor sit}"
mkdir -p "$work/big"

big="$work/big/big.txt"
if [ ! -f "$big" ]; then
    # The same file as bench/stream-file.sh makes.
    perl -e '
        use strict; srand(11);
        my @w = qw(alpha beta gamma delta lorem ipsum dolor sit amet morph data);
        my $text = "";
        while (length($text) < (8 << 20)) {
            $text .= join(" ", map { $w[rand @w] } 1 .. 5 + int(rand 10)) . "\n";
        }
        $text = substr($text, 0, 8 << 20);
        open(my $out, ">", $ARGV[0]) or die;
        for my $i (1 .. 128) {
            my $piece = $text;
            substr($piece, 4 << 20, 12) = " QVRARE_ONE " if $i == 64;
            print $out $piece;
        }' "$big"
fi
cat "$big" >/dev/null

args=(--data --match-case --pattern "$pattern" --rep "LOREM IPSUM" --in-place --dry-run)
timed() { # prints elapsed seconds and peak KiB
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>/dev/null
    cat "$work/time"
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

plain="" diffed="" plain_peak="" diff_peak=""
for round in $(seq "$rounds"); do
    read -r p pk < <(timed "$cli" "${args[@]}" "$work/big")
    read -r d dk < <(timed "$cli" "${args[@]}" --diff "$work/big")
    plain="$plain $p" diffed="$diffed $d" plain_peak="$plain_peak $pk" diff_peak="$diff_peak $dk"
    echo "round $round: dry run $p s ($pk KiB), with --diff $d s ($dk KiB)"
    echo "diff-file,dry-run,$round,$p,s" >>"$work/csv"
    echo "diff-file,dry-run --diff,$round,$d,s" >>"$work/csv"
    echo "diff-file,dry-run peak,$round,$pk,KiB" >>"$work/csv"
    echo "diff-file,dry-run --diff peak,$round,$dk,KiB" >>"$work/csv"
done
mp=$(median $plain) md=$(median $diffed)
echo "1 GiB, medians of $rounds: dry run $mp s, with --diff $md s ($(awk "BEGIN{printf \"%.2f\", $md / $mp}")x)"
echo "peak memory, medians: dry run $(median $plain_peak) KiB, with --diff $(median $diff_peak) KiB"
echo "diff: $(wc -c <"$work/out") bytes, $(grep -c '^@@' "$work/out") hunks, $(grep -c '^-' "$work/out") old lines"
