#!/usr/bin/env python3
"""Writes the resource-bomb workbooks of the bombs benchmark with xlwt (an independent writer):
small files whose merged areas make a conversion ask about millions of cells.

Usage: make_bombs.py FOLDER
"""
import os
import sys

import xlwt


def add_merge(sheet, first_row, last_row, first_column, last_column):
    """A MERGEDCELLS entry alone: xlwt's merge() also writes a blank into every covered cell,
    which would make the file as large as the area."""
    sheet.merged_ranges.append((first_row, last_row, first_column, last_column))


def whole_sheet_merge(path):
    """One merged area over the whole grid, A1:IV65536, with a value in its first cell."""
    book = xlwt.Workbook()
    sheet = book.add_sheet("merge")
    sheet.write(0, 0, "A1:IV65536")
    add_merge(sheet, 0, 65535, 0, 255)
    book.save(path)


def overlapping_merges(path, count=100000):
    """100,000 merged areas, each overlapping the next ones, over the first 200 rows and all
    columns; a few values among them."""
    book = xlwt.Workbook()
    sheet = book.add_sheet("merges")
    for i in range(0, 200, 10):
        sheet.write(i, 0, i)
    for i in range(count):
        first_row = i % 199
        first_column = i % 250
        add_merge(sheet, first_row, first_row + 1 + i % 7, first_column, min(255, first_column + 1 + i % 5))
    book.save(path)


def row_merges(path):
    """Every row merged across all 256 columns: 65,536 areas that each cover a whole row."""
    book = xlwt.Workbook()
    sheet = book.add_sheet("rows")
    for row in range(0, 65536, 1000):
        sheet.write(row, 0, row + 1)
    for row in range(65536):
        add_merge(sheet, row, row, 0, 255)
    book.save(path)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    whole_sheet_merge(os.path.join(folder, "whole_sheet_merge.xls"))
    overlapping_merges(os.path.join(folder, "overlapping_merges.xls"))
    row_merges(os.path.join(folder, "row_merges.xls"))


if __name__ == "__main__":
    main()
