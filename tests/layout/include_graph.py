#!/usr/bin/env python3
"""The include graph between the program's folders.

    include_graph.py SOURCE_DIR            prints each folder and the folders it includes
    include_graph.py SOURCE_DIR --check    fails when the graph has a cycle or differs from
                                           the table in README.md ("Folder" and "Includes")

A folder is a top-level folder with a CMakeLists.txt that builds part of the
program (tests, bench, fuzz, packaging and po are not part of it).
"""
import pathlib
import re
import sys

NOT_PROGRAM = {"tests", "bench", "fuzz", "packaging", "po", "cmake", "scripts"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z0-9_]+)/', re.M)


def program_folders(root):
    return sorted(p.name for p in root.iterdir()
                  if p.is_dir() and (p / "CMakeLists.txt").exists() and p.name not in NOT_PROGRAM
                  and not p.name.startswith("build") and not p.name.startswith("."))


def include_graph(root):
    folders = program_folders(root)
    graph = {}
    for folder in folders:
        used = set()
        for source in (root / folder).rglob("*"):
            if source.suffix in (".cpp", ".h"):
                used.update(INCLUDE.findall(source.read_text(encoding="utf-8")))
        graph[folder] = sorted(f for f in used if f in folders and f != folder)
    return graph


def cycle(graph):
    """A cycle as a list of folders, or None."""
    state = {}

    def visit(folder, path):
        state[folder] = "open"
        for used in graph[folder]:
            if state.get(used) == "open":
                return path[path.index(used):] + [used]
            if used not in state:
                found = visit(used, path + [used])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in graph:
        if folder not in state:
            found = visit(folder, [folder])
            if found:
                return found
    return None


def readme_table(root):
    """The README's layout table: folder -> the folders it includes."""
    table = {}
    for line in (root / "README.md").read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) >= 3 and re.fullmatch(r"`[a-z0-9_]+/`", cells[0]):
            used = re.findall(r"`([a-z0-9_]+)/`", cells[1])
            table[cells[0].strip("`/")] = sorted(used)
    return table


def main():
    root = pathlib.Path(sys.argv[1])
    graph = include_graph(root)
    if "--check" not in sys.argv:
        for folder, used in graph.items():
            print(f"{folder}: {' '.join(used)}")
        return 0
    failed = False
    found = cycle(graph)
    if found:
        print("the folders include each other in a cycle: " + " -> ".join(found))
        failed = True
    table = readme_table(root)
    for folder in sorted(set(graph) | set(table)):
        if graph.get(folder) != table.get(folder):
            print(f"{folder}/: the sources include {graph.get(folder)}, README.md says {table.get(folder)}")
            failed = True
    if not failed:
        print(f"{len(graph)} folders, no cycle, as README.md shows them")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
