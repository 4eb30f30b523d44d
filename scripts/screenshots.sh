#!/usr/bin/env bash
# Starts the program under a virtual X server and saves a PNG of each window.
# Usage: scripts/screenshots.sh BINARY OUTDIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BINARY OUTDIR" >&2
  exit 2
fi
binary=$(realpath "$1")
outdir=$(realpath -m "$2")
mkdir -p "$outdir"
# The program takes its pictures once its windows are up and then ends by itself.
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$binary" --screenshots "$outdir"
ls -1 "$outdir"/*.png
