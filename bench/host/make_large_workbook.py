#!/usr/bin/python3
"""Writes the benchmark workbook: 10,000 rows x 25 columns of formatted cells (250,000),
numbers, dates, shared and rich texts, several border and alignment styles, merged areas
and custom row heights, with Debian's python3-xlwt.

Usage: make_large_workbook.py OUTPUT.xls
"""
import datetime
import sys

import xlwt

ROWS, COLUMNS = 10000, 25


def main(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("大きな表")
    styles = []
    for k in range(8):
        style = xlwt.XFStyle()
        font = xlwt.Font()
        font.name = "ＭＳ Ｐゴシック"
        font.height = 180 + 20 * k
        font.colour_index = 8 + k
        font.underline = k % 3 == 0
        style.font = font
        borders = xlwt.Borders()
        borders.left = k % 7
        borders.right = (k + 1) % 7
        borders.top = (k + 2) % 7
        borders.bottom = (k + 3) % 7
        style.borders = borders
        alignment = xlwt.Alignment()
        alignment.horz = k % 4
        alignment.vert = k % 3
        style.alignment = alignment
        style.num_format_str = ["General", "#,##0", "0.00", "yyyy/mm/dd", "@", "0.0%", "[Red]0", "h:mm"][k]
        styles.append(style)
    base = datetime.date(2024, 1, 1)
    for r in range(ROWS):
        if r % 10 == 0:
            sheet.row(r).height = 400
            sheet.row(r).height_mismatch = True
        for c in range(COLUMNS):
            style = styles[(r + c) % len(styles)]
            kind = (r * 7 + c) % 5
            if kind == 0:
                sheet.write(r, c, r * 1000 + c + 0.25, style)
            elif kind == 1:
                sheet.write(r, c, "項目%d" % (c * 100 + r % 100), style)
            elif kind == 2:
                sheet.write(r, c, base + datetime.timedelta(days=r % 1000), style)
            elif kind == 3:
                sheet.write(r, c, "行%d列%d の説明" % (r, c), style)
            else:
                sheet.write(r, c, -r / 7.0, style)
    for r in range(0, ROWS - 2, 50):
        sheet.merge(r + 1, r + 2, 30, 32)
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
