#!/usr/bin/python3
"""Writes two copies of the benchmark workbook saved by LibreOffice headless, so that they
differ only in the encryption: one in the clear, one with the password "gridwright" (RC4, as
LibreOffice encrypts .xls). Needs soffice (tools/install-deps.sh --gui-tools).

Usage: make_encrypted_workbook.py LARGE.xls CLEAR.xls ENCRYPTED.xls
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures"))
from generate import LibreOffice  # noqa: E402


def main(source, clear, encrypted):
    lo = LibreOffice()
    try:
        lo.convert(os.path.abspath(source), "xls:MS Excel 97", os.path.abspath(clear))
        lo.save_with_password(os.path.abspath(source), os.path.abspath(encrypted), "gridwright")
    finally:
        lo.close()


if __name__ == "__main__":
    main(*sys.argv[1:4])
