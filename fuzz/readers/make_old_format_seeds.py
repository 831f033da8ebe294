#!/usr/bin/python3
"""Writes the fuzzer's Excel 2.x, 3.0 and 4.0 seeds: small single-sheet files (no compound
container) with the records those versions have, each in its own layout: BOF, CODEPAGE,
FONT (and BIFF2's FONTCOLOR), FORMAT, XF, DEFAULTROWHEIGHT, COLWIDTH or COLINFO, ROW, the cell
records (BIFF2's with their attribute bytes), a formula with a STRING result, EOF.

Usage: fuzz/readers/make_old_format_seeds.py   (writes into fuzz/readers/seeds)
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def record(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data


def text(data, count=1):
    raw = data.encode("cp1252")
    return (struct.pack("<B", len(raw)) if count == 1 else struct.pack("<H", len(raw))) + raw


def biff2():
    attr = bytes([0, 0x41, 0x03 | 0x08 | 0x40])  # format 1, font 1, right, left and bottom borders
    out = record(0x0009, struct.pack("<HH", 2, 0x10))
    out += record(0x0042, struct.pack("<H", 1252))
    out += record(0x0031, struct.pack("<HH", 200, 0) + text("Arial"))
    out += record(0x0031, struct.pack("<HH", 240, 5) + text("Courier"))
    out += record(0x0045, struct.pack("<H", 10))
    out += record(0x001E, text("General")) + record(0x001E, text("0.00"))
    out += record(0x0043, bytes([1, 0, 1, 0x03 | 0x20]))
    out += record(0x0025, struct.pack("<H", 0x80FF))
    out += record(0x0024, bytes([0, 2]) + struct.pack("<H", 3000))
    out += record(0x0008, struct.pack("<HHHHHBH", 0, 0, 3, 0x81FE, 0, 0, 0))
    out += record(0x0004, struct.pack("<HH", 0, 0) + attr + text("label"))
    out += record(0x0003, struct.pack("<HH", 0, 1) + attr + struct.pack("<d", 2.5))
    out += record(0x0002, struct.pack("<HH", 1, 0) + attr + struct.pack("<H", 7))
    out += record(0x0005, struct.pack("<HH", 1, 1) + attr + bytes([1, 0]))
    out += record(0x0044, struct.pack("<H", 0))
    out += record(0x0001, struct.pack("<HH", 2, 2) + bytes([0x3F, 0, 0]))
    out += record(0x0006, struct.pack("<HH", 2, 0) + attr + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) + bytes(3))
    out += record(0x0007, text("result"))
    return out + record(0x000A)


def biff34(version):
    bof = 0x0209 if version == 3 else 0x0409
    out = record(bof, struct.pack("<HHH", 0, 0x10, 0))
    out += record(0x0042, struct.pack("<H", 1252))
    out += record(0x0231, struct.pack("<HHH", 200, 0, 0x7FFF) + text("Arial"))
    out += record(0x0231, struct.pack("<HHH", 280, 4, 10) + text("Times New Roman"))
    fmt = 0x001E if version == 3 else 0x041E
    prefix = b"" if version == 3 else b"\0\0"
    out += record(fmt, prefix + text("General")) + record(fmt, prefix + text("yyyy/m/d"))
    borders = 1 | (2 << 8) | (5 << 16) | (7 << 24)
    xf = 0x0243 if version == 3 else 0x0443
    for i in range(17):
        if version == 3:
            data = struct.pack("<BBBBHHI", 1 if i == 16 else 0, 1 if i == 16 else 0, 0, 0, 2 if i == 16 else 0,
                               0x0041 if i == 16 else 0, borders if i == 16 else 0)
        else:
            data = struct.pack("<BBHBBHI", 1 if i == 16 else 0, 1 if i == 16 else 0, 0,
                               (2 | (1 << 4) | (2 << 6)) if i == 16 else 0x20, 0, 0x0041 if i == 16 else 0,
                               borders if i == 16 else 0)
        out += record(xf, data)
    out += record(0x0225, struct.pack("<HH", 0, 300))
    out += record(0x007D, struct.pack("<HHHHHH", 0, 1, 4000, 16, 0, 0))
    out += record(0x0208, struct.pack("<HHHHHHH", 0, 0, 3, 400, 0, 0, 0x80) + struct.pack("<H", 16))
    out += record(0x0204, struct.pack("<HHH", 0, 0, 16) + text("label", 2))
    out += record(0x0203, struct.pack("<HHHd", 0, 1, 16, 45366.0))
    out += record(0x027E, struct.pack("<HHHI", 1, 0, 15, (42 << 2) | 2))
    out += record(0x0205, struct.pack("<HHHBB", 1, 1, 15, 0x07, 1))
    out += record(0x0201, struct.pack("<HHH", 2, 2, 16))
    out += record(0x0012, struct.pack("<H", 0))
    return out + record(0x000A)


def main():
    seeds = os.path.join(HERE, "seeds")
    for name, data in (("biff2_cells.xls", biff2()), ("biff3_formats.xls", biff34(3)), ("biff4_formats.xls", biff34(4))):
        with open(os.path.join(seeds, name), "wb") as f:
            f.write(data)
        print("wrote seeds/" + name)


if __name__ == "__main__":
    main()
