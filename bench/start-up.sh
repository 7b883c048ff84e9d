#!/usr/bin/env bash
# What a call from a script costs: quarvel-cli's start and a one-file run,
# side by side with sed and sd, in alternating runs (A B A B ...), each run
# timed alone from its spawn to its end (a small C driver, no shell in
# between), its output thrown away. Prints the medians and the median of the
# pair-by-pair ratios A/B for:
#   version    quarvel-cli --version        against sed --version  (goal <= 1.5)
#   no-match   one 20 KB file, no match, journal on (as by default)
#              quarvel-cli over its folder  against sd zzz y FILE  (goal <= 1.0)
#   one-match  the same file with one match, put back before every run
#              (not timed), journal on      against sd             (goal <= 1.0)
# A CSV of the raw figures goes to $CSV when set.
#
#   bench/start-up.sh [RUNS]          uses build/bench/cli/quarvel-cli, 200 runs
#   QUARVEL_CLI=path BENCH_DIR=/var/tmp/x CSV=out.csv bench/start-up.sh 400
# Needs: cc, sd, sed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${QUARVEL_CLI:-$root/build/bench/cli/quarvel-cli}"
runs="${1:-200}"
[ -x "$cli" ] || { echo "no quarvel-cli at $cli (set QUARVEL_CLI)" >&2; exit 2; }
command -v sd >/dev/null || { echo "sd is not installed" >&2; exit 2; }
work=$(mktemp -d "${BENCH_DIR:-/var/tmp}/quarvel-start-up.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/state" "$work/q" "$work/s"
export HOME="$work/state" XDG_STATE_HOME="$work/state"

cat >"$work/pairs.c" <<'C'
/* pairs RUNS SRC_A DST_A SRC_B DST_B A... -- B...: runs A and B in turn
 * RUNS times each; before each run (not timed) copies SRC over DST unless
 * SRC is "-". Prints one line a pair: the two wall times in seconds. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
extern char **environ;
static void restore(const char *src, const char *dst)
{
    if (!strcmp(src, "-")) return;
    static char buf[1 << 20];
    int in = open(src, O_RDONLY), out = open(dst, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ssize_t n;
    if (in < 0 || out < 0) { perror(src); exit(1); }
    while ((n = read(in, buf, sizeof buf)) > 0)
        if (write(out, buf, (size_t)n) != n) { perror(dst); exit(1); }
    close(in); close(out);
}
static double run(char **argv)
{
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    struct timespec a, b;
    pid_t pid;
    int status;
    clock_gettime(CLOCK_MONOTONIC, &a);
    if (posix_spawnp(&pid, argv[0], &fa, NULL, argv, environ) != 0) { perror(argv[0]); exit(1); }
    waitpid(pid, &status, 0);
    clock_gettime(CLOCK_MONOTONIC, &b);
    posix_spawn_file_actions_destroy(&fa);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) { fprintf(stderr, "%s failed\n", argv[0]); exit(1); }
    return (double)(b.tv_sec - a.tv_sec) + (double)(b.tv_nsec - a.tv_nsec) / 1e9;
}
int main(int argc, char **argv)
{
    if (argc < 8) return 2;
    int runs = atoi(argv[1]);
    char **a = argv + 6, **b = a;
    while (*b && strcmp(*b, "--")) ++b;
    if (!*b) return 2;
    *b++ = NULL;
    for (int i = 0; i < runs; ++i) {
        restore(argv[2], argv[3]); double ta = run(a);
        restore(argv[4], argv[5]); double tb = run(b);
        printf("%.6f %.6f\n", ta, tb);
    }
    return 0;
}
C
cc -O2 -o "$work/pairs" "$work/pairs.c"

# 20 KB of text lines; the one-match copy has "zzz" once in its middle.
perl -e 'srand(7); my @w = qw(alpha beta gamma delta epsilon zeta eta theta);
    my $t = ""; $t .= join(" ", map { $w[rand @w] } 1 .. 9) . "\n" while length($t) < 20000;
    print $t' >"$work/plain.txt"
perl -pe '$_ = "zzz $_" if $. == 200' "$work/plain.txt" >"$work/match.txt"
cp "$work/plain.txt" "$work/q/doc.txt"
cp "$work/plain.txt" "$work/s/doc.txt"
run_cli=("$cli" --data --pattern zzz --rep y --replace --match-case --in-place "$work/q")

[ -n "${CSV:-}" ] && echo "benchmark,variant,run,value,unit" >"$CSV"
uname -srm; nproc; uptime; sd --version; sed --version | head -1
echo "quarvel-cli: $cli; $runs runs of each, alternating"
measure() { # NAME VARIANT_A VARIANT_B SRC_A DST_A SRC_B DST_B A... -- B...
    local name=$1 va=$2 vb=$3; shift 3
    "$work/pairs" "$runs" "$@" >"$work/$name.txt"
    if [ -n "${CSV:-}" ]; then
        awk -v n="$name" -v a="$va" -v b="$vb" '{ printf "%s,%s,%d,%s,s\n%s,%s,%d,%s,s\n", n, a, NR, $1, n, b, NR, $2 }' \
            "$work/$name.txt" >>"$CSV"
    fi
    awk -v n="$name" -v a="$va" -v b="$vb" '
        function median(x, k,   i, j, t) {
            for (i = 2; i <= k; ++i) { t = x[i]; for (j = i - 1; j >= 1 && x[j] > t; --j) x[j + 1] = x[j]; x[j + 1] = t }
            return (k % 2) ? x[(k + 1) / 2] : (x[k / 2] + x[k / 2 + 1]) / 2 }
        { ta[NR] = $1; tb[NR] = $2; r[NR] = $1 / $2 }
        END { printf "%-9s %s %.2f ms, %s %.2f ms, ratio %.2f (median of %d pairs)\n", n ":", a,
              1000 * median(ta, NR), b, 1000 * median(tb, NR), median(r, NR), NR }' "$work/$name.txt"
}
measure version quarvel-cli sed - - - - "$cli" --version -- sed --version
measure no-match quarvel-cli sd - - - - "${run_cli[@]}" -- sd zzz y "$work/s/doc.txt"
measure one-match quarvel-cli sd "$work/match.txt" "$work/q/doc.txt" "$work/match.txt" "$work/s/doc.txt" \
    "${run_cli[@]}" -- sd zzz y "$work/s/doc.txt"
cmp -s "$work/q/doc.txt" "$work/s/doc.txt" || { echo "quarvel-cli and sd left different files" >&2; exit 1; }
uptime
