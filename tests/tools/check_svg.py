#!/usr/bin/python3
"""Reads an SVG file with Python's XML parser and prints what it holds, one
item a line, for the tests to read:

    svg WIDTH HEIGHT                 the root's size attributes
    viewbox X Y W H
    group LAYER-FLAG ID<TAB>LABEL     a <g>; LAYER-FLAG 1 when an Inkscape layer
    path FILL STROKE CLOSED-FLAG     a <path> of that group
    sub X Y X Y ...                  a subpath of that path (M, then its L points)
    rendered yes|no|unavailable      rsvg-convert's rendering to PNG, when installed

or "error MESSAGE" when the file is not well-formed XML."""
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
INKSCAPE = "{http://www.inkscape.org/namespaces/inkscape}"


def path_points(d):
    """The subpaths of a path of M, L and Z commands, each a list of [x, y]."""
    subpaths = []
    for command, arguments in re.findall(r"([MLZ])([^MLZ]*)", d):
        if command == "M":
            subpaths.append([])
        if command in "ML":
            x, y = arguments.split(",")
            subpaths[-1].append([float(x), float(y)])
    return subpaths


def render(path):
    if shutil.which("rsvg-convert") is None:
        return None
    png = path + ".png"
    done = subprocess.run(["rsvg-convert", "-o", png, path], capture_output=True)
    return done.returncode == 0 and os.path.getsize(png) > 0


def main(path):
    try:
        root = ET.parse(path).getroot()
    except Exception as error:  # report the failure to the test instead of a traceback
        print("error", str(error).replace("\n", " "))
        return
    if root.tag != SVG + "svg":
        print("error the root element is", root.tag)
        return
    print("svg", root.get("width"), root.get("height"))
    print("viewbox", *root.get("viewBox").split())
    for group in root.findall(SVG + "g"):
        layer = 1 if group.get(INKSCAPE + "groupmode") == "layer" else 0
        print("group", layer, group.get("id") + "\t" + str(group.get(INKSCAPE + "label")))
        for p in group.findall(SVG + "path"):
            d = p.get("d")
            print("path", p.get("fill"), p.get("stroke"), 1 if d.rstrip().endswith("Z") else 0)
            for subpath in path_points(d):
                print("sub", *[f"{v!r}" for point in subpath for v in point])
    rendered = render(path)
    print("rendered", "unavailable" if rendered is None else ("yes" if rendered else "no"))


if __name__ == "__main__":
    main(sys.argv[1])
