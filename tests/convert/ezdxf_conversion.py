#!/usr/bin/python3
"""Reads a drawing before and after a conversion with ezdxf, an independent
DXF library, and prints what changed, one fact a line:

    loaded 1
    audit <errors> <fixes>        (findings that the drawing before did not give)
    finding <code> <message>
    removed <handles of model-space entities gone>
    changed <handles of model-space entities that differ>
    added <number of new model-space entities>
    added_types <kinds of the new entities, each once>
    added_layers <layers of the new entities>
    added_colors <colours of the new entities (256: by layer)>
    added_z <elevations of the new entities>
    closed <1 when every new POLYLINE is closed>

and, for each handle given, the box of the new entities in the frame of the
TEXT it had before (moved by minus its insertion point, turned by minus its
rotation) and the TEXT's height:

    local_box <min x> <min y> <max x> <max y>
    text_height <height>

    ezdxf_conversion.py BEFORE AFTER [TEXT_HANDLE]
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


def elevations(entity):
    # A 2-D polyline lies at its elevation; its vertices' z means nothing.
    if entity.dxftype() == "POLYLINE" and entity.is_2d_polyline:
        return [entity.dxf.elevation[2]]
    return [p[2] for p in points(entity)]


def local_box(text, added):
    x0, y0 = text.dxf.insert[0], text.dxf.insert[1]
    angle = math.radians(text.dxf.rotation)
    c, s = math.cos(angle), math.sin(angle)
    local = []
    for entity in added:
        for x, y, _ in points(entity):
            dx, dy = x - x0, y - y0
            local.append((c * dx + s * dy, -s * dx + c * dy))
    xs, ys = [p[0] for p in local], [p[1] for p in local]
    return min(xs), min(ys), max(xs), max(ys)


def main(before_path, after_path, text_handle=None):
    before = ezdxf.readfile(before_path)
    try:
        after = ezdxf.readfile(after_path)
    except Exception as error:  # report the failure to the test instead of a traceback
        print("loaded 0", str(error).replace("\n", " "))
        return
    old = {e.dxf.handle: e for e in before.modelspace()}
    new = {e.dxf.handle: e for e in after.modelspace()}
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
    print("changed", *sorted(h for h in old if h in new and fingerprint(old[h]) != fingerprint(new[h])))
    added = [e for h, e in new.items() if h not in old]
    print("added", len(added))
    print("added_types", *sorted({e.dxftype() for e in added}))
    print("added_layers", *sorted({e.dxf.layer for e in added}))
    print("added_colors", *sorted({e.dxf.color for e in added}))
    print("added_z", *sorted({repr(z) for e in added for z in elevations(e)}))
    print("closed", int(all(e.is_closed for e in added if e.dxftype() == "POLYLINE")))
    if text_handle and added:
        print("local_box", *(repr(v) for v in local_box(old[text_handle], added)))
        print("text_height", repr(old[text_handle].dxf.height))


if __name__ == "__main__":
    main(*sys.argv[1:])
