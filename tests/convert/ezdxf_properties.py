#!/usr/bin/python3
"""Reads a drawing before and after a conversion with ezdxf, an independent
DXF library, and prints the common properties of the TEXT that was
converted and of the new entities, one fact a line (besides the facts of
ezdxf_compare.py: loaded, audit, removed, changed):

    text_<property> <value of the TEXT, - when it has none>
    polyline_<property> <values of the new POLYLINEs, each once>
    vertex_<property> <values of their VERTEX entities, each once>
    line_<property> <values of the new LINEs, each once>

    ezdxf_properties.py BEFORE AFTER TEXT_HANDLE
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drawing"))
from ezdxf_compare import print_changes, read_both  # noqa: E402

PROPERTIES = ["layer", "linetype", "color", "true_color", "color_name", "lineweight", "ltscale", "invisible",
              "transparency", "thickness", "material_handle", "plotstyle_handle"]


def value(entity, name):
    """The property's value, "-" when the entity has none or cannot have it."""
    found = entity.dxf.get(name) if entity.dxf.is_supported(name) else None
    return "-" if found is None else str(found)


def main(before_path, after_path, text_handle):
    drawings = read_both(before_path, after_path)
    if drawings is None:
        return
    before, after = drawings
    added = print_changes(before, after)
    text = before.entitydb[text_handle]
    kinds = {
        "polyline": [e for e in added if e.dxftype() == "POLYLINE"],
        "vertex": [v for e in added if e.dxftype() == "POLYLINE" for v in e.vertices],
        "line": [e for e in added if e.dxftype() == "LINE"],
    }
    for name in PROPERTIES:
        print(f"text_{name}", value(text, name))
        for kind, entities in kinds.items():
            print(f"{kind}_{name}", *sorted({value(e, name) for e in entities}))


if __name__ == "__main__":
    main(*sys.argv[1:4])
