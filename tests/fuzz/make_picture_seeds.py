#!/usr/bin/env python3
"""Writes the PNG seeds of the picture fuzz target into seeds/picture/: small pictures of every
PNG colour type the decoder reads (grey, grey and alpha, palette with transparency, RGB, RGBA,
16-bit) and one wide enough to be scaled down. The JPEG seeds beside them (*.jpg: 16 x 16 colour,
8 x 8 grey, and 520 x 8 colour to be scaled) were written once with stb_image_write."""
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent / "seeds" / "picture"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, colour_type, depth, rows, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    seeds = {
        "grey.png": png(8, 8, 0, 8, [bytes((x * 32 + y) % 256 for x in range(8)) for y in range(8)]),
        "grey-alpha.png": png(8, 4, 4, 8, [bytes(v for x in range(8) for v in (x * 30, y * 60))
                                           for y in range(4)]),
        "palette.png": png(4, 4, 3, 8, [bytes((x + y) % 3 for x in range(4)) for y in range(4)],
                           chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])) +
                           chunk(b"tRNS", bytes([0, 128, 255]))),
        "rgb.png": png(8, 8, 2, 8, [bytes(v for x in range(8) for v in (x * 32, y * 32, 128))
                                    for y in range(8)]),
        "rgba.png": png(16, 16, 6, 8, [bytes(v for x in range(16) for v in
                                             (200, 80, 40, 255 if (x - 8) ** 2 + (y - 8) ** 2 < 40 else 0))
                                       for y in range(16)]),
        "rgba16.png": png(4, 4, 6, 16, [bytes(v for x in range(4) for v in
                                              struct.pack(">HHHH", x * 16000, y * 16000, 30000, 65535))
                                        for y in range(4)]),
        "wide.png": png(700, 3, 2, 8, [bytes(v for x in range(700) for v in (x % 256, 40, 90))
                                       for y in range(3)]),
    }
    for name, data in seeds.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
