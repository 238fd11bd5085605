#!/usr/bin/env python3
"""Fails when the tests stop mirroring the sources. Each folder under tests/ names the folder it
tests: tests/<folder> a folder of src/ (a folder nested in it, such as tests/db/cipher, the
folder nested alike under src/), tests/components, tests/tools and tests/bench the folders of
those names beside src/ (tests/tools/<tool> one tool each), or it is one of the folders that cut
across the layers. And every folder of src/ and of tools/ that holds code has its tests folder, so
a reader who opens a source folder finds its tests under the same name.
Usage: tests_mirror_sources.py PROJECT_DIR
"""
import pathlib
import sys

# Tests of the whole system rather than of one folder: the real programs end to end, the real
# database servers, the fuzz targets, these checks, the helpers every test shares, crash injection
# into every writer of the installation's files, and the Debian packages.
CROSS_CUTTING = {"e2e", "servers", "fuzz", "structure", "support", "crash", "package"}
# Folders beside src/ that tests/ mirrors under their own name.
BESIDE_SRC = {"components", "tools", "bench"}
CODE = {".cpp", ".h", ".c", ".py"}


def folders(path):
    """The folders a person made: no hidden ones, no Python caches."""
    return sorted(p for p in path.iterdir()
                  if p.is_dir() and not p.name.startswith(".") and p.name != "__pycache__")


def holds_code(path):
    return any(p.is_file() and p.suffix in CODE for p in path.rglob("*"))


def stray_folders(tests, mirrored):
    """The folders under tests/<name> that name no folder under the mirrored one, depth first."""
    for sub in folders(tests):
        target = mirrored / sub.name
        if not target.is_dir():
            yield sub, target
        else:
            yield from stray_folders(sub, target)


def main(project):
    project = pathlib.Path(project)
    src, tests = project / "src", project / "tests"
    found = []
    for folder in folders(tests):
        name = folder.name
        if name in CROSS_CUTTING:
            continue
        mirrored = project / name if name in BESIDE_SRC else src / name
        if not mirrored.is_dir():
            found.append(f"{folder}: names no folder of src/ nor {', '.join(sorted(BESIDE_SRC))}")
            continue
        for stray, target in stray_folders(folder, mirrored):
            found.append(f"{stray}: names no folder {target}")
    for base, tests_base in ((src, tests), (project / "tools", tests / "tools")):
        if not base.is_dir():
            continue
        for folder in folders(base):
            if holds_code(folder) and not (tests_base / folder.name).is_dir():
                found.append(f"{folder}: has no tests folder {tests_base / folder.name}")
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
