#!/usr/bin/env python3
"""Fails when an #include line under src/ runs against the direction of the layers:

    app -> shell -> main_window -> workbench, online, reminders, search -> navigation, launch
        -> dialogs -> records, config -> db -> platform, text

The shell reacts to the events of the main window's panels; the panels hold the workbench's
templates and the navigation trees. The workbench starts modules through the launcher and the
reminder panel fills its list with the list filler, so those parts sit above navigation and
launch.

A folder may include its own headers and those of every layer below it; records may include
config, not the other way round. Usage: include_direction.py SRC_DIR
"""
import pathlib
import re
import sys

# Each layer, top first; a folder may include the folders of its own entry (but itself only
# within the same folder) and of every entry after it.
LAYERS = [
    ["app"],
    ["shell"],
    ["main_window"],
    ["workbench", "online", "reminders", "search"],
    ["navigation", "launch"],
    ["dialogs"],
    ["records"],
    ["config"],
    ["db"],
    ["platform"],
    ["text"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')


def allowed_targets(folder):
    for i, layer in enumerate(LAYERS):
        if folder in layer:
            return {f for below in LAYERS[i + 1:] for f in below} | {folder}
    return None


def main(src):
    src = pathlib.Path(src)
    known = {f for layer in LAYERS for f in layer}
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".hpp", ".c"):
            continue
        folder = path.relative_to(src).parts[0]
        allowed = allowed_targets(folder)
        if allowed is None:
            problems.append(f"{path}: folder src/{folder} has no place in the layers")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) not in known:
                continue
            if match.group(1) not in allowed:
                problems.append(f"{path}:{number}: src/{folder} includes {match.group(1)}/")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
