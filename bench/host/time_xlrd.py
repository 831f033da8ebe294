#!/usr/bin/python3
"""Times Debian's python3-xlrd opening a workbook with formatting_info=True, the figure the
reader's benchmark is compared with. Prints the best of N runs in milliseconds.

Usage: time_xlrd.py BOOK.xls [RUNS]
"""
import sys
import time

import xlrd


def main(path, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        book = xlrd.open_workbook(path, formatting_info=True)
        cells = sum(sheet.nrows * sheet.ncols for sheet in book.sheets())
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print("xlrd open (formatting_info=True): %.1f ms, %d cells" % (best * 1000, cells))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 3)
