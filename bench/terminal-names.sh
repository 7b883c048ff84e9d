#!/usr/bin/env bash
# Names on a terminal against names piped: a whole quarvel-cli dry run in
# file-name mode that lower-cases every name (one log line per file) over
# FILES files in 20 folders, one name in ten holding control characters
# (ESC, BEL, a line feed):
#   - standard output a terminal (a pseudo-terminal from script(1), its
#     output thrown away): each line written at once, its text escaped;
#   - standard output a pipe (to cat, into /dev/null): lines in blocks,
#     bytes exact.
# BASE_CLI, when given, is timed on the terminal as well: another build
# (say, one that printed names raw) to tell the escaping's cost from the
# terminal's.
#   bench/terminal-names.sh [QUARVEL_CLI [BASE_CLI]]   (default: build/release/cli/quarvel-cli)
#   FILES=20000 ROUNDS=15 BENCH_DIR=/var/tmp   Needs: script (util-linux), perf.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$root/build/release/cli/quarvel-cli}"
base="${2:-}"
files="${FILES:-20000}"
rounds="${ROUNDS:-15}"
tree="${BENCH_DIR:-/var/tmp}/quarvel-terminal-bench"
# A dry run writes no journal; the state folder is a scratch one all the same.
XDG_STATE_HOME="$(mktemp -d)"
export XDG_STATE_HOME
trap 'rm -rf "$tree" "$XDG_STATE_HOME"' EXIT

rm -rf "$tree"
mkdir -p "$tree"
for n in $(seq 1 "$files"); do
    d="$tree/Folder$((n % 20))"
    [ -d "$d" ] || mkdir "$d"
    if [ $((n % 10)) -eq 0 ]; then
        : >"$d/Title"$'\e]0;x\a'"Name$n"$'\n'"Line.TXT"
    else
        : >"$d/Photo_Name_$n.JPEG"
    fi
done

args=(--dry-run --names --lower-file --lower-ext --in-place --recurse "$tree")
stat="$XDG_STATE_HOME/stat"
ms() { echo "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000))) ms"; }
# The best of `rounds` runs of quarvel-cli "$@" put on standard output by
# $how: the wall time of the whole (the terminal or pipe's other side
# included), and the processor time of quarvel-cli alone (all its threads,
# user and system), which the machine's other load disturbs less.
measure() {
    local how=$1 wall=999999999 cpu=999999999 t0 t1 c
    shift
    for _ in $(seq 1 "$rounds"); do
        t0=$(date +%s%N)
        "$how" perf stat -x, -e task-clock -o "$stat" "$@" >/dev/null
        t1=$(date +%s%N)
        c=$(awk -F, '/task-clock/ { printf "%d", $1 * 1000 }' "$stat")
        wall=$(((t1 - t0) / 1000 < wall ? (t1 - t0) / 1000 : wall))
        cpu=$((c < cpu ? c : cpu))
    done
    echo "wall $(ms "$wall")   cpu $(ms "$cpu")"
}
on_terminal() { script -q -e -c "$(printf '%q ' "$@")" /dev/null; }
piped() { "$@" | cat; }

echo "$files files, $(piped "$cli" "${args[@]}" | wc -l) lines of log (line feeds in names count)"
echo "piped:              $(measure piped "$cli" "${args[@]}")"
echo "on a terminal:      $(measure on_terminal "$cli" "${args[@]}")"
[ -z "$base" ] || echo "base on a terminal: $(measure on_terminal "$base" "${args[@]}")"
