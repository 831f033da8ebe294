#!/usr/bin/env python3
"""Writes the benchmark's workbook: a bordered table of ROWS x COLUMNS cells, every cell
holding a value (Japanese texts, numbers with a format, a few rich texts). With "styled" as
the fourth argument the rows are filled in two alternating colours and the borders take the
sheet's styles: a thick header with a double bottom, dashed row rules, dotted and medium
column rules."""
import sys

import xlwt


def styled_format(r, c, number):
    style = xlwt.XFStyle()
    b = xlwt.Borders()
    if r == 0:
        b.left = b.right = b.top = xlwt.Borders.THICK
        b.bottom = xlwt.Borders.DOUBLE
    else:
        b.top = b.bottom = xlwt.Borders.DASHED
        b.left = b.right = xlwt.Borders.MEDIUM if c % 5 == 0 else xlwt.Borders.DOTTED
    style.borders = b
    pattern = xlwt.Pattern()
    pattern.pattern = xlwt.Pattern.SOLID_PATTERN
    pattern.pattern_fore_colour = 22 if r == 0 else (26 if r % 2 else 41)
    style.pattern = pattern
    if number:
        style.num_format_str = "#,##0"
    return style


def main(path, rows, columns, styled=False):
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
    formats = {}
    for r in range(rows):
        for c in range(columns):
            if styled:
                key = (min(r, 1) + (r % 2 if r else 0) * 2, c % 5 == 0, c % 3 == 0)
                if key not in formats:
                    formats[key] = styled_format(r, c, c % 3 == 0 and r > 0)
                text_style = number_style = formats[key]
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
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), len(sys.argv) > 4 and sys.argv[4] == "styled")
