#!/usr/bin/env python3
"""Contact sheet of every park: runs parkview on each park of the sample disc (by day, or by
night with --night), shrinks each overview.png and lays them out in a grid with the park's
number in its corner, written as one PNG.

Usage: tools/parkview/contact-sheet.py OUT.png [--build build] [--night] [--parks 38]
       [--columns 8] [--shrink 5]
Only the standard library: PNGs are read and written here (8-bit RGB or RGBA, not interlaced).
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# Digits of a 3 x 5 font, row by row.
DIGITS = ["###\n# #\n# #\n# #\n###", " # \n## \n # \n # \n###", "###\n  #\n###\n#  \n###",
          "###\n  #\n ##\n  #\n###", "# #\n# #\n###\n  #\n  #", "###\n#  \n###\n  #\n###",
          "###\n#  \n###\n# #\n###", "###\n  #\n  #\n # \n # ", "###\n# #\n###\n# #\n###",
          "###\n# #\n###\n  #\n###"]


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 0xFF
            elif filt == 2:
                line[i] = (line[i] + b) & 0xFF
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        prev = line
    return width, height, channels, rows


def shrink(image, k):
    width, height, channels, rows = image
    w, h = width // k, height // k
    out = []
    for y in range(h):
        line = bytearray(w * 3)
        for x in range(w):
            for c in range(3):
                total = 0
                for dy in range(k):
                    row = rows[y * k + dy]
                    for dx in range(k):
                        total += row[(x * k + dx) * channels + c]
                line[x * 3 + c] = total // (k * k)
        out.append(line)
    return w, h, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def label(rows, x0, y0, text):
    # White digits two pixels a dot, on a dark box.
    for y in range(y0, y0 + 14):
        for x in range(x0, x0 + len(text) * 8 + 2):
            rows[y][x * 3:x * 3 + 3] = b"\x10\x10\x10"
    for i, ch in enumerate(text):
        glyph = DIGITS[int(ch)].split("\n")
        for gy, line in enumerate(glyph):
            for gx, dot in enumerate(line):
                if dot != "#":
                    continue
                for dy in range(2):
                    for dx in range(2):
                        x, y = x0 + 2 + i * 8 + gx * 2 + dx, y0 + 2 + gy * 2 + dy
                        rows[y][x * 3:x * 3 + 3] = b"\xff\xff\xff"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("out")
    ap.add_argument("--build", default="build")
    ap.add_argument("--night", action="store_true")
    ap.add_argument("--parks", type=int, default=38)
    ap.add_argument("--columns", type=int, default=8)
    ap.add_argument("--shrink", type=int, default=5)
    args = ap.parse_args()
    parkview = os.path.join(args.build, "bin", "parkview")
    tiles = []
    with tempfile.TemporaryDirectory() as tmp:
        for park in range(args.parks):
            out = os.path.join(tmp, str(park))
            cmd = [parkview, "--stadium", str(park), "--out", out] + (["--night"] if args.night else [])
            if subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode:
                print(f"parkview failed on park {park}", file=sys.stderr)
                return 1
            tiles.append(shrink(read_png(os.path.join(out, "overview.png")), args.shrink))
    tw, th = tiles[0][0], tiles[0][1]
    cols = args.columns
    rows_n = (len(tiles) + cols - 1) // cols
    width, height = cols * tw, rows_n * th
    sheet = [bytearray(width * 3) for _ in range(height)]
    for i, (w, h, rows) in enumerate(tiles):
        x0, y0 = (i % cols) * tw, (i // cols) * th
        for y in range(h):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = rows[y]
        label(sheet, x0 + 2, y0 + 2, str(i + 1))
    write_png(args.out, width, height, sheet)
    print(f"{args.out}: {len(tiles)} parks, {width} x {height}, {os.path.getsize(args.out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
