#!/usr/bin/env bash
# Runs the trial runner as a user would: exit statuses, what goes to stdout and stderr, the CSV
# header, counts that do not depend on the thread count, the progress line only on a terminal,
# and Ctrl-C or SIGTERM giving the counts so far, marked partial, with exit status 130.
# Usage: runner_run_test.sh BINARY VERSION
set -uo pipefail
binary=$1
version=$2
run_seconds=120
source "$(dirname "${BASH_SOURCE[0]}")/../tests/program_run_support.sh"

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

# On a terminal (script gives the runner one), a progress line goes to stderr: a run long enough
# for the first redraw, a tenth of a second in, even on a fast machine.
script -qec "$binary --n 255 --t 16 --mode 1 --w 16 --frames 3M --threads 2 --format csv" \
  /dev/null >"$work/out" 2>"$work/err"
grep -q 'frames/s' "$work/out" && grep -q '3000000' "$work/out" || fail "progress on a terminal"

# The cell of COLUMN (by name) in data row ROW (1 = the first after the header) of a CSV file.
cell() {
  awk -F, -v row="$2" -v name="$3" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) c = i }
    NR == row + 1 { print (c ? $c : "missing") }' "$1"
}

# Every column but the ones that depend on the machine: threads, processes and the times.
without_times() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) skip[i] = ($i == "threads" || $i == "processes" ||
    $i ~ /seconds?$/) }
    { line = ""; for (i = 1; i <= NF; i++) if (!skip[i]) line = line $i ","; print line }' "$1"
}

# Wrong arguments of the new modes: status 2, nothing on stdout, one line on stderr.
for args in "--n 15 --t 2 --mode 5 --f 16 --frames 1|--f 16" \
  "--n 15 --t 2 --mode 4 --p 0.1 --f 1 --frames 1|--f 1" \
  "--n 15 --t 2 --mode 6 --p 0.1 --pe 1.5 --frames 1|--pe 1.5" \
  "--n 15 --t 2 --mode 7 --ge-b 0 --ge-g 0 --ge-eg 0 --ge-eb 1 --frames 1|--ge-g 0" \
  "--n 15 --t 2 --mode 7 --ge-b 0.1 --ge-g 0.1 --ge-eg 0 --ge-eb 1 --interleave 300 --frames 1|--interleave 300" \
  "--n 15 --t 2 --mode 1 --ge-b 0.1 --frames 1|--ge-b 0.1" \
  "--n 15 --t 2 --mode 4 --ebn0 5 --p 0.1 --frames 1|--p 0.1: cannot go with --ebn0 5 " \
  "--n 15 --t 2 --mode 1 --stratified --frames 1|--stratified" \
  "--n 15 --t 2 --mode 8 --p 0.01 --frames 1|--p 0.01" \
  "--n 15 --t 2 --mode 8 --ebn0 3 --soft-decoder chase:99 --frames 1|--soft-decoder chase:99" \
  "--n 15 --t 2 --mode 4 --p 0.01 --soft-decoder gmd --frames 1|--soft-decoder gmd"; do
  IFS='|' read -r line named <<<"$args"
  # shellcheck disable=SC2086
  run $line
  [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -q -- "$named" "$work/err" || fail "wrong argument: $line"
done

# Runs of the erasure modes and of the burst channel behind an interleaver (whose frames of a block
# are judged on the blocks), and a stratified run of each channel with a known distribution: the
# same counts on 1 and 3 threads, every frame counted, and no counter's tail probability below
# the mark of 5 standard errors (2 Q(5)).
burst=(--ge-b 0.02 --ge-g 0.25 --ge-eg 0.002 --ge-eb 0.4)
for args in "--n 15 --t 2 --mode 5 --w 2 --f 1 --frames 300k" \
  "--n 15 --t 2 --mode 6 --p 0.02 --pe 0.05 --frames 300k" \
  "--n 31 --t 3 --mode 7 ${burst[*]} --interleave 4 --frames 300k" \
  "--n 31 --t 3 --mode 7 ${burst[*]} --interleave 1 --frames 300k" \
  "--n 31 --t 3 --mode 4 --sweep-ebn0 4:6:2 --stratified --frames 200k" \
  "--n 31 --t 3 --mode 7 ${burst[*]} --interleave 8 --stratified --frames 200k"; do
  # shellcheck disable=SC2086
  run $args --seed 99 --format csv --threads 1
  cp "$work/out" "$work/one"
  # shellcheck disable=SC2086
  run $args --seed 99 --format csv --threads 3
  [ "$status" -eq 0 ] && diff <(without_times "$work/one") <(without_times "$work/out") >/dev/null ||
    fail "1 and 3 threads differ: $args"
  frames=$(sed -E 's/.*--frames ([0-9]+)k.*/\1000/' <<<"$args")
  rows=$(($(wc -l <"$work/out") - 1))
  for row in $(seq 1 "$rows"); do
    [ "$(cell "$work/out" "$row" frames)" = "$frames" ] || fail "frames of row $row: $args"
    for counter in distorted clean_right corrected_right uncorrectable corrected_wrong clean_wrong; do
      tail=$(cell "$work/out" "$row" "${counter}_tail_probability")
      awk -v t="$tail" 'BEGIN { exit !(t == "null" || t + 0 >= 5.73303143758387823e-7) }' ||
        fail "$counter marked ($tail) in row $row: $args"
    done
  done
done

# The stratified rows against the exact model: within 5 standard errors where the estimate has
# one, at or below the upper bound where no frame showed the outcome, and equal where every
# stratum showed it in all of its frames or in none.
for row in 1 2; do
  for counter in distorted clean_right corrected_right uncorrectable corrected_wrong clean_wrong; do
    share=$(cell "$work/out" "$row" "${counter}_share")
    se=$(cell "$work/out" "$row" "${counter}_share_se")
    upper=$(cell "$work/out" "$row" "${counter}_share_upper")
    expected=$(cell "$work/out" "$row" "${counter}_expected_share")
    awk -v s="$share" -v se="$se" -v u="$upper" -v e="$expected" 'BEGIN {
      if (s == "null") exit !(e + 0 <= u + 0)
      d = s - e; if (d < 0) d = -d
      exit !(se > 0 ? d <= 5 * se : d <= 1e-9 * e) }' ||
      fail "stratified $counter: $share +- $se (upper $upper) against $expected"
  done
