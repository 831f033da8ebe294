#!/usr/bin/env python3
"""Reads a DXF file with ezdxf and prints what a CAD program would see, one fact a line.

Numbers are printed with up to 7 significant digits, so that single-precision values read
back as they were written. The last line is the audit's verdict.
"""
import sys

import ezdxf
from ezdxf.lldxf.const import DXFStructureError
from ezdxf.lldxf.encoding import decode_dxf_unicode, has_dxf_unicode


def num(value):
    text = f"{value:.7g}"
    return "0" if text == "-0" else text


def decoded(text):
    """The "\\U+XXXX" escapes of a release 2000 file, as CAD programs show them."""
    if not has_dxf_unicode(text):
        return text
    return decode_dxf_unicode(text).encode("utf-16", "surrogatepass").decode("utf-16")


def point(vec):
    return f"{num(vec.x)},{num(vec.y)}"


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, DXFStructureError) as error:
        print(f"unreadable {error}")
        return 1
    print(f"version {doc.dxfversion}")
    print(f"codepage {doc.header.get('$DWGCODEPAGE', '')}")
    print(f"extmin {point(ezdxf.math.Vec3(doc.header['$EXTMIN']))}")
    print(f"extmax {point(ezdxf.math.Vec3(doc.header['$EXTMAX']))}")
    print(f"limmax {point(ezdxf.math.Vec3(doc.header['$LIMMAX']))}")
    for layer in doc.layers:
        print(f"layer {layer.dxf.name}")
    for style in doc.styles:
        print(f"style {style.dxf.name} font {style.dxf.font}")
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            print(f"LINE {e.dxf.layer} {point(e.dxf.start)} {point(e.dxf.end)}")
        elif kind == "MTEXT":
            print(f"MTEXT {e.dxf.layer} {point(e.dxf.insert)} attach {e.dxf.attachment_point}"
                  f" angle {num(e.dxf.rotation)} style {e.dxf.style} height {num(e.dxf.char_height)}"
                  f" spacing {e.dxf.line_spacing_style}/{num(e.dxf.line_spacing_factor)}"
                  f" width {num(e.dxf.width)} text {decoded(e.text)}")
        elif kind == "TEXT":
            align = point(e.dxf.align_point) if e.dxf.hasattr("align_point") else "-"
            print(f"TEXT {e.dxf.layer} {point(e.dxf.insert)} align {e.dxf.halign}/{e.dxf.valign} {align}"
                  f" angle {num(e.dxf.rotation)} style {e.dxf.style} height {num(e.dxf.height)}"
                  f" text {decoded(e.dxf.text)}")
        else:
            print(f"{kind} {e.dxf.layer}")
    auditor = doc.audit()
    print(f"audit errors {len(auditor.errors)} fixes {len(auditor.fixes)}")
    for entry in auditor.errors + auditor.fixes:
        print(f"audit {entry.code} {entry.message}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
