#!/usr/bin/env python3
"""Renders a DXF file with two independent readers and compares each render with our own PNG
of the same drawing.

    compare_renders.py FILE.dxf OURS.png WORKDIR

Readers: ezdxf's drawing add-on (matplotlib) always; LibreCAD 2.2 (`librecad dxf2pdf`, then
pdftoppm) when both are installed. Prints one line per fact:

    ink READER ours-in-theirs theirs-in-ours   (fractions of ink pixels with ink of the other
                                                render within 3 pixels, both cropped to their
                                                ink and scaled to 800 pixels wide)
    fill READER #RRGGBB RATIO                  (the reader's share of the drawing in a hatch's
                                                colour over ours, for each colour but white)
    tofu N                                     (characters of TEXT entities LibreCAD's font
                                                for the style lacks)
    codes N                                    (TEXT or MTEXT values left with format codes)
    skip librecad                              (LibreCAD or pdftoppm missing)
"""
import logging
import os
import re
import shutil
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.lldxf.encoding import decode_dxf_unicode  # noqa: E402

WIDTH = 800
RADIUS = 3
LIBRECAD_FONTS = "/usr/share/librecad/fonts"


def ink(image):
    """Dark pixels: lines and glyphs; fills are light colours and stay out."""
    grey = np.asarray(image.convert("L"), dtype=np.uint8)
    return grey < 110


def cropped(mask):
    rows = np.where(mask.any(axis=1))[0]
    cols = np.where(mask.any(axis=0))[0]
    if len(rows) == 0:
        return mask
    return mask[rows[0]:rows[-1] + 1, cols[0]:cols[-1] + 1]


def scaled(mask):
    height = max(1, round(mask.shape[0] * WIDTH / mask.shape[1]))
    image = Image.fromarray(mask.astype(np.uint8) * 255).resize((WIDTH, height), Image.BOX)
    return np.asarray(image) > 40


def dilated(mask, radius):
    out = mask.copy()
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            out |= np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
    return out


def compare(name, ours, theirs):
    a = scaled(cropped(ink(ours)))
    b = scaled(cropped(ink(theirs)))
    rows = min(a.shape[0], b.shape[0])
    a, b = a[:rows], b[:rows]
    near_b, near_a = dilated(b, RADIUS), dilated(a, RADIUS)
    ours_in = (a & near_b).sum() / max(1, a.sum())
    theirs_in = (b & near_a).sum() / max(1, b.sum())
    print(f"ink {name} {ours_in:.3f} {theirs_in:.3f}")


def decode_escapes(doc):
    """ezdxf 0.18 keeps the "\\U+XXXX" escapes of a release 2000 file as written, where AutoCAD,
    LibreCAD and QCAD decode them: decode them as those readers do before ezdxf draws."""
    for e in doc.modelspace():
        if e.dxftype() == "TEXT":
            e.dxf.text = decode_dxf_unicode(e.dxf.text)
        elif e.dxftype() == "MTEXT":
            e.text = decode_dxf_unicode(e.text)


def render_ezdxf(doc, path):
    from ezdxf.addons.drawing.properties import LayoutProperties

    decode_escapes(doc)
    fig = plt.figure(figsize=(12, 12 * 1.5))
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    msp = doc.modelspace()
    ctx.set_current_layout(msp)
    properties = LayoutProperties.from_layout(msp)
    properties.set_colors("#ffffff")  # on paper: colour 7 black
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=True, layout_properties=properties)
    fig.savefig(path, dpi=100, facecolor="white")
    plt.close(fig)
    return Image.open(path).convert("RGB")


def render_librecad(dxf, work):
    if shutil.which("librecad") is None or shutil.which("pdftoppm") is None:
        return None
    # LibreCAD 2.2 names the PDF after the drawing, in the target folder.
    pdf = os.path.join(work, os.path.splitext(os.path.basename(dxf))[0] + ".pdf")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["librecad", "dxf2pdf", "-a", "-t", work, dxf], env=env, check=True, timeout=120,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["pdftoppm", "-r", "150", "-png", "-singlefile", pdf, os.path.join(work, "librecad")],
                   check=True, timeout=120)
    return Image.open(os.path.join(work, "librecad.png")).convert("RGB")


def lff_characters(font):
    path = os.path.join(LIBRECAD_FONTS, font.lower() + ".lff")
    if not os.path.exists(path):
        path = os.path.join(LIBRECAD_FONTS, "standard.lff")
    found = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"\[#?([0-9A-Fa-f]{4,6})\]", line)
            if m:
                found.add(int(m.group(1), 16))
    return found


def text_checks(doc):
    fonts = {}
    tofu = codes = 0
    for e in doc.modelspace():
        if e.dxftype() not in ("TEXT", "MTEXT"):
            continue
        raw = e.dxf.text if e.dxftype() == "TEXT" else e.text
        text = decode_dxf_unicode(raw)
        if re.search(r"\\[LlOoCcHhAaPpfFQqWwTtSs]", raw):
            codes += 1
        style = e.dxf.style
        if style not in fonts:
            fonts[style] = lff_characters(style)
        tofu += sum(1 for ch in text if not ch.isspace() and ord(ch) not in fonts[style])
    print(f"tofu {tofu}")
    print(f"codes {codes}")


def colour_share(image, rgb):
    """The share of the drawing's pixels (inside its ink frame) within 40 of `rgb` per channel."""
    pixels = np.asarray(image, dtype=np.int32)
    mask = ink(image) | (np.abs(pixels - 255).max(axis=2) > 20)
    rows = np.where(mask.any(axis=1))[0]
    cols = np.where(mask.any(axis=0))[0]
    if len(rows) == 0:
        return 0.0
    frame = pixels[rows[0]:rows[-1] + 1, cols[0]:cols[-1] + 1]
    return float((np.abs(frame - np.array(rgb)).max(axis=2) <= 40).mean())


def fill_checks(doc, name, ours, theirs):
    """Every hatch colour covers about as much of the reader's drawing as of ours."""
    colours = {tuple(h.rgb) for h in doc.modelspace() if h.dxftype() == "HATCH" and h.rgb is not None}
    colours.discard((255, 255, 255))  # white fills are the paper
    for rgb in sorted(colours):
        a, b = colour_share(ours, rgb), colour_share(theirs, rgb)
        ratio = b / a if a > 0 else 0.0
        print(f"fill {name} #{rgb[0]:02x}{rgb[1]:02x}{rgb[2]:02x} {ratio:.2f}")


def main(dxf, ours_path, work):
    dxf, ours_path, work = os.path.abspath(dxf), os.path.abspath(ours_path), os.path.abspath(work)
    logging.disable(logging.WARNING)  # matplotlib's notes on fonts it lacks
    doc = ezdxf.readfile(dxf)
    text_checks(doc)
    ours = Image.open(ours_path).convert("RGB")
    theirs = render_ezdxf(doc, os.path.join(work, "ezdxf.png"))
    compare("ezdxf", ours, theirs)
    fill_checks(doc, "ezdxf", ours, theirs)
    librecad = render_librecad(dxf, work)
    if librecad is None:
        print("skip librecad")
    else:
        compare("librecad", ours, librecad)
        fill_checks(doc, "librecad", ours, librecad)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