done
[ "$(cell "$work/out" 1 stratified)" = true ] && [ "$(cell "$work/out" 1 interleave)" = 8 ] &&
  [ "$(cell "$work/out" 1 ge_eb)" = 0.4 ] || fail "the stratified burst row's parameters"

# Eb/N0: one row per value, its dB in the last columns and its p from the code rate (RS(255,223)
# at 6 dB: 0.0041606836631422055666 by mpmath); empty where p was given.
run --n 255 --t 16 --mode 4 --sweep-ebn0 6:7:0.5 --frames 1k --seed 1 --format csv
[ "$status" -eq 0 ] && [ "$(wc -l <"$work/out")" -eq 4 ] &&
  [ "$(cell "$work/out" 1 ebn0)" = 6 ] && [ "$(cell "$work/out" 3 ebn0)" = 7 ] &&
  [[ "$(cell "$work/out" 1 p)" == 0.00416068366314220* ]] || fail "Eb/N0 sweep"
run --n 255 --t 16 --mode 4 --p 0.001 --frames 1k --seed 1 --format csv
[ "$(cell "$work/out" 1 ebn0)" = "" ] || fail "ebn0 empty when p is given"

# Mode 8, the soft channel: one row per Eb/N0 and decoder, the decoders of a value side by side,
# each row ending with the decoder and its decodings per frame; the same counts on 1 and 3 threads;
# the hard decoder's row the same whether it runs alone or beside another decoder, since both see
# the same noise; at most one decoding per frame for the hard decoder, more for Chase.
soft=(--n 15 --t 2 --mode 8 --sweep-ebn0 3:4:1 --frames 20k --seed 5 --format csv)
run "${soft[@]}" --soft-decoder hard,chase:4 --threads 1
cp "$work/out" "$work/soft-one"
[ "$status" -eq 0 ] && [ "$(wc -l <"$work/soft-one")" -eq 5 ] &&
  [[ "$(head -1 "$work/soft-one")" == *,unreached_weight,soft_decoder,decodings_per_frame ]] &&
  [ "$(cell "$work/soft-one" 1 soft_decoder)" = hard ] &&
  [ "$(cell "$work/soft-one" 2 soft_decoder)" = chase:4 ] &&
  [ "$(cell "$work/soft-one" 3 ebn0)" = 4 ] && [ "$(cell "$work/soft-one" 3 soft_decoder)" = hard ] &&
  awk -v h="$(cell "$work/soft-one" 1 decodings_per_frame)" \
    -v c="$(cell "$work/soft-one" 2 decodings_per_frame)" 'BEGIN { exit !(h > 0 && h <= 1 && c > 1) }' ||
  fail "mode 8 rows"
run "${soft[@]}" --soft-decoder hard,chase:4 --threads 3
[ "$status" -eq 0 ] && diff <(without_times "$work/soft-one") <(without_times "$work/out") >/dev/null ||
  fail "mode 8: 1 and 3 threads differ"
