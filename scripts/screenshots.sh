#!/usr/bin/env bash
# Starts the program under a virtual X server and saves a PNG of each window, in Russian or, with
# LANG en, in English.
# Usage: scripts/screenshots.sh BINARY OUTDIR [LANG]
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BINARY OUTDIR [ru|en]" >&2
  exit 2
fi
binary=$(realpath "$1")
outdir=$(realpath -m "$2")
language=${3:-ru}
mkdir -p "$outdir"
# The program takes its pictures once its windows are up and then ends by itself.
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$binary" --lang "$language" --screenshots "$outdir"
ls -1 "$outdir"/*.png
