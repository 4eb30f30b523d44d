#!/usr/bin/env bash
# The Eb/N0 at which each soft decoder reaches a frame error rate of 1e-4, 1e-5 and 1e-6 on
# RS(255,239) and RS(255,223): stratified runs of the trial runner over a sweep of Eb/N0, and the
# crossing of each target by interpolation of log FER between the two points around it.
#   scripts/soft_decoder_table.sh [RUNNER] [FRAMES]
# RUNNER defaults to the dev build's; FRAMES (default 20000) per point, half of it for osd, whose
# frames beyond t take milliseconds each.
set -euo pipefail
runner=${1:-build/dev/runner/kestrum-mirolex-trials}
frames=${2:-20000}
seed=20261218

# decoder, step, first and last Eb/N0 of its sweep on each code (dB)
decoders=(
  "hard 0.1 6.6 8.6 6.0 7.8"
  "threshold:auto 0.1 6.2 8.4 5.6 7.6"
  "gmd 0.1 6.0 8.2 5.4 7.4"
  "chase:8 0.1 5.8 8.0 5.2 7.2"
  "gmd-chase:4 0.1 5.6 7.8 5.0 7.0"
  "random:32 0.1 5.8 8.0 5.2 7.2"
  "osd:2 0.2 5.6 6.6 4.6 5.8"
)

# Reads "ebn0 fer decodings" lines and prints the crossings of 1e-4, 1e-5, 1e-6 and the
# decodings per frame at the first.
crossings() {
  awk '
    { x[NR] = $1; y[NR] = $2; d[NR] = $3 }
    END {
      split("1e-4 1e-5 1e-6", targets, " ")
      line = ""
      for (k = 1; k <= 3; ++k) {
        target = targets[k] + 0; found = "-"
        for (i = 1; i < NR; ++i) {
          if (y[i] >= target && y[i + 1] < target && y[i + 1] > 0) {
            a = log(y[i]); b = log(y[i + 1])
            f = (log(target) - a) / (b - a)
            found = sprintf("%.2f", x[i] + f * (x[i + 1] - x[i]))
            if (k == 1) work = sprintf("%.1f", d[i] + f * (d[i + 1] - d[i]))
            break
          }
        }
        line = line " | " found
      }
      print line " | " work " |"
    }'
}

for code in 239 223; do
  echo "RS(255,$code)"
  echo "| decoder | 1e-4 | 1e-5 | 1e-6 | decodings per frame at 1e-4 |"
  echo "|---|---|---|---|---|"
  for entry in "${decoders[@]}"; do
    read -r name step from239 to239 from223 to223 <<<"$entry"
    if [ "$code" = 239 ]; then from=$from239 to=$to239; else from=$from223 to=$to223; fi
    count=$frames
    [ "${name%%:*}" = osd ] && count=$((frames / 2))
    # FER = giving up + wrong codewords (columns uncorrectable, corrected_wrong and
    # clean_wrong shares, null where no frame showed them).
    row=$("$runner" --n 255 --k "$code" --mode 8 --sweep-ebn0 "$from:$to:$step" \
      --soft-decoder "$name" --stratified --frames "$count" --seed "$seed" --format csv |
      awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) c[$i] = i; next }
        { fer = 0
          split("uncorrectable_share corrected_wrong_share clean_wrong_share", k, " ")
          for (j in k) if ($c[k[j]] != "null" && $c[k[j]] != "") fer += $c[k[j]]
          print $c["ebn0"], fer, $c["decodings_per_frame"] }' | crossings)
    echo "| $name$row"
  done
  echo
done
