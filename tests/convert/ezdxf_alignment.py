#!/usr/bin/python3
"""The alignment table: TEXT entities of every horizontal (72: 0-5) and
vertical (73: 0-3) alignment, and where ezdxf places them.

    ezdxf_alignment.py make DRAWING
        writes an R2010 drawing of one TEXT "Tp" per alignment, each on a layer
        of its own named "ALIGN_<72>_<73>", turned by 30 degrees (or between
        two points for "aligned" and "fit"), in Liberation Sans; two more
        ("BELOW_0_0", "BELOW_1_3") have the extrusion 0,0,-1, five more
        ("FLIPPED_<72>_<73>_<71>") are backward, upside down or both.

    ezdxf_alignment.py compare BEFORE AFTER
        prints, for each of these TEXT entities of BEFORE:
            deviation <layer> <d>
        where d is the largest difference, in heights of the TEXT, between the
        box ezdxf places the TEXT in (its text layout tools: from the bottom of
        the descenders to the height, along the advance width less the side
        bearings of the first and last letter) and the box of the lettering on
        that layer in AFTER, both in the TEXT's own frame.

ezdxf measures the font with matplotlib where it can; here the font is
measured with fontTools the way ezdxf measures it (the height of the capitals,
the depth of "p", the advance widths), and ezdxf's own placement rules do the
rest (alignment shifts, stretching, the point of "aligned" and "fit").
"""
import math
import subprocess
import sys

import ezdxf
from ezdxf.math import Vec3
from ezdxf.tools.fonts import AbstractFont, FontMeasurements
from ezdxf.tools.text import TextLine, unified_alignment
from ezdxf.enums import TextEntityAlignment
from fontTools.ttLib import TTFont

HEIGHT = 2.5
CONTENTS = "Tp"
FONT_FILE = "LiberationSans-Regular.ttf"


class MeasuredFont(AbstractFont):
    """A TrueType font measured as ezdxf measures one, scaled so that its
    capital "A" is `cap_height` high."""

    def __init__(self, path, cap_height):
        font = TTFont(path)
        self._cmap = font.getBestCmap()
        self._glyf = font["glyf"]
        self._hmtx = font["hmtx"]
        self._scale = cap_height / self._glyph("A").yMax
        descender = -self._glyph("p").yMin * self._scale
        super().__init__(FontMeasurements(0, cap_height, cap_height / 2, descender))

    def _glyph(self, character):
        return self._glyf[self._cmap[ord(character)]]

    def text_width(self, text):
        return sum(self._hmtx[self._cmap[ord(c)]][0] for c in text) * self._scale

    def space_width(self):
        return self.text_width(" ")

    def ink_insets(self, text):
        """The side bearings of the line's ends: how far its ink stands in
        from the ends of its advance width."""
        first, last = self._glyph(text[0]), self._glyph(text[-1])
        last_advance = self._hmtx[self._cmap[ord(text[-1])]][0]
        return first.xMin * self._scale, (last_advance - last.xMax) * self._scale


def font_path():
    return subprocess.run(["fc-match", "-f", "%{file}", "Liberation Sans"], capture_output=True, text=True,
                          check=True).stdout


def make(path):
    doc = ezdxf.new("R2010")
    doc.styles.new("ALIGN", dxfattribs={"font": FONT_FILE})
    msp = doc.modelspace()
    for h in range(6):
        for v in range(4):
            at = Vec3(20 * h, 10 * v)
            text = msp.add_text(CONTENTS, dxfattribs={"style": "ALIGN", "height": HEIGHT, "layer": f"ALIGN_{h}_{v}",
                                                      "rotation": 30, "halign": h, "valign": v})
            if h in (3, 5):  # aligned, fit: between two points 8 units apart, 20 degrees up
                text.dxf.insert = at
                text.dxf.align_point = at + Vec3.from_deg_angle(20, 8)
            else:
                text.dxf.insert = at + (1, 1)  # not where the lettering goes, unless left on the baseline
                text.dxf.align_point = at
    for h, v in ((0, 0), (1, 3)):
        text = msp.add_text(CONTENTS, dxfattribs={"style": "ALIGN", "height": HEIGHT, "layer": f"BELOW_{h}_{v}",
                                                  "rotation": 30, "halign": h, "valign": v,
                                                  "extrusion": (0, 0, -1)})
        text.dxf.insert = text.dxf.align_point = Vec3(-30, 10 * v)
    # Mirrored backward (2), upside down (4) or both (6): about the point
    # the TEXT is aligned at.
    for n, (h, v, flags) in enumerate(((2, 3, 2), (1, 1, 4), (4, 0, 6), (5, 0, 2), (0, 2, 4))):
        at = Vec3(20 * n, -20)
        text = msp.add_text(CONTENTS, dxfattribs={"style": "ALIGN", "height": HEIGHT, "layer": f"FLIPPED_{h}_{v}_{flags}",
                                                  "rotation": 30, "halign": h, "valign": v,
                                                  "text_generation_flag": flags})
        text.dxf.insert = at
        text.dxf.align_point = at + Vec3.from_deg_angle(30, 8) if h == 5 else at
    doc.saveas(path)


def expected_corners(text, font):
    """ezdxf's box of the TEXT, in its plane (OCS), and the frame's origin and
    angle."""
    line = TextLine(text.plain_text(), font)
    alignment = text.get_align_enum()
    insert, angle = text.dxf.insert, math.radians(text.dxf.rotation)
    if alignment in (TextEntityAlignment.ALIGNED, TextEntityAlignment.FIT):
        p1, p2 = text.dxf.insert, text.dxf.align_point
        line.stretch(alignment, p1, p2)
        insert, angle = p1.lerp(p2, 0.5), (p2 - p1).angle
    elif alignment != TextEntityAlignment.LEFT:
        insert = text.dxf.align_point
    halign, valign = unified_alignment(text)
    return line.corner_vertices(insert, halign, valign, angle), insert, angle, line.width / font.text_width(
        text.plain_text())


def frame_box(points, origin, angle):
    local = [(Vec3(p) - origin).rotate(-angle) for p in points]
    return [min(p.x for p in local), min(p.y for p in local), max(p.x for p in local), max(p.y for p in local)]


def lettering_points(after, layer):
    points = []
    for entity in after.modelspace().query(f'POLYLINE[layer=="{layer}"]'):
        points.extend(v.dxf.location for v in entity.vertices)
    return points


def compare(before_path, after_path):
    before, after = ezdxf.readfile(before_path), ezdxf.readfile(after_path)
    font = MeasuredFont(font_path(), HEIGHT)
    for text in before.modelspace().query("TEXT"):
        layer = text.dxf.layer
        corners, origin, angle, stretch = expected_corners(text, font)
        expected = frame_box(corners, origin, angle)
        # The letters' ink, not their advances, makes the lettering's box.
        left, right = font.ink_insets(text.plain_text())
        expected[0] += left * stretch
        expected[2] -= right * stretch
        # ezdxf mirrors a flipped TEXT about the point it is aligned at.
        flags = text.dxf.text_generation_flag
        if flags & 2:
            expected[0], expected[2] = -expected[2], -expected[0]
        if flags & 4:
            expected[1], expected[3] = -expected[3], -expected[1]
        ocs = text.ocs()
        points = [ocs.from_wcs(p) for p in lettering_points(after, layer)]
        if not points:
            print("deviation", layer, "inf")
            continue
        got = frame_box(points, origin, angle)
        print("deviation", layer, repr(max(abs(a - b) for a, b in zip(expected, got)) / HEIGHT))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        compare(sys.argv[2], sys.argv[3])
