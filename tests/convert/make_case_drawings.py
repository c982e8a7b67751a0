#!/usr/bin/python3
"""Makes small drawings of the conversion tests with ezdxf, an independent
DXF library, each holding one TEXT "A" (style TT_PLAIN, IPAGothic) that
shows one case:

    property_<name>.dxf     R2010, the TEXT with one common property set
                            (invisible, true colour, line weight,
                            transparency, line type and its scale, colour
                            name, thickness)
    shift_jis_r12.dxf       R12 written in Shift-JIS without $DWGCODEPAGE,
                            as Japanese CAD programs write them: the TEXT
                            "日本語abc" on layer 文字レイヤー, and a TEXT whose
                            bytes are no Shift-JIS on layer 壊れた
    escaped_layers.dxf      R2010, TEXTs on layers X\\U+000DY and X\\U+000AY
                            (a carriage return and a line feed, escaped)
    version_<AC10xx>.dxf    R13 (AC1012) and R14 (AC1014): ezdxf writes no
                            release before R2000 but R12, so these are its
                            R2000 drawing with the version of R13 or R14,
                            which is how those releases write DXF (the same
                            subclasses and handles); R10 (AC1006) likewise
                            from its R12 drawing
    no_entities.dxf         R12 without ENTITIES section
    early_endsec.dxf        R2000 whose header has an ENDSEC before its last
                            variables, as older writers leave it

    make_case_drawings.py OUTPUT_FOLDER

Prints one line per drawing: <file> <handle of the TEXT "A" or ->.
"""
import sys

import ezdxf

H = 2.4637
TEXT = {"style": "TT_PLAIN", "layer": "文字レイヤー", "insert": (10, 20), "height": H}
PROPERTIES = {
    "invisible": {"invisible": 1},
    "true_color": {"color": 5, "true_color": 0x123456},
    "lineweight": {"lineweight": 35},
    "transparency": {"transparency": 0x0200007F},
    "linetype": {"linetype": "DASHED", "ltscale": 2.5},
    "color_name": {"true_color": 0xFF8000, "color_name": "ORANGE"},
    "thickness": {"thickness": 1.5},
    # Filled in by properties(): the handles of objects of the drawing.
    "material": {},
    "plot_style": {},
}


def new(version):
    doc = ezdxf.new(version, setup=["linetypes"])
    doc.layers.new("文字レイヤー", dxfattribs={"color": 3})
    style = doc.styles.new("TT_PLAIN", dxfattribs={"font": "ipag.ttf"})
    style.set_xdata("ACAD", [(1000, "IPAGothic"), (1071, (128 << 8) | 0x11)])
    return doc


def save(doc, folder, name, text=None):
    doc.saveas(f"{folder}/{name}")
    print(name, text.dxf.handle if text is not None and text.dxf.handle else "-")


def replace_bytes(folder, name, pairs):
    path = f"{folder}/{name}"
    data = open(path, "rb").read()
    for old, new_bytes in pairs:
        assert old in data, (name, old)
        data = data.replace(old, new_bytes)
    open(path, "wb").write(data)


def properties(folder):
    for name, attributes in PROPERTIES.items():
        doc = new("R2010")
        if name == "material":
            attributes = {"material_handle": doc.materials.get("Global").dxf.handle}
        if name == "plot_style":
            attributes = {"plotstyle_handle": doc.plotstyles.get("Normal").dxf.handle}
        text = doc.modelspace().add_text("A", dxfattribs={**TEXT, **attributes})
        save(doc, folder, f"property_{name}.dxf", text)
    # ezdxf reads the visibility but does not write it.
    replace_bytes(folder, "property_invisible.dxf", [("AcDbEntity\n  8\n文字レイヤー\n".encode(),
                                                      "AcDbEntity\n  8\n文字レイヤー\n 60\n     1\n".encode())])


def shift_jis(folder):
    doc = new("R12")
    doc.header["$DWGCODEPAGE"] = "ANSI_932"
    doc.encoding = "cp932"
    doc.layers.new("壊れた")
    msp = doc.modelspace()
    text = msp.add_text("日本語abc", dxfattribs=TEXT)
    msp.add_text("BROKEN", dxfattribs={**TEXT, "layer": "壊れた", "insert": (30, 20)})
    save(doc, folder, "shift_jis_r12.dxf", text)
    # No $DWGCODEPAGE, and a TEXT whose bytes no code page reads (a lead
    # byte of Shift-JIS followed by a line's end is no character, nor is
    # 0x81 one of Windows-1252).
    replace_bytes(folder, "shift_jis_r12.dxf", [(b"$DWGCODEPAGE\n  3\nANSI_932\n  9\n", b""),
                                                (b"\n  1\nBROKEN\n", b"\n  1\nAB\x81\n")])


def escaped_layers(folder):
    doc = new("R2010")
    msp = doc.modelspace()
    for layer, x in (("CRLAYER", 10), ("LFLAYER", 30)):
        doc.layers.new(layer)
        msp.add_text("A", dxfattribs={**TEXT, "layer": layer, "insert": (x, 20)})
    save(doc, folder, "escaped_layers.dxf")
    replace_bytes(folder, "escaped_layers.dxf", [(b"CRLAYER", b"X\\U+000DY"), (b"LFLAYER", b"X\\U+000AY")])


def versions(folder):
    for version, source in (("AC1012", "R2000"), ("AC1014", "R2000"), ("AC1006", "R12")):
        doc = new(source)
        # An ASCII layer: R2000 holds Japanese names as \U+ escapes, whose
        # backslashes ezdxf's audit holds against a name.
        doc.layers.new("ANNO")
        text = doc.modelspace().add_text("A", dxfattribs={**TEXT, "layer": "ANNO"})
        name = f"version_{version}.dxf"
        save(doc, folder, name, text)
        written = b"AC1015" if source == "R2000" else b"AC1009"
        replace_bytes(folder, name, [(b"$ACADVER\n  1\n" + written, b"$ACADVER\n  1\n" + version.encode())])


def no_entities(folder):
    path = f"{folder}/no_entities.dxf"
    with open(path, "w", encoding="ascii") as out:
        out.write("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                  "  0\nSECTION\n  2\nTABLES\n  0\nENDSEC\n  0\nEOF\n")
    print("no_entities.dxf -")


def early_endsec(folder):
    doc = new("R2000")
    text = doc.modelspace().add_text("A", dxfattribs=TEXT)
    save(doc, folder, "early_endsec.dxf", text)
    # The version stays first; the variables after it follow an ENDSEC of
    # their own, the header's last ENDSEC after them.
    replace_bytes(folder, "early_endsec.dxf", [(b"$ACADVER\n  1\nAC1015\n", b"$ACADVER\n  1\nAC1015\n  0\nENDSEC\n")])


def main(folder):
    properties(folder)
    shift_jis(folder)
    escaped_layers(folder)
    versions(folder)
    no_entities(folder)
    early_endsec(folder)


if __name__ == "__main__":
    main(sys.argv[1])
