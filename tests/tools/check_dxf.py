#!/usr/bin/python3
"""Reads a DXF file with ezdxf, an independent DXF library, and prints what it
sees as one line of JSON: whether it loaded, the audit's findings, and the
entities of the model space."""
import json
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:  # report the failure to the test instead of a traceback
        print(json.dumps({"loaded": False, "error": str(error)}))
        return
    auditor = doc.audit()
    polylines = [e for e in doc.modelspace() if e.dxftype() == "POLYLINE"]
    lines = [e for e in doc.modelspace() if e.dxftype() == "LINE"]
    print(json.dumps({
        "loaded": True,
        "version": doc.dxfversion,
        "audit_errors": len(auditor.errors),
        "audit_fixes": len(auditor.fixes),
        "polylines": len(polylines),
        "closed_2d": sum(1 for p in polylines if p.is_closed and p.is_2d_polyline),
        "vertices": [len(p.vertices) for p in polylines],
        "lines": len(lines),
        "layers": sorted({e.dxf.layer for e in doc.modelspace()}),
    }))


if __name__ == "__main__":
    main(sys.argv[1])
