# What the scripts that run a command-line program as a user would share: a scratch folder, the
# count of failed checks, and running the program with its streams and status kept.
# Source it after setting binary, and run_seconds (how long one run may take).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  failures=$((failures + 1))
  echo "FAIL $*"
  echo "  stdout: $(head -c 600 "$work/out")"
  echo "  stderr: $(head -c 600 "$work/err")"
}

# run ARGS... < input: the program's streams into $work/out and $work/err, its status into
# $status.
run() {
  timeout "$run_seconds" "$binary" "$@" >"$work/out" 2>"$work/err"
  status=$?
}
