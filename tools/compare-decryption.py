#!/usr/bin/python3
"""Checks the reader's decryption against an independent one: every RC4 and RC4 CryptoAPI
workbook of the corpus whose password the manifest knows, and every encrypted .xlsx whose name
gives its password ("..._pwd_password.xlsx"), is decrypted by python3-msoffcrypto-tool, and
`gridwright-cli dump` of the decrypted copy must equal the dump of the encrypted file read
with its password, sheet by sheet. (msoffcrypto-tool does not undo XOR obfuscation; those files
are checked by the corpus walk.)

    tools/compare-decryption.py build/gcc/cli/gridwright-cli [../shared/corpus]
"""
import csv
import os
import subprocess
import sys
import tempfile

import msoffcrypto


def run(cli, *args):
    return subprocess.run([cli, *args], capture_output=True, timeout=120)


def main():
    cli = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "shared", "corpus")
    failures = checked = 0
    with open(os.path.join(corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    books = []
    for row in rows:
        note = dict(part.split("=", 1) for part in row["note"].split("; ") if "=" in part)
        password = note.get("password")
        if row["encrypted"] in ("rc4", "cryptoapi") and password and password != "not-among-candidates":
            books.append((os.path.join(corpus, "xls", row["file"]), password))
    packages = os.path.join(corpus, "xlsx-files")
    for name in sorted(os.listdir(packages)) if os.path.isdir(packages) else []:
        if name.endswith("_pwd_password.xlsx"):
            books.append((os.path.join(packages, name), "password"))
    with tempfile.TemporaryDirectory() as work:
        for source, password in books:
            row = {"file": os.path.basename(source)}
            clear = os.path.join(work, row["file"])
            try:
                with open(source, "rb") as inp, open(clear, "wb") as out:
                    office = msoffcrypto.OfficeFile(inp)
                    office.load_key(password=password)
                    office.decrypt(out)
            except Exception as error:  # a stream msoffcrypto-tool cannot walk (a cut last record)
                print("not decrypted by msoffcrypto-tool:", row["file"], type(error).__name__)
                continue
            secret = os.path.join(work, "password")
            with open(secret, "w", encoding="utf-8") as f:
                f.write(password + "\n")
            sheets = run(cli, "sheets", "--password-file", secret, source)
            same = sheets.returncode == 0 and sheets.stdout == run(cli, "sheets", clear).stdout
            for sheet in sheets.stdout.decode("utf-8").splitlines() if same else []:
                encrypted = run(cli, "dump", "--password-file", secret, source, sheet)
                decrypted = run(cli, "dump", clear, sheet)
                same = same and encrypted.stdout == decrypted.stdout and encrypted.returncode == decrypted.returncode
            checked += 1
            if not same:
                failures += 1
                print("DIFFERS", row["file"])
    print("checked %d encrypted workbooks, %d differ" % (checked, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
