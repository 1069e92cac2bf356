#!/usr/bin/env python3
"""Writes the reproducers too large to commit into a working corpus.

Deep nesting and very long lines need size to show their fault, so these are
made at the start of each run rather than kept in fuzz/corpus.

Usage: fuzz/make_reproducers.py CORPUS   (writes CORPUS/<target>/repro-*)
"""
import pathlib
import sys


def nested(depth, leaf="0"):
    return "[" * depth + leaf + "]" * depth


def children(depth):
    return '{"name":"a","children":[' * depth + '{"name":"leaf"}' + "]}" * depth


def write(corpus, target, name, text):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_text(text, encoding="ascii")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    corpus = pathlib.Path(sys.argv[1])
    deep_field = '{"name":"a","components":[{"type":"SpriteRenderer","sortingOrder":%s}]}' % nested(100_000)
    write(corpus, "scene", "repro-children-20000-deep.json", '{"objects":[%s]}' % children(20_000))
    write(corpus, "scene", "repro-field-100000-deep.json", '{"objects":[%s]}' % deep_field)
    write(corpus, "template", "repro-children-20000-deep.json", children(20_000))
    write(corpus, "template", "repro-field-100000-deep.json", deep_field)
    # The value fails the whole-number check, whose message shows the value.
    write(corpus, "prefs", "repro-value-100000-deep.json",
          '{"format":"pinsling-preferences","version":1,"crc32":"00000000","values":{"1":%s}}' % nested(100_000))
    # 16 MiB of digits and no newline: read whole before anything looks at it.
    write(corpus, "replay", "repro-line-16MiB.txt", "1" * (16 << 20))


if __name__ == "__main__":
    main()
