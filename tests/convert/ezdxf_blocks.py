#!/usr/bin/python3
"""Reads a drawing of make_block_drawings.py before and after its conversion
with --blocks with ezdxf, an independent DXF library, and prints one fact a
line:

    audit <errors> <fixes>          (findings the drawing before did not give)
    handles_unique <1 when no handle is used twice, all below $HANDSEED>
    block_entities_<block> <kinds of its entities, sorted>
    block_owned_<block> <1 when each entity names the block's record as owner>
    deviation_<name> <d>            for each INSERT of SIGN in the model space
                                    ("insert_<n>", the TEXT of the block as the
                                    insert shows it) and for ATT_PLAIN: the
                                    largest difference, in heights of the TEXT,
                                    between ezdxf's box of the text and the box
                                    of the lettering on its layer
    attrib_<layer> <flags> <value>  for every ATTRIB, nested ones included
    model_layers <layers of the model-space POLYLINEs, sorted>
    anonymous_texts <TEXTs left in the anonymous blocks (*U…)>

    ezdxf_blocks.py BEFORE AFTER
"""
import io
import os
import sys

import ezdxf
from ezdxf.lldxf import tagger

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drawing"))
from ezdxf_alignment import MeasuredFont, expected_corners, font_path, frame_box  # noqa: E402
from ezdxf_compare import is_known_false_finding, points  # noqa: E402


def deviation(text, lettering_points):
    """How far the lettering's box stands from ezdxf's box of the text, in
    heights of the text, as ezdxf_alignment.py measures it."""
    font = MeasuredFont(font_path(), text.dxf.height)
    corners, origin, angle, stretch = expected_corners(text, font)
    expected = frame_box(corners, origin, angle)
    left, right = font.ink_insets(text.plain_text())
    expected[0] += left * stretch
    expected[2] -= right * stretch
    if not lettering_points:
        return float("inf")
    got = frame_box([ezdxf.math.Vec3(p) for p in lettering_points], origin, angle)
    return max(abs(a - b) for a, b in zip(expected, got)) / text.dxf.height


def handles_unique(path):
    """Every handle (5, and 105 of a DIMSTYLE) once, all below $HANDSEED;
    the file read as tags, ASCII or binary."""
    with open(path, "rb") as file:
        data = file.read()
    if data.startswith(b"AutoCAD Binary DXF"):
        tags = list(tagger.binary_tags_loader(data))
    else:
        tags = list(tagger.ascii_tags_loader(io.StringIO(data.decode("utf-8", errors="replace"))))
    seed = next(int(value, 16) for (_, name), (_, value) in zip(tags, tags[1:]) if name == "$HANDSEED")
    section, handles = "", []
    for (previous_code, previous), (code, value) in zip(tags, tags[1:]):
        if previous_code == 0 and previous == "SECTION":
            section = value
        if section != "HEADER" and code in (5, 105) and value:
            handles.append(int(value, 16))
    return len(handles) == len(set(handles)) and max(handles) < seed


def audit(before, after):
    earlier = before.audit()
    known = {(f.code, f.message) for f in earlier.errors + earlier.fixes}
    auditor = after.audit()
    errors = [f for f in auditor.errors if (f.code, f.message) not in known]
    fixes = [f for f in auditor.fixes if (f.code, f.message) not in known and not is_known_false_finding(after, f)]
    print("audit", len(errors), len(fixes))
    for entry in errors + fixes:
        print("finding", entry.code, entry.message.replace("\n", " "))


def attribs(doc):
    layouts = [doc.modelspace()] + [block for block in doc.blocks if not block.name.startswith("*")]
    for layout in layouts:
        for insert in layout.query("INSERT"):
            yield from insert.attribs


def main(before_path, after_path):
    before, after = ezdxf.readfile(before_path), ezdxf.readfile(after_path)
    audit(before, after)
    print("handles_unique", int(handles_unique(after_path)))
    for name in ("SIGN", "FRAME", "NOTE"):
        block = after.blocks.get(name)
        if block is None:
            continue
        print(f"block_entities_{name}", *sorted({e.dxftype() for e in block}))
        owner = block.block_record_handle
        print(f"block_owned_{name}", int(all(e.dxf.owner == owner for e in block)))
    old_inserts = before.modelspace().query('INSERT[name=="SIGN"]')
    new_inserts = after.modelspace().query('INSERT[name=="SIGN"]')
    for n, (old, new) in enumerate(zip(old_inserts, new_inserts)):
        text = next(e for e in old.virtual_entities() if e.dxftype() == "TEXT")
        lettering = [p for e in new.virtual_entities() if e.dxftype() == "POLYLINE" for p in points(e)]
        print(f"deviation_insert_{n}", repr(deviation(text, lettering)))
    plain = next(a for a in attribs(before) if a.dxf.layer == "ATT_PLAIN")
    lettering = [p for e in after.modelspace().query('POLYLINE[layer=="ATT_PLAIN"]') for p in points(e)]
    print("deviation_ATT_PLAIN", repr(deviation(plain, lettering)))
    for attrib in attribs(after):
        print(f"attrib_{attrib.dxf.layer}", attrib.dxf.flags, attrib.dxf.text)
    print("model_layers", *sorted({e.dxf.layer for e in after.modelspace().query("POLYLINE")}))
    anonymous = [b for b in after.blocks if b.name.startswith("*U")]
    print("anonymous_texts", sum(len(b.query("TEXT")) for b in anonymous))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
