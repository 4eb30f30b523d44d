#!/usr/bin/env bash
# Runs the codec program as a user would: a pipe from encode to decode, files given with --in and
# --out, raw frames, and the exit statuses of a failed frame, a bad frame and a wrong line.
# Usage: codec_cli_run_test.sh BINARY VERSION
set -uo pipefail
binary=$1
version=$2
run_seconds=60
source "$(dirname "${BASH_SOURCE[0]}")/program_run_support.sh"

run --version
[ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "kestrum-mirolex-codec $version" ] || fail "--version"
run --help
[ "$status" -eq 0 ] && grep -q -- '--dual-basis' "$work/out" && grep -q 'Exit status' "$work/out" ||
  fail "--help"

# A wrong line: status 2, nothing on stdout, one line on stderr naming the option.
run encode --n 15 --k 11 --poly 0x11B </dev/null
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
  grep -q '0x11B is not primitive' "$work/err" || fail "a polynomial that is not primitive"
run decode --profile nosuch </dev/null
[ "$status" -eq 2 ] && grep -q -- '--profile nosuch: unknown profile' "$work/err" || fail "unknown profile"

# encode | decode in a pipe, one frame damaged in two bytes.
printf '# information\n01 02 03 04 05 06 07 08 09 0A 0B\n0x10,0x20,0x30,0x40,0x50,0x60,0x70,0x80,0x90,0xA0,0xB0\n' |
  "$binary" encode --n 15 --k 11 >"$work/blocks" 2>"$work/err" || fail "encode in a pipe"
[ "$(wc -l <"$work/blocks")" -eq 2 ] || fail "encode writes a line per block"
sed '2s/^../FF/; 2s/ ..$/ 00/' "$work/blocks" | "$binary" decode --n 15 --k 11 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && [ "$(sed -n 3p "$work/out" | cut -d, -f1-4)" = "2,200,2,0" ] &&
  [ "$(sed -n 3p "$work/out" | cut -d, -f5)" = "$(sed -n 2p "$work/blocks")" ] &&
  grep -q '2 frames, 2 corrected, 0 failed' "$work/err" || fail "decode in a pipe"

# Files: --in and --out, raw frames both ways.
head -c 220 /dev/urandom >"$work/info.bin"
run encode --profile dvb --in "$work/info.bin" --out "$work/coded.bin" --binary
[ "$status" -eq 2 ] && [ "$(stat -c %s "$work/coded.bin")" -eq 204 ] &&
  grep -q 'frame 2: partial frame: 32 bytes of 188' "$work/err" || fail "a partial information frame"

head -c 376 /dev/urandom >"$work/info.bin"
run encode --profile dvb --in "$work/info.bin" --out "$work/coded.bin" --binary
[ "$status" -eq 0 ] && [ "$(stat -c %s "$work/coded.bin")" -eq 408 ] || fail "encode files"
run decode --profile dvb --in "$work/coded.bin" --out "$work/report.json" --binary --format json
[ "$status" -eq 0 ] && python3 -m json.tool "$work/report.json" >/dev/null &&
  grep -q '"corrected":2,"failed":0' "$work/report.json" || fail "decode files to JSON"

# A frame that fails to decode: status 1. A bad line: status 2, records before it whole.
printf '00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n11 22 33 44 55 00 00 00 00 00 00 00 00 00 00\nzz\n' >"$work/frames"
run decode --n 15 --k 11 --in "$work/frames" --keep-going
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/out")" -eq 3 ] && grep -q 'line 3: column 1' "$work/err" ||
  fail "--keep-going over a bad line"
head -n 2 "$work/frames" >"$work/two"
run decode --n 15 --k 11 --in "$work/two"
[ "$status" -eq 1 ] && grep -q '2 frames, 1 corrected, 1 failed' "$work/err" || fail "a failed frame"
run decode --n 15 --k 11 --in "$work/frames" --format json
[ "$status" -eq 2 ] && python3 -m json.tool "$work/out" >/dev/null &&
  grep -q '"stopped":{"at":"line 3","last_written":2' "$work/out" || fail "a stopped run's JSON"
# --trace: one JSON object per line and codeword, each valid alone; the failed frame's status 1.
run decode --n 15 --k 11 --in "$work/two" --trace
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/out")" -eq 2 ] &&
  python3 -c 'import json, sys; [json.loads(line) for line in open(sys.argv[1])]' "$work/out" &&
  grep -q '"status":203' "$work/out" && grep -q '2 frames, 1 corrected, 1 failed' "$work/err" ||
  fail "decode --trace"
run decode --n 15 --k 11 --in "$work/nonexistent"
[ "$status" -eq 3 ] && grep -q 'cannot read' "$work/err" || fail "a missing input file"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
