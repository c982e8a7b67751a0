#!/usr/bin/python3
"""Writes the drawing of the drawing benchmark with ezdxf: an R2010 drawing of
N model-space entities (TEXT, LINE and small 2-D POLYLINEs, a third each,
spread over a grid), on a few layers. With "texts", all N are TEXTs: the
drawing the conversion's memory benchmark converts.

    make_bench_drawing.py OUTPUT N [texts]
"""
import sys

import ezdxf


def main(path, count, texts_only=False):
    doc = ezdxf.new("R2010")
    for name in ("TEXT", "LINES", "OUTLINES"):
        doc.layers.new(name)
    msp = doc.modelspace()
    for i in range(count):
        x, y = (i % 400) * 10.0, (i // 400) * 10.0
        kind = 0 if texts_only else i % 3
        if kind == 0:
            msp.add_text(f"T{i}", dxfattribs={"layer": "TEXT", "insert": (x, y), "height": 2.5, "rotation": i % 360})
        elif kind == 1:
            msp.add_line((x, y), (x + 5.5, y + 3.25), dxfattribs={"layer": "LINES"})
        else:
            msp.add_polyline2d([(x, y), (x + 4, y), (x + 4, y + 4)], close=True, dxfattribs={"layer": "OUTLINES"})
    doc.saveas(path)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3:] == ["texts"])
