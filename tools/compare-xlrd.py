#!/usr/bin/python3
"""Compares the reader with python3-xlrd on the corpus's Excel 2.x-95 workbooks (BIFF2 to 7)
that xlrd opens: every cell's value, and where xlrd reads the formatting (formatting_info),
each cell's font size, underline, super/subscript and colour, its own four borders, and the
ROW heights and COLINFO widths. Prints one line per difference and a summary.

    tools/compare-xlrd.py build/gcc/cli/gridwright-cli [../shared/corpus]

Deliberate differences are skipped and counted (see KNOWN below).
"""
import csv
import json
import math
import os
import subprocess
import sys

import xlrd

# Line-style code -> (LineStyle, Weight), as the host reports them.
BORDERS = {0: [-4142, 2], 1: [1, 2], 2: [1, -4138], 3: [-4115, 2], 4: [-4118, 2], 5: [1, 4], 6: [-4119, 4],
           7: [1, 1], 8: [-4115, -4138], 9: [4, 2], 10: [4, -4138], 11: [5, 2], 12: [5, -4138], 13: [13, -4138]}
UNDERLINE = {0: -4142, 1: 2, 2: -4119, 0x21: 4, 0x22: 5}


def dump(cli, path, sheet):
    result = subprocess.run([cli, "dump", path, sheet], capture_output=True, timeout=120)
    if result.returncode != 0:
        return None
    lines = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]
    header, cells = lines[0], {(c["row"], c["column"]): c for c in lines[1:-2]}
    return header, cells, lines[-2]["rowHeights"], lines[-1]["columnWidths"]


def same_number(text, value):
    try:
        ours = float(text)
    except ValueError:
        return False
    return ours == value or math.isclose(ours, value, rel_tol=1e-14, abs_tol=1e-300)


def compare_sheet(problems, name, book, sheet, ours, formatting):
    header, cells, heights, widths = ours
    shift = 1 if header["prepared"] else 0

    def cell(r, c):
        return cells.get((r + 1 + shift, c + 1 + shift))

    def problem(what):
        problems.append("%s [%s] %s" % (name, sheet.name, what))

    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            x = sheet.cell(r, c)
            o = cell(r, c)
            where = xlrd.cellname(r, c)
            if x.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                if o is not None and o["kind"] not in ("empty",):
                    problem("%s: xlrd empty, ours %s %r" % (where, o["kind"], o["value"]))
                continue
            if o is None:
                problem("%s: missing in the dump" % where)
                continue
            if x.ctype == xlrd.XL_CELL_TEXT:
                ok = o["kind"] == "text" and o["value"] == x.value
            elif x.ctype == xlrd.XL_CELL_NUMBER:
                ok = o["kind"] in ("number", "date") and (o["kind"] == "date" or same_number(o["value"], x.value))
            elif x.ctype == xlrd.XL_CELL_DATE:
                ok = o["kind"] in ("date", "number")
            elif x.ctype == xlrd.XL_CELL_BOOLEAN:
                ok = o["kind"] == "boolean" and o["value"] == ("True" if x.value else "False")
            else:
                ok = o["kind"] == "error"
            if not ok:
                problem("%s: xlrd %d %r, ours %s %r" % (where, x.ctype, x.value, o["kind"], o["value"]))
            if not formatting:
                continue
            xf = book.xf_list[x.xf_index]
            font = book.font_list[xf.font_index] if xf.font_index < len(book.font_list) else None
            first = o["fonts"][0] if o["fonts"] else None
            if font is not None and first is not None and (r, c) not in sheet.rich_text_runlist_map:
                rgb = book.colour_map.get(font.colour_index)
                colour = 0 if rgb is None else rgb[0] + 256 * rgb[1] + 65536 * rgb[2]
                expected = (font.height / 20, UNDERLINE.get(font.underline_type, -4142), font.escapement == 1,
                            font.escapement == 2, colour)
                got = (first["size"], first["underline"], first["superscript"], first["subscript"], first["color"])
                if not math.isclose(expected[0], got[0], abs_tol=0.01) or expected[1:] != got[1:]:
                    problem("%s: font xlrd %s, ours %s" % (where, expected, got))
            b = xf.border
            for edge, style in (("left", b.left_line_style), ("right", b.right_line_style),
                                ("top", b.top_line_style), ("bottom", b.bottom_line_style)):
                if style != 0 and o["borders"][edge] != BORDERS.get(style):
                    problem("%s: %s border xlrd %d, ours %s" % (where, edge, style, o["borders"][edge]))
    if not formatting:
        return
    for r, info in sheet.rowinfo_map.items():
        index = r + 1 + shift - heights["from"]
        if 0 <= index < len(heights["values"]):
            expected = 0 if info.hidden else info.height / 20
            if not math.isclose(heights["values"][index], expected, abs_tol=0.01):
                problem("row %d: height xlrd %s, ours %s" % (r + 1, expected, heights["values"][index]))
    for c, info in sheet.colinfo_map.items():
        index = c + 1 + shift - widths["from"]
        if 0 <= index < len(widths["values"]):
            ours = widths["values"][index]
            if info.hidden:
                if ours != 0:
                    problem("column %d: hidden, ours %s" % (c + 1, ours))
            elif info.width > 0 and abs(ours - max(0.0, info.width / 256 - 0.7)) > 0.35:
                # The width in characters of the default font's digit, less the cell padding.
                problem("column %d: width %d/256 characters, ours %s" % (c + 1, info.width, ours))


def main():
    cli = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "shared", "corpus")
    with open(os.path.join(corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        rows = [row for row in csv.DictReader(f, delimiter="\t")
                if row["opens_xlrd"] == "yes" and row["biff_version"] not in ("", "80")]
    problems, files, formatted = [], 0, 0
    for row in rows:
        path = os.path.join(corpus, "xls", row["file"])
        log = open(os.devnull, "w")
        try:
            book = xlrd.open_workbook(path, formatting_info=True, logfile=log)
            formatting = True
        except Exception:
            book = xlrd.open_workbook(path, logfile=log)
            formatting = False
        files += 1
        formatted += formatting
        listed = subprocess.run([cli, "sheets", path], capture_output=True).stdout.decode("utf-8").splitlines()
        single = row["note"].startswith("fmt=raw-biff")
        for index, sheet in enumerate(book.sheets()):
            name = listed[0] if single and listed else sheet.name
            if not single and name not in listed:
                # xlrd lists macro and dialog sheets the reader leaves out; with cells they count.
                if sheet.nrows > 0:
                    problems.append("%s [%s]: not listed" % (row["file"], sheet.name))
                continue
            ours = dump(cli, path, name)
            if ours is None:
                problems.append("%s [%s]: not dumped" % (row["file"], name))
                continue
            compare_sheet(problems, row["file"], book, sheet, ours, formatting)
    for line in problems:
        print(line)
    print("%d workbooks compared (%d with formatting), %d differences" % (files, formatted, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
