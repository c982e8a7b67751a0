#!/usr/bin/python3
"""Makes the drawings of the conversion tests with ezdxf, an independent DXF
library: conversion_r12.dxf (Shift-JIS strings) and conversion_r2010.dxf
(UTF-8), each holding TEXT entities of every kind a conversion meets --
rotated, mirrored, upside down, both, bold italic TrueType, SHX, empty,
aligned, on layers with Japanese names -- beside entities it must leave alone
(a line, a circle, a block reference, a polyline, a TEXT in a block
definition, a TEXT in paper space), and in R2010 an MTEXT in the STANDARD
style (an SHX font) to convert; each also as binary DXF
(conversion_r12_binary.dxf, conversion_r2010_binary.dxf).

    make_conversion_drawings.py OUTPUT_FOLDER

Prints one line per named TEXT (or MTEXT) and file: <file> <name> <handle>.
"""
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

ITALIC = 0x01000000
BOLD = 0x02000000
SHIFTJIS_PITCH = (128 << 8) | 0x11

# Name, contents and attributes of the TEXT entities to convert. The height
# 2.4637 is not what one decimal keeps: the lettering must have it exactly.
H = 2.4637
TEXTS = [
    ("plain", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (10, 20), "height": H}),
    ("rotated", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (12.5, -3, 0.25), "height": H,
                      "rotation": 30, "color": 1}),
    ("mirrored", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (30, 20), "height": H,
                       "text_generation_flag": 2}),
    ("upside_down", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (40, 20), "height": H,
                          "text_generation_flag": 4}),
    ("both", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (50, 20), "height": H,
                   "text_generation_flag": 6, "rotation": 30}),
    ("wide_mirrored", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (60, 20), "height": H,
                            "width": 1.7, "text_generation_flag": 2}),
    ("oblique", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (62, 20), "height": H,
                      "oblique": 20}),
    ("oblique_backward", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (64, 20), "height": H,
                               "oblique": 20, "text_generation_flag": 2}),
    ("oblique_upside_down", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (66, 20), "height": H,
                                  "oblique": 20, "text_generation_flag": 4}),
    ("oblique_both", "A", {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (68, 20), "height": H,
                           "oblique": 20, "text_generation_flag": 6}),
    ("bold_italic", "袋文字 A", {"style": "TT_BOLDITALIC", "layer": "寸法", "insert": (70, 20), "height": H,
                                "width": 0.8, "oblique": 15, "rotation": 90}),
    ("file_font", "A", {"style": "TTF_FILE_ONLY", "layer": "寸法", "insert": (92, 20), "height": H}),
    ("absent_face", "A", {"style": "TT_ABSENT", "layer": "寸法", "insert": (94, 20), "height": H}),
    ("other_layer", "A", {"style": "TT_PLAIN", "layer": "寸法", "insert": (90, 20), "height": H}),
    ("shx", "SHX A", {"style": "SHX_ROMANS", "layer": "ANNO", "insert": (100, 50), "height": 5}),
    ("empty", "", {"style": "TT_PLAIN", "layer": "ANNO", "insert": (110, 50), "height": 5}),
]


def add_styles(doc):
    bold_italic = doc.styles.new("TT_BOLDITALIC", dxfattribs={"font": "ipaexm.ttf"})
    bold_italic.set_xdata("ACAD", [(1000, "IPAexMincho"), (1071, SHIFTJIS_PITCH | BOLD | ITALIC)])
    plain = doc.styles.new("TT_PLAIN", dxfattribs={"font": "ipag.ttf"})
    plain.set_xdata("ACAD", [(1000, "IPAGothic"), (1071, SHIFTJIS_PITCH)])
    absent = doc.styles.new("TT_ABSENT", dxfattribs={"font": "nosuchface.ttf"})
    absent.set_xdata("ACAD", [(1000, "NoSuchFace Pro"), (1071, 0)])
    doc.styles.new("TTF_FILE_ONLY", dxfattribs={"font": "LiberationSans-Bold.ttf"})
    doc.styles.new("SHX_ROMANS", dxfattribs={"font": "romans.shx", "bigfont": "extfont.shx"})


def add_texts(doc, msp):
    for name, contents, attributes in TEXTS:
        text = msp.add_text(contents, dxfattribs=attributes)
        print_handle(doc, name, text)
    centered = msp.add_text("A", dxfattribs={"style": "TT_PLAIN", "layer": "文字レイヤー", "height": H})
    centered.set_placement((80, 20), align=TextEntityAlignment.CENTER)
    print_handle(doc, "centered", centered)


def print_handle(doc, name, text):
    print(doc.filename, name, text.dxf.handle)
    print(doc.filename.replace(".dxf", "_binary.dxf"), name, text.dxf.handle)


def add_others(doc, msp):
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 1.0)
    mark.add_text("in block", dxfattribs={"style": "TT_PLAIN", "height": 1})
    msp.add_line((0, 0), (10, 10), dxfattribs={"layer": "ANNO"})
    msp.add_circle((5, 5), 2.0)
    msp.add_blockref("MARK", (40, 40))
    msp.add_polyline2d([(0, 0), (3, 0), (3, 3)], close=True, dxfattribs={"layer": "文字レイヤー"})
    doc.layout("Layout1").add_text("paper", dxfattribs={"style": "TT_PLAIN", "height": 1})
    if doc.dxfversion > "AC1009":
        mtext = msp.add_mtext("multi line", dxfattribs={"insert": (0, 60), "char_height": 2})
        print_handle(doc, "mtext", mtext)


def make(version, path, codepage=None):
    doc = ezdxf.new(version)
    doc.filename = path.rsplit("/", 1)[-1]
    if codepage:
        doc.header["$DWGCODEPAGE"] = codepage
        doc.encoding = ezdxf.tools.codepage.toencoding(codepage)
    for name, color in (("文字レイヤー", 3), ("寸法", 5), ("ANNO", 1)):
        doc.layers.new(name, dxfattribs={"color": color})
    add_styles(doc)
    msp = doc.modelspace()
    add_texts(doc, msp)
    add_others(doc, msp)
    doc.saveas(path)
    doc.saveas(path.replace(".dxf", "_binary.dxf"), fmt="bin")


def main(folder):
    make("R12", f"{folder}/conversion_r12.dxf", codepage="ANSI_932")
    make("R2010", f"{folder}/conversion_r2010.dxf")


if __name__ == "__main__":
    main(sys.argv[1])
