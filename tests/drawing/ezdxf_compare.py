#!/usr/bin/python3
"""Reads a drawing before and after an edit with ezdxf, an independent DXF
library, and prints what changed, one fact a line:

    loaded 1
    audit <errors> <fixes>       (findings that the drawing before did not give)
    removed <handles of model-space entities gone>
    changed <handles of model-space entities that differ>
    added <types of the new model-space entities>
    added_layers <layers of the new entities>
    added_box <min x> <min y> <max x> <max y>   (of the new entities' points)
    added_frame <min u> <min v> <max u> <max v> (the same in the frame of a
                                                 point X, Y turned by DEGREES)
    blocks <names of the block definitions>
    layers <names of the layer table>

    ezdxf_compare.py BEFORE AFTER [X Y DEGREES]
"""
import math
import sys

import ezdxf


def points(entity):
    if entity.dxftype() == "POLYLINE":
        return [tuple(v.dxf.location) for v in entity.vertices]
    if entity.dxftype() == "LINE":
        return [tuple(entity.dxf.start), tuple(entity.dxf.end)]
    return []


def fingerprint(entity):
    attributes = entity.dxfattribs()
    attributes.pop("handle", None)
    attributes.pop("owner", None)
    return (entity.dxftype(), sorted((k, str(v)) for k, v in attributes.items()), points(entity))


def is_known_false_finding(doc, finding):
    # ezdxf 0.18 reports every SEQEND of a POLYLINE inside an R12 block
    # definition, its own R12 output included: not a fault of the drawing.
    return (doc.dxfversion == "AC1009" and finding.message.startswith("Deleted SEQEND(")
            and finding.message.endswith("invalid owner handle #None."))


def model_space(doc):
    return {e.dxf.handle: e for e in doc.modelspace()}


def frame_box(all_points, x, y, degrees):
    """The box of the points in the frame of the point X, Y turned by DEGREES."""
    turn = math.radians(degrees)
    us = [(p[0] - x) * math.cos(turn) + (p[1] - y) * math.sin(turn) for p in all_points]
    vs = [-(p[0] - x) * math.sin(turn) + (p[1] - y) * math.cos(turn) for p in all_points]
    return min(us), min(vs), max(us), max(vs)


def read_both(before_path, after_path):
    """Both drawings; None, after printing "loaded 0", when ezdxf cannot read the second."""
    before = ezdxf.readfile(before_path)
    try:
        return before, ezdxf.readfile(after_path)
    except Exception as error:  # report the failure to the test instead of a traceback
        print("loaded 0", str(error).replace("\n", " "))
        return None


def print_changes(before, after):
    """Prints the facts loaded, audit, finding, removed and changed; returns
    the model-space entities that are new."""
    old, new = model_space(before), model_space(after)
    old_prints = {h: fingerprint(e) for h, e in old.items()}
    new_prints = {h: fingerprint(e) for h, e in new.items()}
    earlier = before.audit()
    known = {(f.code, f.message) for f in earlier.errors + earlier.fixes}
    auditor = after.audit()
    errors = [f for f in auditor.errors if (f.code, f.message) not in known]
    fixes = [f for f in auditor.fixes
             if (f.code, f.message) not in known and not is_known_false_finding(after, f)]
    print("loaded 1")
    print("audit", len(errors), len(fixes))
    for entry in errors + fixes:
        print("finding", entry.code, entry.message.replace("\n", " "))
    print("removed", *sorted(h for h in old if h not in new))
    print("changed", *sorted(h for h in old if h in new and old_prints[h] != new_prints[h]))
    return [e for h, e in new.items() if h not in old]


def main(before_path, after_path, frame=None):
    drawings = read_both(before_path, after_path)
    if drawings is None:
        return
    before, after = drawings
    added = print_changes(before, after)
    print("added", *[e.dxftype() for e in added])
    print("added_layers", *sorted({e.dxf.layer for e in added}))
    all_points = [p for e in added for p in points(e)]
    if all_points:
        xs, ys = [p[0] for p in all_points], [p[1] for p in all_points]
        print("added_box", repr(min(xs)), repr(min(ys)), repr(max(xs)), repr(max(ys)))
    if all_points and frame:
        print("added_frame", *(repr(v) for v in frame_box(all_points, *frame)))
    print("blocks", *sorted(b.name for b in after.blocks))
    print("layers", *sorted(layer.dxf.name for layer in after.layers))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], [float(v) for v in sys.argv[3:6]] if len(sys.argv) > 3 else None)
