#!/usr/bin/python3
"""Makes the drawings of the block and attribute conversion tests with ezdxf,
an independent DXF library: blocks_r2018.dxf and blocks_r12.dxf, each with

    block SIGN        a TEXT "Tp" (layer BLOCK_TEXT, turned 15 degrees,
                      centred) beside a LINE, inserted twice in the model
                      space: at 100,50, and at 200,0 turned 30 degrees at
                      scale 2
    an INSERT of SIGN with ATTRIBs "Tp" on layers ATT_PLAIN (centred at the
                      middle, turned 10 degrees), ATT_HIDDEN (invisible),
                      ATT_CONST (constant), ATT_BLANK (no value), and in R2018 ATT_MULTILINE (a
                      multi-line attribute)
    block FRAME       an INSERT of SIGN with an ATTRIB "Tp" on ATT_NESTED,
                      FRAME itself inserted at 0,-100
    an anonymous block *U with a TEXT on layer ANONYMOUS, inserted
    a model-space TEXT "Tp" on layer MODEL_TEXT

in the style TT (Liberation Sans); each also as binary DXF
(blocks_r2018_binary.dxf, blocks_r12_binary.dxf).

    make_block_drawings.py OUTPUT_FOLDER

Prints one line per TEXT and ATTRIB: <file> <layer> <handle>.
"""
import os
import sys

import ezdxf

H = 2.5
FONT = {"style": "TT", "height": H}


def add_attrib(insert, layer, at, flags=0, **more):
    attrib = insert.add_attrib(layer, "Tp", insert=at, dxfattribs={**FONT, "layer": layer, **more})
    attrib.dxf.flags = flags
    return attrib


def make(version, path):
    doc = ezdxf.new(version)
    doc.styles.new("TT", dxfattribs={"font": "LiberationSans-Regular.ttf"})
    sign = doc.blocks.new("SIGN")
    text = sign.add_text("Tp", dxfattribs={**FONT, "layer": "BLOCK_TEXT", "rotation": 15, "halign": 1})
    text.dxf.insert = text.dxf.align_point = (1, 2)
    sign.add_line((0, 0), (10, 0))
    msp = doc.modelspace()
    msp.add_blockref("SIGN", (100, 50))
    msp.add_blockref("SIGN", (200, 0), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2, "zscale": 2})
    tagged = msp.add_blockref("SIGN", (0, 100))
    plain = add_attrib(tagged, "ATT_PLAIN", (5, 105), rotation=10, halign=1, valign=2)
    plain.dxf.align_point = (5, 105)
    add_attrib(tagged, "ATT_HIDDEN", (5, 110), flags=1)
    add_attrib(tagged, "ATT_CONST", (5, 115), flags=2)
    tagged.add_attrib("ATT_BLANK", "", insert=(5, 125), dxfattribs={**FONT, "layer": "ATT_BLANK"})
    if version != "R12":
        multiline = add_attrib(tagged, "ATT_MULTILINE", (5, 120))
        mtext = msp.add_mtext("T\\Pp", dxfattribs={"style": "TT", "char_height": H, "insert": (5, 120)})
        multiline.embed_mtext(mtext)  # takes the MTEXT out of the model space
        note = doc.blocks.new("NOTE")
        note.add_mtext("N\\Pb", dxfattribs={"style": "TT", "char_height": H, "layer": "BLOCK_MTEXT"})
        msp.add_blockref("NOTE", (300, 0))
    frame = doc.blocks.new("FRAME")
    nested = frame.add_blockref("SIGN", (0, 0))
    add_attrib(nested, "ATT_NESTED", (3, 3))
    msp.add_blockref("FRAME", (0, -100))
    anonymous = doc.blocks.new_anonymous_block()
    anonymous.add_text("Tp", dxfattribs={**FONT, "layer": "ANONYMOUS", "insert": (0, 0)})
    msp.add_blockref(anonymous.name, (50, 50))
    msp.add_text("Tp", dxfattribs={**FONT, "layer": "MODEL_TEXT", "insert": (-20, 0)})
    doc.saveas(path)
    binary = path.replace(".dxf", "_binary.dxf")
    doc.saveas(binary, fmt="bin")
    named = [text, plain, nested.attribs[0]] + tagged.attribs[1:3] + list(msp.query('TEXT[layer=="MODEL_TEXT"]'))
    for entity in named:
        for file in (path, binary):
            print(os.path.basename(file), entity.dxf.layer, entity.dxf.handle)


if __name__ == "__main__":
    make("R2018", f"{sys.argv[1]}/blocks_r2018.dxf")
    make("R12", f"{sys.argv[1]}/blocks_r12.dxf")
