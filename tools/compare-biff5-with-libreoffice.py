#!/usr/bin/python3
"""The strongest check of the Excel 5/95 reader: each BIFF5/BIFF7 workbook of the corpus and
the same workbook converted to Excel 97 (BIFF8) by LibreOffice headless must give the same
script, sheet by sheet, wherever LibreOffice keeps the sheet. LibreOffice writes row heights
and column widths of its own (it gives every row the height it lays out), so where the scripts
differ the cells' answers are compared as well (`dump` without the row heights and column
widths): those must agree field by field. Prints the sheets that differ and a summary; -v shows
the first differing lines.

    tools/compare-biff5-with-libreoffice.py build/gcc/cli/gridwright-cli [../shared/corpus] [-v]
"""
import collections
import csv
import json
import difflib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures"))
from generate import LibreOffice  # noqa: E402


def script(cli, book, sheet, out):
    result = subprocess.run([cli, "convert", "--sheet", sheet, "-o", out, book], capture_output=True, timeout=300)
    if result.returncode != 0:
        return None
    with open(out, "rb") as f:
        return f.read()


def cell_fields(cli, book, sheet):
    """Each cell's answers, keyed by cell, without the measures LibreOffice rewrites."""
    result = subprocess.run([cli, "dump", book, sheet], capture_output=True, timeout=300)
    cells = {}
    for line in result.stdout.decode("utf-8").splitlines()[1:]:
        cell = json.loads(line)
        if "row" in cell:
            cells[(cell["row"], cell["column"])] = cell
    return cells


def field_differences(cli, source, converted, sheet):
    ours, theirs = cell_fields(cli, source, sheet), cell_fields(cli, converted, sheet)
    fields = collections.Counter()
    for key in set(ours) | set(theirs):
        a, b = ours.get(key), theirs.get(key)
        if a is None or b is None:
            if (a or b)["kind"] != "empty":
                fields["cell present in one only"] += 1
            continue
        for name in a:
            if a.get(name) != b.get(name):
                fields[name] += 1
    return fields


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv
    cli = os.path.abspath(args[0])
    corpus = args[1] if len(args) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "shared", "corpus")
    with open(os.path.join(corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        rows = [r for r in csv.DictReader(f, delimiter="\t")
                if r["biff_version"] in ("50", "70") and r["encrypted"] == "no" and r["opens_xlrd"] == "yes"]
    same = differ = lost = geometry = 0
    lo = LibreOffice()
    try:
        with tempfile.TemporaryDirectory() as work:
            for row in rows:
                source = os.path.join(corpus, "xls", row["file"])
                converted = os.path.join(work, "biff8_" + row["file"])
                try:
                    lo.convert(source, "xls:MS Excel 97", converted)
                except Exception:
                    print("LibreOffice did not convert", row["file"])
                    continue
                ours = subprocess.run([cli, "sheets", source], capture_output=True).stdout.decode().splitlines()
                theirs = subprocess.run([cli, "sheets", converted], capture_output=True).stdout.decode().splitlines()
                for sheet in ours:
                    if sheet not in theirs:
                        lost += 1
                        continue
                    a = script(cli, source, sheet, os.path.join(work, "a.scr"))
                    b = script(cli, converted, sheet, os.path.join(work, "b.scr"))
                    if a is not None and a == b:
                        same += 1
                        continue
                    fields = field_differences(cli, source, converted, sheet)
                    if not fields:
                        geometry += 1
                        print("measures only %s [%s]" % (row["file"], sheet))
                        continue
                    differ += 1
                    print("DIFFERS %s [%s]: %s" % (row["file"], sheet, dict(fields)))
                    if verbose and a is not None and b is not None:
                        lines = difflib.unified_diff(a.decode("cp932", "replace").splitlines(),
                                                     b.decode("cp932", "replace").splitlines(), lineterm="", n=0)
                        for line in list(lines)[:12]:
                            print("   ", line)
    finally:
        lo.close()
    print("%d sheets give the same script, %d differ only in LibreOffice's row heights and column widths, "
          "%d in the cells' answers, %d not kept by LibreOffice" % (same, geometry, differ, lost))


if __name__ == "__main__":
    main()
