#!/bin/sh
# Writes the reproducers too large to commit into a working corpus: deep
# nesting and very long lines need size to show their fault, so they are made
# at the start of each run rather than kept in fuzz/corpus.
#
# Usage: fuzz/make_reproducers.sh CORPUS   (writes CORPUS/<target>/repro-*)
set -e
[ $# -eq 1 ] || { echo "usage: $0 CORPUS" >&2; exit 2; }
corpus="$1"
mkdir -p "$corpus/scene" "$corpus/template" "$corpus/prefs" "$corpus/replay"

# TEXT repeated COUNT times, without line breaks.
repeat() { yes "$1" | head -n "$2" | tr -d '\n'; }
nested() { repeat '[' "$1"; printf 0; repeat ']' "$1"; }
children() { repeat '{"name":"a","children":[' "$1"; printf '{"name":"leaf"}'; repeat ']}' "$1"; }
deep_field() { printf '{"name":"a","components":[{"type":"SpriteRenderer","sortingOrder":'; nested 100000; printf '}]}'; }

{ printf '{"objects":['; children 20000; printf ']}'; } >"$corpus/scene/repro-children-20000-deep.json"
{ printf '{"objects":['; deep_field; printf ']}'; } >"$corpus/scene/repro-field-100000-deep.json"
children 20000 >"$corpus/template/repro-children-20000-deep.json"
deep_field >"$corpus/template/repro-field-100000-deep.json"
# The value fails the whole-number check, whose message shows the value.
{ printf '{"format":"pinsling-preferences","version":1,"crc32":"00000000","values":{"1":'; nested 100000; printf '}}'; } \
  >"$corpus/prefs/repro-value-100000-deep.json"
# 16 MiB of digits and no line break: read whole before anything looks at it.
head -c 16777216 /dev/zero | tr '\0' '1' >"$corpus/replay/repro-line-16MiB.txt"