run "${soft[@]}" --soft-decoder hard --threads 2
[ "$status" -eq 0 ] && [ "$(sed -n 2p "$work/out" | cut -d, -f1-29)" = "$(sed -n 2p "$work/soft-one" | cut -d, -f1-29)" ] &&
  [ "$(sed -n 3p "$work/out" | cut -d, -f1-29)" = "$(sed -n 4p "$work/soft-one" | cut -d, -f1-29)" ] ||
  fail "mode 8: the hard decoder alone and beside Chase differ"
# Stratified far into the tail: every frame counted over the strata, the shares' errors given.
run --n 15 --t 2 --mode 8 --ebn0 9 --soft-decoder hard,gmd --stratified --frames 20k --seed 5 \
  --format csv
[ "$status" -eq 0 ] && [ "$(cell "$work/out" 2 frames)" = 20000 ] &&
  [ "$(cell "$work/out" 2 stratified)" = true ] && [ "$(cell "$work/out" 2 soft_decoder)" = gmd ] &&
  [ "$(cell "$work/out" 1 uncorrectable_share_se)" != "" ] || fail "mode 8 stratified"
# The rows of the other modes do not have mode 8's columns.
run --n 15 --t 2 --mode 1 --w 1 --frames 1k --seed 1 --format csv
[[ "$(head -1 "$work/out")" == *,unreached_weight ]] || fail "mode 1 rows end as before"

