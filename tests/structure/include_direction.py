#!/usr/bin/env python3
"""Fails when an #include line under src/ runs against the direction of the layers:

    app -> shell -> main_window -> workbench, online, reminders, search -> navigation, launch
        -> dialogs -> company, config -> db -> platform, text

The shell reacts to the events of the main window's panels; the panels hold the workbench's
templates and the navigation trees. The workbench starts modules through the launcher and the
reminder panel fills its list with the list filler, so those parts sit above navigation and
launch.

A folder may include its own headers and those of every layer below it; company may include
config, not the other way round.

With --outside, the folders beside src/ are checked instead: a component library sees the
layers from dialogs down (it shows its own boxes, never the shell's window); the administration
tool sees company and below (and the demo library), so it links no widget library; a plug-in
sees none of them, only the SDK and its own files.

Usage: include_direction.py SRC_DIR
       include_direction.py --outside PROJECT_DIR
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
    ["company"],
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


# The highest layer each folder beside src/ may include (None: no layer at all).
OUTSIDE = {"components": "dialogs", "tools": "company", "plugins": None}


def below_and_at(layer):
    if layer is None:
        return set()
    for i, entry in enumerate(LAYERS):
        if layer in entry:
            return {f for lower in LAYERS[i:] for f in lower}
    raise ValueError(layer)


def main_outside(project):
    project = pathlib.Path(project)
    known = {f for layer in LAYERS for f in layer}
    problems = []
    for folder, highest in OUTSIDE.items():
        allowed = below_and_at(highest)
        root = project / folder
        for path in sorted(root.rglob("*")) if root.is_dir() else []:
            if path.suffix not in (".h", ".cpp", ".hpp", ".c"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1) in known and match.group(1) not in allowed:
                    problems.append(f"{path}:{number}: {folder}/ includes src/{match.group(1)}/")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if sys.argv[1] == "--outside":
        sys.exit(main_outside(sys.argv[2]))
    sys.exit(main(sys.argv[1]))
