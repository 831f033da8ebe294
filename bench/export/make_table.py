#!/usr/bin/env python3
"""Writes the benchmark's workbook: a bordered table of ROWS x COLUMNS cells, every cell
holding a value (Japanese texts, numbers with a format, a few rich texts)."""
import sys

import xlwt


def main(path, rows, columns):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("一覧")
    borders = xlwt.Borders()
    borders.left = borders.right = borders.top = borders.bottom = xlwt.Borders.THIN
    text_style = xlwt.XFStyle()
    text_style.borders = borders
    number_style = xlwt.XFStyle()
    number_style.borders = borders
    number_style.num_format_str = "#,##0"
    red = xlwt.easyfont("color_index red")
    for r in range(rows):
        for c in range(columns):
            if r == 0:
                sheet.write(r, c, f"項目{c + 1}", text_style)
            elif c % 3 == 0:
                sheet.write(r, c, (r * 37 + c) * 11, number_style)
            elif c % 7 == 1:
                sheet.write_rich_text(r, c, ("赤", ("字", red), "あり"), text_style)
            else:
                sheet.write(r, c, f"品名{r}-{c}", text_style)
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
