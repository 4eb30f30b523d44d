#!/usr/bin/env bash
# Runs the trial runner as a user would: exit statuses, what goes to stdout and stderr, the CSV
# header, counts that do not depend on the thread count, the progress line only on a terminal,
# and Ctrl-C or SIGTERM giving the counts so far, marked partial, with exit status 130.
# Usage: runner_run_test.sh BINARY VERSION
set -uo pipefail
binary=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  failures=$((failures + 1))
  echo "FAIL $*"
  echo "  stdout: $(head -c 600 "$work/out")"
  echo "  stderr: $(head -c 600 "$work/err")"
}

# run ARGS...: the runner's streams into $work/out and $work/err, its status into $status.
run() {
  timeout 120 "$binary" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

run --version
[ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "kestrum-mirolex-trials $version" ] &&
  [ ! -s "$work/err" ] || fail "--version"

run --help
[ "$status" -eq 0 ] && grep -q -- '--sweep-log FROM:TO:COUNT' "$work/out" && [ ! -s "$work/err" ] ||
  fail "--help"

# A wrong argument: status 2, nothing on stdout, one line on stderr that names the option.
for args in "--n 300 --t 1 --mode 1 --frames 1|--n 300" \
  "--n 15 --t 2 --mode 4 --p 2 --frames 1|--p 2" \
  "--n 15 --t 2 --mode 1 --p 0.01 --frames 1|--p 0.01" \
  "--n 15 --t 2 --mode 1 --frames 1 --format xml|--format xml"; do
  IFS='|' read -r line named <<<"$args"
  # shellcheck disable=SC2086
  run $line
  [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -q -- "$named" "$work/err" || fail "wrong argument: $line"
done

# CSV: the header begins with the fixed columns; the counts are the same for 1 and 3 threads and
# nothing goes to stderr when it is not a terminal.
fixed="n,t,mode,w,p,seed,frames,distorted,clean_right,corrected_right,uncorrectable,corrected_wrong,clean_wrong,no_locator,bad_root_count,roots_outside,verify_failed,avg_distorted"
sweep=(--n 15 --t 2 --mode 4 --sweep 0.01,0.05 --frames 150k --seed 77 --format csv)
run "${sweep[@]}" --threads 1
cp "$work/out" "$work/one"
[ "$status" -eq 0 ] && [ "$(head -1 "$work/one" | cut -d, -f1-18)" = "$fixed" ] &&
  [ "$(wc -l <"$work/one")" -eq 3 ] && [ ! -s "$work/err" ] || fail "CSV sweep"
run "${sweep[@]}" --threads 3
# Up to the shares: the counts and the figures made of them, without the times.
[ "$status" -eq 0 ] && diff <(cut -d, -f1-29 "$work/one") <(cut -d, -f1-29 "$work/out") >/dev/null ||
  fail "1 and 3 threads differ"

# On a terminal (script gives the runner one), a progress line goes to stderr.
script -qec "$binary --n 255 --t 16 --mode 1 --w 16 --frames 300k --threads 2 --format csv" \
  /dev/null >"$work/out" 2>"$work/err"
grep -q 'frames/s' "$work/out" && grep -q '300000' "$work/out" || fail "progress on a terminal"

# A stop signal: counts of whole frames so far, marked partial, status 130.
for signal in INT TERM; do
  timeout 120 "$binary" --n 255 --t 16 --mode 4 --p 0.01 --frames 1G --threads 2 --format csv \
    >"$work/out" 2>"$work/err" &
  pid=$!
  sleep 2
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  row=$(tail -1 "$work/out")
  frames=$(cut -d, -f7 <<<"$row")
  [ "$status" -eq 130 ] && [ "$(cut -d, -f29 <<<"$row")" = true ] && [ "$frames" -gt 0 ] &&
    [ "$frames" -lt 1000000000 ] || fail "SIG$signal"
done

((failures == 0)) && echo "all runner checks passed"
exit $((failures > 0))
