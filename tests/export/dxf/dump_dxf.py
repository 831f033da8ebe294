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
    print(f"lwdisplay {doc.header.get('$LWDISPLAY', 0)}")
    for layer in doc.layers:
        print(f"layer {decoded(layer.dxf.name)}")
    for style in doc.styles:
        family = ""
        if style.has_xdata("ACAD"):
            family = " family " + decoded(str(style.get_xdata("ACAD")[0].value))
        print(f"style {decoded(style.dxf.name)} font {style.dxf.font}{family}")
    for linetype in doc.linetypes:
        if linetype.dxf.name.startswith("SHEET_"):
            print(f"linetype {linetype.dxf.name}")
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            look = ""
            if e.dxf.hasattr("linetype") or e.dxf.hasattr("lineweight"):
                look = f" {e.dxf.get('linetype', 'BYLAYER')} {e.dxf.get('lineweight', -1)}"
            colour = f" colour {e.dxf.color}" if e.dxf.hasattr("color") else ""
            print(f"LINE {decoded(e.dxf.layer)} {point(e.dxf.start)} {point(e.dxf.end)}{look}{colour}")
        elif kind == "HATCH":
            path = e.paths[0]
            corners = " ".join(f"{num(v[0])},{num(v[1])}" for v in path.vertices)
            rgb = e.rgb
            colour = f"#{rgb[0]:02x}{rgb[1]:02x}{rgb[2]:02x}" if rgb else "-"
            print(f"HATCH {decoded(e.dxf.layer)} solid {e.dxf.solid_fill} aci {e.dxf.color} {colour} {corners}")
        elif kind == "MTEXT":
            print(f"MTEXT {decoded(e.dxf.layer)} {point(e.dxf.insert)} attach {e.dxf.attachment_point}"
                  f" angle {num(e.dxf.rotation)} style {decoded(e.dxf.style)} height {num(e.dxf.char_height)}"
                  f" spacing {e.dxf.line_spacing_style}/{num(e.dxf.line_spacing_factor)}"
                  f" width {num(e.dxf.width)} text {decoded(e.text)}")
        elif kind == "TEXT":
            align = point(e.dxf.align_point) if e.dxf.hasattr("align_point") else "-"
            print(f"TEXT {decoded(e.dxf.layer)} {point(e.dxf.insert)} align {e.dxf.halign}/{e.dxf.valign} {align}"
                  f" angle {num(e.dxf.rotation)} style {decoded(e.dxf.style)} height {num(e.dxf.height)}"
                  f" text {decoded(e.dxf.text)}"
                  + (f" colour {e.dxf.color}" if e.dxf.hasattr("color") else ""))
        else:
            print(f"{kind} {e.dxf.layer}")
    auditor = doc.audit()
    print(f"audit errors {len(auditor.errors)} fixes {len(auditor.fixes)}")
    for entry in auditor.errors + auditor.fixes:
        print(f"audit {entry.code} {entry.message}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
