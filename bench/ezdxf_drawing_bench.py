#!/usr/bin/python3
"""Times ezdxf on the benchmark drawing: readfile, delete one entity, saveas.
Prints the best of three runs in milliseconds.

    ezdxf_drawing_bench.py DRAWING OUTPUT
"""
import sys
import time

import ezdxf


def run(path, output):
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    texts = msp.query("TEXT")
    msp.delete_entity(texts[len(texts) // 2])
    doc.saveas(output)
    return time.perf_counter() - start


def main(path, output):
    best = min(run(path, output) for _ in range(3))
    print(f"ezdxf readfile + delete + saveas: {best * 1000:.0f} ms")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
