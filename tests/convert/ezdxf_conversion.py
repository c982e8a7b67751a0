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
import os
import sys

# The entities compared as the drawing tests compare them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drawing"))
from ezdxf_compare import frame_box, points, print_changes, read_both  # noqa: E402


def elevations(entity):
    # A 2-D polyline lies at its elevation; its vertices' z means nothing.
    if entity.dxftype() == "POLYLINE" and entity.is_2d_polyline:
        return [entity.dxf.elevation[2]]
    return [p[2] for p in points(entity)]


def main(before_path, after_path, text_handle=None):
    drawings = read_both(before_path, after_path)
    if drawings is None:
        return
    before, after = drawings
    added = print_changes(before, after)
    print("added", len(added))
    print("added_types", *sorted({e.dxftype() for e in added}))
    print("added_layers", *sorted({e.dxf.layer for e in added}))
    print("added_colors", *sorted({e.dxf.color for e in added}))
    print("added_z", *sorted({repr(z) for e in added for z in elevations(e)}))
    print("closed", int(all(e.is_closed for e in added if e.dxftype() == "POLYLINE")))
    if text_handle and added:
        text = before.entitydb[text_handle]
        all_points = [p for e in added for p in points(e)]
        box = frame_box(all_points, text.dxf.insert[0], text.dxf.insert[1], text.dxf.rotation)
        print("local_box", *(repr(v) for v in box))
        print("text_height", repr(text.dxf.height))


if __name__ == "__main__":
    main(*sys.argv[1:])
