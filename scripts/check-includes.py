#!/usr/bin/env python3
"""Fails, naming file and line, on an #include that crosses the graph in ARCHITECTURE.md.

Usage: check-includes.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def read_graph(path):
    """Folder -> folders it may include, from the ```graph block; '<SDL>' for SDL headers."""
    text = path.read_text(encoding="utf-8")
    block = re.search(r"^```graph\n(.*?)^```", text, re.S | re.M)
    if not block:
        sys.exit(f"{path}: no ```graph block")
    graph = {}
    for number, line in enumerate(block.group(1).splitlines(), start=text[: block.start(1)].count("\n") + 1):
        if not line.strip():
            continue
        folder, sep, uses = line.partition(":")
        if not sep:
            sys.exit(f"{path}:{number}: expected 'folder: folders it may include'")
        graph[folder.strip()] = set(uses.split())
    return graph


def folder_of(relative, folders):
    """The longest folder of the graph holding `relative`, or None."""
    best = None
    for folder in folders:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    graph = read_graph(root / "ARCHITECTURE.md")
    folders = [f for f in graph if not f.startswith("<")]
    sdl_users = graph.get("<SDL>", set())
    crossings = 0
    for folder in folders:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            owner = folder_of(relative, folders)
            if owner != folder:
                continue  # scanned as part of its own, longer folder
            allowed = graph[owner] | {owner}
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, target = match.groups()
                if kind == "<" and target.startswith("SDL"):
                    if owner not in sdl_users:
                        print(f"{relative}:{number}: {owner}/ may not include SDL (<{target}>); "
                              "see ARCHITECTURE.md")
                        crossings += 1
                    continue
                if "/" not in target:
                    continue  # beside the including file, or a system header
                used = folder_of(target, folders)
                if kind == "<" and used is None:
                    continue  # a system or third-party header (<nlohmann/json.hpp>)
                if used is None or used not in allowed:
                    print(f"{relative}:{number}: {owner}/ may not include \"{target}\" "
                          f"({used or 'outside the graph'}); see ARCHITECTURE.md")
                    crossings += 1
    if crossings:
        print(f"{crossings} include(s) cross the graph of ARCHITECTURE.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
