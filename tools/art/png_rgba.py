#!/usr/bin/env python3
"""Makes sure PNGs are 8-bit RGBA (colour type 6).

rsvg-convert writes fully opaque pictures as RGB; the game expects every
texture as RGBA, so this rewrites such files with an opaque alpha channel.
Standard library only.  Usage: png_rgba.py file.png [...]
"""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        typ = data[pos + 4:pos + 8]
        yield typ, data[pos + 8:pos + 8 + n]
        pos += 12 + n


def chunk(typ, payload):
    c = struct.pack(">I", len(payload)) + typ + payload
    return c + struct.pack(">I", zlib.crc32(typ + payload) & 0xFFFFFFFF)


def header_and_pixels(data):
    """(width, height, bit depth, colour type, interlace, compressed pixels) of a PNG's bytes."""
    ihdr, idat = None, b""
    for typ, payload in chunks(data):
        if typ == b"IHDR":
            ihdr = payload
        elif typ == b"IDAT":
            idat += payload
    w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", ihdr)
    return w, h, depth, ctype, interlace, idat


def unfilter(raw, w, h, bpp):
    stride = w * bpp
    out = bytearray()
    prev = bytearray(stride)
    pos = 0
    for _ in range(h):
        ft = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if ft == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ft == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ft == 3:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((a + prev[i]) >> 1)) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        out += line
        prev = line
    return out


def fix(path):
    w, h, depth, ctype, interlace, idat = header_and_pixels(open(path, "rb").read())
    if ctype == 6:
        return False
    if ctype != 2 or depth != 8 or interlace != 0:
        raise SystemExit("%s: unsupported PNG layout (type %d depth %d)" % (path, ctype, depth))
    rgb = unfilter(zlib.decompress(idat), w, h, 3)
    rows = []
    stride = w * 3
    for y in range(h):
        row = rgb[y * stride:(y + 1) * stride]
        rgba = bytearray(w * 4)
        rgba[0::4] = row[0::3]
        rgba[1::4] = row[1::3]
        rgba[2::4] = row[2::3]
        rgba[3::4] = b"\xff" * w
        # "Up" filter keeps smooth gradients small
        if y == 0:
            rows.append(b"\x00" + bytes(rgba))
        else:
            prevrow = prev
            up = bytes((a - b) & 255 for a, b in zip(rgba, prevrow))
            rows.append(b"\x02" + up)
        prev = rgba
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    out += chunk(b"IEND", b"")
    open(path, "wb").write(out)
    return True


if __name__ == "__main__":
    for p in sys.argv[1:]:
        if fix(p):
            print("converted to RGBA:", p)
