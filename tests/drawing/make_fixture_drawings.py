#!/usr/bin/python3
"""Makes the fixture drawings of the drawing and host tests with ezdxf, an
independent DXF library: R12 (Shift-JIS strings) and R2010 (UTF-8), each with
TEXT entities using every property, TrueType styles with ACAD extended data,
an SHX style, layers with Japanese names, blocks and some other entities;
each also as binary DXF (fixture_r12_binary.dxf, fixture_r2010_binary.dxf).

    make_fixture_drawings.py OUTPUT_FOLDER
"""
import sys

import ezdxf

# Style flags of the ACAD extended data (1071), as CAD programs write them:
# pitch and family in bits 0-7, character set in bits 8-15 (128: Shift-JIS).
ITALIC = 0x01000000
BOLD = 0x02000000
SHIFTJIS_PITCH = (128 << 8) | 0x11


def add_styles(doc):
    bold_italic = doc.styles.new("TT_BOLDITALIC", dxfattribs={"font": "ipaexm.ttf"})
    bold_italic.set_xdata("ACAD", [(1000, "IPAexMincho"), (1071, SHIFTJIS_PITCH | BOLD | ITALIC)])
    plain = doc.styles.new("TT_PLAIN", dxfattribs={"font": "ipaexg.ttf"})
    plain.set_xdata("ACAD", [(1000, "IPAexGothic"), (1071, SHIFTJIS_PITCH)])
    doc.styles.new("SHX_ROMANS", dxfattribs={"font": "romans.shx", "bigfont": "extfont.shx"})
    doc.styles.new("TTF_FILE_ONLY", dxfattribs={"font": "LiberationSans-Bold.ttf"})


def add_layers(doc):
    doc.layers.new("文字レイヤー", dxfattribs={"color": 3})
    doc.layers.new("ANNO", dxfattribs={"color": 1})


def add_blocks(doc):
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 1.0)
    mark.add_line((-1, 0), (1, 0))
    unused = doc.blocks.new("Unused_Block")
    unused.add_line((0, 0), (5, 5))


def add_entities(doc):
    msp = doc.modelspace()
    full = msp.add_text("袋文字 Full", dxfattribs={
        "style": "TT_BOLDITALIC", "layer": "文字レイヤー", "insert": (12.5, -3.0, 0.25), "height": 2.5,
        "width": 0.8, "rotation": 30.0, "oblique": 15.0, "text_generation_flag": 6,
    })
    full.dxf.handle  # noqa: B018 (the handle exists once the entity is in the model space)
    msp.add_text("plain", dxfattribs={"layer": "ANNO"})
    msp.add_text("shx text", dxfattribs={"style": "SHX_ROMANS", "insert": (100, 50), "height": 5})
    msp.add_text("file font", dxfattribs={"style": "TTF_FILE_ONLY", "insert": (0, 20), "height": 3})
    msp.add_text("no style", dxfattribs={"style": "NO_SUCH_STYLE", "insert": (0, 30), "height": 1})
    msp.add_line((0, 0), (10, 10), dxfattribs={"layer": "ANNO"})
    msp.add_circle((5, 5), 2.0)
    msp.add_blockref("MARK", (40, 40))
    msp.add_polyline2d([(0, 0), (3, 0), (3, 3)], close=True, dxfattribs={"layer": "文字レイヤー"})
    if doc.dxfversion > "AC1009":
        msp.add_mtext("multi line", dxfattribs={"insert": (0, 60), "char_height": 2})


def make(version, path, codepage=None):
    doc = ezdxf.new(version)
    if codepage:
        doc.header["$DWGCODEPAGE"] = codepage
        doc.encoding = ezdxf.tools.codepage.toencoding(codepage)
    doc.header["$CLAYER"] = "文字レイヤー"
    add_layers(doc)
    add_styles(doc)
    add_blocks(doc)
    add_entities(doc)
    doc.saveas(path)
    doc.saveas(path.replace(".dxf", "_binary.dxf"), fmt="bin")


def main(folder):
    make("R12", f"{folder}/fixture_r12.dxf", codepage="ANSI_932")
    make("R2010", f"{folder}/fixture_r2010.dxf")


if __name__ == "__main__":
    main(sys.argv[1])
