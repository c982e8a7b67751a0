#!/usr/bin/python3
"""Reads lettering with arcs with ezdxf and prints as one line of JSON what it
sees: the audit's findings, the polylines and their arcs (by ezdxf's own
reading of the bulges), and how far the farthest end of a hatch LINE lies from
the outline -- straight pieces and arcs -- that it should end on."""
import json
import math
import sys

import ezdxf
from ezdxf.math import Vec2, bulge_to_arc


def pieces(polyline):
    points = [(Vec2(v.dxf.location), v.dxf.bulge) for v in polyline.vertices]
    for i, (start, bulge) in enumerate(points):
        yield start, points[(i + 1) % len(points)][0], bulge


def distance_to_piece(p, start, end, bulge):
    if bulge == 0:
        d = end - start
        t = 0 if d.magnitude == 0 else max(0.0, min(1.0, (p - start).dot(d) / (d.magnitude ** 2)))
        return (p - (start + d * t)).magnitude
    center, start_angle, end_angle, radius = bulge_to_arc(start, end, bulge)
    angle = math.atan2(p.y - center.y, p.x - center.x)
    span = (end_angle - start_angle) % (2 * math.pi)
    if (angle - start_angle) % (2 * math.pi) <= span + 1e-12:
        return abs((p - center).magnitude - radius)
    return min((p - start).magnitude, (p - end).magnitude)


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    polylines = [e for e in doc.modelspace() if e.dxftype() == "POLYLINE"]
    all_pieces = [piece for p in polylines for piece in pieces(p)]
    farthest = 0.0
    for line in doc.modelspace().query("LINE"):
        for end in (Vec2(line.dxf.start), Vec2(line.dxf.end)):
            farthest = max(farthest, min(distance_to_piece(end, *piece) for piece in all_pieces))
    print(json.dumps({
        "audit_errors": len(auditor.errors),
        "polylines": len(polylines),
        "vertices": sum(len(p.vertices) for p in polylines),
        "arcs": sum(1 for piece in all_pieces if piece[2] != 0),
        "lines": len(doc.modelspace().query("LINE")),
        "farthest_hatch_end": farthest,
    }))


if __name__ == "__main__":
    main(sys.argv[1])