# running PID: the process is there and has not ended (a zombie waits for `wait` only).
running() {
  local state
  state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

# wait_for_cpu PID SECONDS: waits until the process and its children (the program under
# `timeout`) have spent SECONDS of processor time by the kernel's count, or have ended.
wait_for_cpu() {
  while running "$1"; do
    ps -o times= -p "$1" --ppid "$1" | awk -v want="$2" '{ s += $1 } END { exit !(s >= want) }' &&
      return
    sleep 0.1
  done
}

# stop_at_checkpoint PID CHECKPOINT ROWS SIGNAL: sends SIGNAL to the run PID once its checkpoint
# holds ROWS finished rows and whole chunks of the next; false when the run ended first. The run is
# frozen (SIGSTOP) while the file is read, so the signal finds the run as the file shows it. Its
# clock goes on while frozen: held for over a checkpoint period once the rows are there, it
# writes a checkpoint of its whole chunks as soon as it thaws, so the run need not last a period
# beyond them.
stop_at_checkpoint() {
  local pid=$1 checkpoint=$2 rows=$3 signal=$4
  while running "$pid"; do
    kill -STOP "$pid"
    if grep -q "^rows $rows\$" "$checkpoint" 2>/dev/null; then
      if grep -q '^chunks [1-9]' "$checkpoint"; then
        kill -s "$signal" "$pid"
        kill -CONT "$pid"
        return 0
      fi
      sleep 1.1
    fi
    kill -CONT "$pid"
    sleep 0.1
  done
  return 1
}

# A stop signal: counts of whole frames so far, marked partial, status 130. The signal comes once
# the run has spent a second of processor time, whatever the load of the machine.
for signal in INT TERM; do
  timeout 600 "$binary" --n 255 --t 16 --mode 4 --p 0.01 --frames 1G --threads 2 --format csv \
    >"$work/out" 2>"$work/err" &
  pid=$!
  wait_for_cpu "$pid" 1
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  row=$(tail -1 "$work/out")
  frames=$(cut -d, -f7 <<<"$row")
  [ "$status" -eq 130 ] && [ "$(cut -d, -f29 <<<"$row")" = true ] && [ "$frames" -gt 0 ] &&
    [ "$frames" -lt 1000000000 ] || fail "SIG$signal"
done

# A checkpoint: a run killed in its second row (SIGKILL leaves nothing but the last checkpoint) and
# resumed on another number of threads ends with the counts of a run never stopped; so does one
# stopped by Ctrl-C in its first row, which prints its partial counts and leaves the checkpoint
# too. The rows are long enough that a fast machine is still under way when the checkpoint is read.
long=(--n 31 --t 3 --mode 4 --sweep 0.01,0.02 --frames 3M --seed 31 --format csv)
run "${long[@]}" --threads 2
cut -d, -f1-29 "$work/out" >"$work/whole"
[ "$status" -eq 0 ] && [ "$(wc -l <"$work/whole")" -eq 3 ] || fail "checkpoint: the whole run"
for stop in "KILL 1" "INT 0"; do
  read -r signal rows <<<"$stop"
  rm -f "$work/ck"
  # Not under timeout, which would take the SIGKILL and leave the run going on.
  "$binary" "${long[@]}" --threads 2 --checkpoint "$work/ck" --checkpoint-every 1 \
    >"$work/out" 2>"$work/err" &
  pid=$!
  stop_at_checkpoint "$pid" "$work/ck" "$rows" "$signal" ||
    fail "SIG$signal: the run ended before its checkpoint held $rows rows and whole chunks"
  wait "$pid"
  status=$?
  [ -s "$work/ck" ] && grep -q '^finished 0$' "$work/ck" || fail "SIG$signal: no checkpoint left"
  if [ "$signal" = INT ]; then
    [ "$status" -eq 130 ] && [ "$(tail -1 "$work/out" | cut -d, -f29)" = true ] ||
      fail "SIGINT with a checkpoint: partial counts"
  fi
  cp "$work/ck" "$work/stopped-$signal"
  run "${long[@]}" --threads 3 --resume "$work/ck"
  [ "$status" -eq 0 ] && diff "$work/whole" <(cut -d, -f1-29 "$work/out") >/dev/null ||
    fail "resumed after SIG$signal: counts differ from the whole run"
done
grep -q '^finished 1$' "$work/ck" || fail "a finished run's checkpoint says so"
# Mode 8 keeps its checkpoint too: a run killed in its second row (the decoders' rows count as
# rows) resumes to the counts of a run never stopped.
soft_long=(--n 15 --t 2 --mode 8 --ebn0 3 --soft-decoder hard,chase:4 --frames 600k --seed 8
  --format csv)
run "${soft_long[@]}" --threads 2
cut -d, -f1-29 "$work/out" >"$work/soft-whole"
[ "$status" -eq 0 ] && [ "$(wc -l <"$work/soft-whole")" -eq 3 ] || fail "mode 8 checkpoint: whole run"
rm -f "$work/soft-ck"
"$binary" "${soft_long[@]}" --threads 2 --checkpoint "$work/soft-ck" --checkpoint-every 1 \
  >"$work/out" 2>"$work/err" &
pid=$!
stop_at_checkpoint "$pid" "$work/soft-ck" 1 KILL ||
  fail "mode 8: the run ended before its checkpoint held 1 row and whole chunks"
wait "$pid"
grep -q '^parameters .* soft=hard,chase:4$' "$work/soft-ck" || fail "mode 8 checkpoint names its decoders"
run --resume "$work/soft-ck" --format csv --threads 3
[ "$status" -eq 0 ] && diff "$work/soft-whole" <(cut -d, -f1-29 "$work/out") >/dev/null ||
  fail "mode 8 resumed: counts differ from the whole run"

# The checkpoint holds every option that decides the counts: --resume alone (with the format)
# continues the run killed in its second row to the same counts.
cp "$work/stopped-KILL" "$work/alone"
run --resume "$work/alone" --format csv
[ "$status" -eq 0 ] && diff "$work/whole" <(cut -d, -f1-29 "$work/out") >/dev/null ||
  fail "resumed with --resume alone: counts differ from the whole run"

# Refusals, each one line with status 2: a finished run, other parameters, another seed, a file cut
# short or altered, no file, a file that cannot be written, and options that do not go together.
# The altered file has the last digit of its first count (the frames of the chunks) changed.
cp "$work/ck" "$work/finished"
cp "$work/stopped-INT" "$work/ck"
head -c 100 "$work/ck" >"$work/cut"
awk '$1 == "counts" { n = length($2); $2 = substr($2, 1, n - 1) ((substr($2, n) + 1) % 10) }
  { print }' "$work/ck" >"$work/altered"
cmp -s "$work/ck" "$work/altered" && fail "the altered checkpoint is not altered"
for args in "--resume $work/finished|finished run" \
  "--resume $work/ck --seed 32|--seed 31" \
  "--resume $work/cut|checksum" \
  "--resume $work/altered|checksum" \
  "--resume $work/none|cannot be read" \
  "--checkpoint $work/no/such/dir/ck|cannot be written" \
  "--checkpoint-every 5|needs --checkpoint"; do
  IFS='|' read -r extra named <<<"$args"
  # shellcheck disable=SC2086
  run "${long[@]}" $extra
  [ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -q -- "$named" "$work/err" || fail "checkpoint refusal: $extra"
done
run --n 31 --t 3 --mode 4 --sweep 0.01,0.03 --frames 3M --seed 31 --format csv --resume "$work/ck"
[ "$status" -eq 2 ] && grep -q "other parameters" "$work/err" || fail "resumed with another p"
run --resume "$work/ck" --frames 2M
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "other parameters" "$work/err" ||
  fail "resumed with the file's options but the frames"
run --n 31 --t 3 --mode 4 --p 0.01 --stratified --frames 1k --checkpoint "$work/ck2"
[ "$status" -eq 2 ] && grep -q -- "--stratified" "$work/err" || fail "stratified with a checkpoint"

((failures == 0)) && echo "all runner checks passed"
exit $((failures > 0))
