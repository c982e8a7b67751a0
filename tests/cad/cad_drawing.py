#!/usr/bin/python3
"""The drawing of the end-to-end tests of the CAD automation, made with ezdxf,
an independent DXF library (tests/drawing/ezdxf_compare.py reads it back).

    cad_drawing.py make OUT.dxf [--quoted-layer] [--twin-blocks NAME]
        Writes an R2010 drawing whose current layer is "文字レイヤー" (in double
        quotes with --quoted-layer), with TrueType and SHX text styles and one
        TEXT (or MTEXT) for each case of the conversion (one of them aligned); prints "case handle"
        for each. --twin-blocks NAME adds two block definitions named NAME in
        mixed case and in upper case.

"""
import sys

import ezdxf

ITALIC = 0x01000000
BOLD = 0x02000000
SHIFTJIS_PITCH = (128 << 8) | 0x11

# case: (contents, style, layer, height, width factor, rotation, flags, insertion point)
TEXTS = {
    "rotated": ("ABC", "TT_PLAIN", "ANNO", 2.5, 1.0, 30.0, 0, (100.0, 50.0)),
    "mirrored": ("ABC", "TT_PLAIN", "ANNO", 2.5, 0.8, 0.0, 2, (20.0, 10.0)),
    "upside_down": ("ABC", "TT_PLAIN", "ANNO", 2.5, 0.8, 0.0, 4, (30.0, 10.0)),
    "both": ("ABC", "TT_PLAIN", "ANNO", 2.5, 0.8, 0.0, 6, (40.0, 10.0)),
    "bold_italic": ("ABC", "TT_BOLDITALIC", "文字レイヤー", 3.0, 1.0, 0.0, 0, (50.0, 10.0)),
    "plain": ("ABC", "TT_PLAIN", "文字レイヤー", 3.0, 1.0, 0.0, 0, (60.0, 10.0)),
    "shx": ("ABC", "SHX_ROMANS", "ANNO", 2.0, 1.0, 0.0, 0, (70.0, 10.0)),
    "no_such_style": ("ABC", "NO_SUCH_STYLE", "ANNO", 2.0, 1.0, 0.0, 0, (80.0, 10.0)),
    "empty": ("", "TT_PLAIN", "ANNO", 2.0, 1.0, 0.0, 0, (90.0, 10.0)),
}


def make(path, quoted_layer, twin_blocks):
    doc = ezdxf.new("R2010")
    doc.layers.new("文字レイヤー", dxfattribs={"color": 3})
    doc.layers.new("ANNO", dxfattribs={"color": 1})
    bold_italic = doc.styles.new("TT_BOLDITALIC", dxfattribs={"font": "ipaexm.ttf"})
    bold_italic.set_xdata("ACAD", [(1000, "IPAexMincho"), (1071, SHIFTJIS_PITCH | BOLD | ITALIC)])
    plain = doc.styles.new("TT_PLAIN", dxfattribs={"font": "ipaexg.ttf"})
    plain.set_xdata("ACAD", [(1000, "IPAexGothic"), (1071, SHIFTJIS_PITCH)])
    doc.styles.new("SHX_ROMANS", dxfattribs={"font": "romans.shx"})
    if twin_blocks:
        doc.blocks.new(twin_blocks).add_line((0, 0), (1, 1))
        # ezdxf keeps block names unique in any case; the second one is
        # renamed in the file below.
        doc.blocks.new("TWIN_PLACEHOLDER").add_line((0, 0), (2, 2))
    msp = doc.modelspace()
    handles = {}
    for case, (text, style, layer, height, width, rotation, flags, insert) in TEXTS.items():
        entity = msp.add_text(text, dxfattribs={
            "style": style, "layer": layer, "height": height, "width": width, "rotation": rotation,
            "text_generation_flag": flags, "insert": insert})
        handles[case] = entity.dxf.handle
    # Right-aligned at the top: the lettering's top right corner goes to the
    # alignment point, not to the insertion point.
    handles["top_right"] = msp.add_text("ABC", dxfattribs={
        "style": "TT_PLAIN", "layer": "ANNO", "height": 2.5, "insert": (110.0, 50.0), "halign": 2, "valign": 3,
        "align_point": (120.0, 50.0)}).dxf.handle
    handles["mtext"] = msp.add_mtext("ABC", dxfattribs={"insert": (0, 60), "char_height": 2}).dxf.handle
    doc.header["$CLAYER"] = "文字レイヤー"
    doc.saveas(path)
    with open(path, encoding="utf-8") as file:
        content = file.read()
    if quoted_layer:
        content = content.replace("$CLAYER\n  8\n文字レイヤー\n", '$CLAYER\n  8\n"文字レイヤー"\n', 1)
    if twin_blocks:
        content = content.replace("TWIN_PLACEHOLDER", twin_blocks.upper())
    with open(path, "w", encoding="utf-8") as file:
        file.write(content)
    for case, handle in handles.items():
        print(case, handle)


if __name__ == "__main__":
    quoted = "--quoted-layer" in sys.argv
    twins = sys.argv[sys.argv.index("--twin-blocks") + 1] if "--twin-blocks" in sys.argv else None
    make(sys.argv[2], quoted, twins)
