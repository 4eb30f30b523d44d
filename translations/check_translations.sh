#!/usr/bin/env bash
# Fails when a text of the windows has no English translation:
#  - lupdate, run over the sources into a copy of the kept .ts, finds a marked text that the .ts
#    does not translate (new, or left unfinished) or a translation whose text no longer exists;
#  - a Russian string literal in the windows' sources or the core's messages is not marked for
#    translation at all (QT_TRANSLATE_NOOP, or KM_TRANSLATABLE in the core).
# Usage: check_translations.sh LUPDATE TS_FILE "LUPDATE_OPTIONS" SOURCE...
set -uo pipefail
lupdate=$1
ts=$2
read -r -a options <<<"$3"
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Without -no-obsolete, so that a translation of a removed text shows up as vanished.
cp "$ts" "$work/check.ts"
kept=()
for option in "${options[@]}"; do [ "$option" = -no-obsolete ] || kept+=("$option"); done
if ! "$lupdate" "${kept[@]}" "$@" -ts "$work/check.ts" >"$work/lupdate.log" 2>&1; then
  cat "$work/lupdate.log"
  echo "FAIL lupdate did not run"
  exit 1
fi
# A message whose translation is unfinished, vanished or obsolete, with its source text.
untranslated=$(perl -0777 -ne '
  while (/<message>.*?<source>(.*?)<\/source>.*?<translation([^>]*)>(.*?)<\/translation>/gs) {
    my ($source, $type, $text) = ($1, $2, $3);
    print "  $source ($1)\n" if $type =~ /type="(\w+)"/;
    print "  $source (empty)\n" if $type !~ /type=/ && $text eq "";
  }' "$work/check.ts")
if [ -n "$untranslated" ]; then
  failures=$((failures + 1))
  echo "FAIL texts without an English translation in $ts (build update_translations and translate"
  echo "     them there):"
  echo "$untranslated"
else
  echo "ok   every marked text has its translation, and every translation its text"
fi

# Russian in a string literal that is not an argument of a translation marker. The sealed credit
# (InfoUnit.cpp) is left out: its English twin is sealed beside it instead of translated.
unmarked=$(perl -CSD -Mutf8 -0777 -ne '
  next if $ARGV =~ m{(^|/)InfoUnit\.cpp$};
  my $code = $_;
  my $literal = qr/"(?:[^"\\\n]|\\.)*"/;
  $code =~ s{//[^\n]*|/\*.*?\*/}{}gs;
  $code =~ s{\b(?:QT_TRANSLATE_NOOP|KM_TRANSLATABLE)\s*\((?:[^()"]|$literal)*\)}{}gs;
  while ($code =~ /($literal)/g) {
    my $text = $1;
    print "  $ARGV: $text\n" if $text =~ /\p{Cyrillic}/;
  }' "$@")
if [ -n "$unmarked" ]; then
  failures=$((failures + 1))
  echo "FAIL Russian texts not marked for translation:"
  echo "$unmarked"
else
  echo "ok   every Russian text is marked for translation"
fi

exit $((failures > 0))
