#!/usr/bin/env python3
"""Writes fuzz/scene.dict, the dictionary of fuzz_scene and fuzz_template.

A scene is only read past its first unknown key, component type or field, so
the fuzzer gets much further when it can insert the real names whole. They
are taken from the code that declares them (component types, fields, enum
values) and from data/ (templates, pictures, sounds, tags), so running this
again after adding a component keeps the dictionary complete.

Usage: fuzz/make_scene_dict.py   (from anywhere; rewrites fuzz/scene.dict)
"""
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
CODE = [ROOT / d for d in ("core", "platform", "services", "match", "launchers", "gadgets", "effects", "game")]
DATA = ROOT / "data"

SCENE_KEYS = ["objects", "comment", "name", "template", "tag", "layer", "active", "position", "rotation",
              "scale", "components", "children", "type", "enabled"]
JSON_TOKENS = ["{", "}", "[", "]", ":", ",", "true", "false", "null", "\"\"", "-", "0", "1", "-1", "0.5",
               "1e20", "1e400", "-0", "99999999999", "2147483648", "\"#ff000080\"", "\"#ffffff\"", "\".\"",
               "\"\\u0000\"", "[0, 0]", "[0, 0, 0]", "[1, 1, 1, 1]"]


def sources():
    for folder in CODE:
        if folder.is_dir():
            yield from sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp"))


def declared_names():
    names = set()
    for path in sources():
        text = path.read_text(encoding="utf-8")
        names.update(re.findall(r'kName = "([^"]+)"', text))
        names.update(re.findall(r'f\.(?:field|method)\("([^"]+)"', text))
        # Keys that custom field readers look up inside a value (animation states, ...).
        names.update(re.findall(r'\.(?:contains|value|at|find)\("([^"]+)"', text))
        names.update(re.findall(r'\["([A-Za-z_][A-Za-z0-9_]*)"\]', text))
        for block in re.findall(r"struct EnumNames<[^>]+> \{(.*?)\};", text, re.S):
            names.update(re.findall(r'"([^"]+)"', block))
    return names


def data_names():
    names = {p.stem for p in (DATA / "templates").glob("*.json")}
    names.update(p.name for p in (DATA / "art").iterdir())
    names.update(p.name for p in (DATA / "sounds").iterdir())
    for path in (DATA / "scenes").glob("*.json"):
        for tag in re.findall(r'"tag"\s*:\s*("(?:[^"\\]|\\.)*")', path.read_text(encoding="utf-8")):
            names.add(json.loads(tag))
    return names


def escaped(token):
    out = []
    for byte in token.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= byte < 0x7F:
            out.append(c)
        else:
            out.append("\\x%02X" % byte)
    return '"' + "".join(out) + '"'


def main():
    tokens = list(JSON_TOKENS)
    tokens += [json.dumps(k) for k in SCENE_KEYS]
    tokens += [json.dumps(n) for n in sorted(declared_names() | data_names()) if n not in SCENE_KEYS]
    seen, lines = set(), ["# Made by fuzz/make_scene_dict.py from the code and data/; run it again rather than editing."]
    for t in tokens:
        if t not in seen:
            seen.add(t)
            lines.append(escaped(t))
    (ROOT / "fuzz" / "scene.dict").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
