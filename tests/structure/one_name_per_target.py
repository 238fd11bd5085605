#!/usr/bin/env python3
"""Fails when a build target has a second name: an add_library(... ALIAS ...) in a CMakeLists.txt
or *.cmake file under the given folders. A folder is one target under one name, so a reader who
meets a name in a link line finds the folder it belongs to. The SDK's namespaced name
(Atrium::Sdk), the form under which plug-in authors import it, is the one exception.
Usage: one_name_per_target.py DIR [DIR ...]
"""
import pathlib
import re
import sys

ALIAS = re.compile(r"add_library\s*\(\s*(\S+)\s+ALIAS\s+(\S+?)\s*\)", re.I)
ALLOWED = {"Atrium::Sdk"}
# Build folders, and the sample this check is shown to refuse (given by its own path).
SKIP = {".git", "second_name"}


def build_files(root):
    root = pathlib.Path(root)
    if root.is_file():
        yield root
        return
    for path in sorted(root.rglob("*")):
        if any(part in SKIP or part.startswith("build") for part in path.relative_to(root).parts):
            continue
        if path.name == "CMakeLists.txt" or path.suffix == ".cmake":
            yield path


def main(roots):
    found = []
    for root in roots:
        for path in build_files(root):
            text = path.read_text(encoding="utf-8")
            for m in ALIAS.finditer(text):
                if m.group(1) not in ALLOWED:
                    line = text.count("\n", 0, m.start()) + 1
                    found.append(f"{path}:{line}: {m.group(1)} is a second name of {m.group(2)}")
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
