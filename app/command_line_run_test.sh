#!/usr/bin/env bash
# Runs the program with no display at all and checks its terminal answers: what each option writes
# to stdout and stderr, and the exit status. A window or a QApplication would fail here, so a
# folder for the pictures that cannot be written must be refused before them.
# Usage: command_line_run_test.sh BINARY VERSION
set -uo pipefail
binary=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME STATUS STDOUT-PATTERN STDERR-PATTERN ARGS... (extended regular expressions over the
# whole stream, newlines included; an empty pattern means the stream must be empty)
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$binary" "$@" \
    >"$work/out" 2>"$work/err"
  local status=$?
  local problems=()
  [ "$status" -eq "$want_status" ] || problems+=("exit status $status, expected $want_status")
  for stream in out err; do
    local want text
    if [ "$stream" = out ]; then want=$want_out; else want=$want_err; fi
    text=$(
      cat "$work/$stream"
      echo .
    )
    text=${text%.} # keeps the trailing newlines that $( ) would drop
    if [ -z "$want" ]; then
      [ -z "$text" ] || problems+=("std$stream should be empty")
    elif ! [[ $text =~ $want ]]; then
      problems+=("std$stream does not match: $want")
    fi
  done
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    echo "FAIL $name ($*):"
    printf '  %s\n' "${problems[@]}"
    echo "  stdout: $(cat "$work/out")"
    echo "  stderr: $(cat "$work/err")"
  else
    echo "ok   $name"
  fi
}

nl=$'\n'
# One line on stderr that names the argument.
naming() { echo "^[^$nl]*«$1»[^$nl]*$nl\$"; }

check "version" 0 "^kestrum-mirolex ${version//./\\.}$nl\$" "" --version
check "help" 0 "--help.*--version.*--screenshots КАТАЛОГ.*--lang ЯЗЫК" "" --help
check "help in English" 0 "^Usage:.*--lang LANGUAGE" "" --help --lang en
check "unknown language" 2 "" "$(naming de)" --lang de
check "Qt's option left to Qt" 0 "^kestrum-mirolex " "" -platform offscreen --version
check "unknown option" 2 "" "$(naming --bogus)" --bogus
check "stray word" 2 "" "$(naming docs)" docs
check "screenshots without a directory" 2 "" "$(naming --screenshots)" --screenshots
# A folder that cannot be written: one line that names it and says why, before any window.
check "screenshots to a folder that cannot be made" 1 "" "$(naming /dev/null/pictures)" \
  --screenshots /dev/null/pictures

exit $((failures > 0))
