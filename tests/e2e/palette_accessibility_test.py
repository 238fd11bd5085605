#!/usr/bin/python3
"""The search palette of the real shell, seen through the accessibility bus as a screen reader
or a UI test sees it: on a demo installation, logged in as manager, the shell's window is in the
accessible tree; "查找模块" is pressed through its accessible action; the palette's edit box
"模块搜索" (holding the focus) and its list "搜索结果" are then in the tree; text set through the
edit box lists 采购订单; Escape pressed on the display hides the palette, and so does a click on
the main window outside it.

Run inside with_accessibility_bus.sh. Exits 77 (skipped) when the accessibility registry cannot
be reached; 0 when every check holds, 1 otherwise.
Usage: palette_accessibility_test.py STAGE_DIR   (the folder with atrium and atrium-admin)
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

SKIPPED = 77
WAIT_SECONDS = 60  # an upper bound for each wait, never a measure of anything


def wait_for(what, check):
    """The first true result of check(), polled until WAIT_SECONDS pass; fails the run then."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        try:
            found = check()
        except Exception:  # objects vanish while they are walked; look again
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail("waited in vain for " + what)


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    raise SystemExit(1)


def descendants(obj):
    """obj and everything under it, depth first."""
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def named(app, name, shown_only=True):
    """The first object of the application called `name` (shown on screen unless told)."""
    for obj in descendants(app):
        if obj.name == name and (not shown_only or showing(obj)):
            return obj
    return None


def shell_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def press(obj):
    action = obj.queryAction()
    action.doAction(0)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def prepare_installation(stage, work):
    return prepare_installation_at(stage, work, [])


def prepare_installation_at(stage, work, demo_options):
    """A demo installation in work/demo (`demo_options` put it on a server), without the
    newcomer wizard."""
    demo = os.path.join(work, "demo")
    made = subprocess.run([os.path.join(stage, "atrium-admin"), "demo", demo, *demo_options],
                          capture_output=True, text=True)
    if made.returncode != 0:
        fail("atrium-admin demo: " + made.stdout + made.stderr)
    # No newcomer wizard over the window: nostepwin=Y first in its section.
    path = os.path.join(demo, "sysset.ini")
    text = open(path, "rb").read() if os.path.exists(path) else b""
    section = re.search(rb"(?im)^\[kavelnoset\][^\n]*\n", text)
    if section:
        text = text[:section.end()] + b"nostepwin=Y\r\n" + text[section.end():]
    else:
        text += b"\r\n[kavelnoset]\r\nnostepwin=Y\r\n"
    open(path, "wb").write(text)
    return demo


def with_shell(demo, work, password, check):
    """check(shell, marks, messages) on the demo's shell, logged in as manager with `password`
    and on the accessibility bus; the shell is ended afterwards."""
    marks = os.path.join(work, "marks.txt")
    messages = os.path.join(work, "messages.log")
    env = dict(os.environ, ATRIUM_LOGIN_USER="manager", ATRIUM_LOGIN_PASSWORD=password,
               ATRIUM_MESSAGE_LOG=messages,
               ATRIUM_INSTANCE_NAME="atrium-a11y-" + os.path.basename(work),
               ATRIUM_READY_MARK=marks, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    shell = subprocess.Popen([os.path.join(demo, "atrium")], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        return check(shell, marks, messages)
    finally:
        shell.terminate()
        try:
            shell.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            shell.kill()


def main(stage):
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        print("skipped: no accessibility registry: %s" % error, file=sys.stderr)
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="atrium-palette-") as work:
        demo = prepare_installation(stage, work)
        return with_shell(demo, work, "atrium",
                          lambda shell, marks, messages: check_palette(shell, marks))


def check_palette(shell, marks):
    wait_for("the shell's start-up", lambda: os.path.exists(marks) and
             "ready" in open(marks).read() or shell.poll() is not None)
    if shell.poll() is not None:
        fail("the shell ended: " + shell.stderr.read().decode(errors="replace"))
    app = wait_for("the shell on the accessibility bus", lambda: shell_application(shell.pid))
    window = wait_for("the main window", lambda: next(
        (o for o in descendants(app) if o.getRole() == pyatspi.ROLE_FRAME and showing(o)), None))
    before = sum(1 for _ in descendants(app))
    if named(app, "模块搜索") or named(app, "搜索结果"):
        fail("the palette is shown before it is opened")

    find = wait_for("the menu item 查找模块", lambda: next(
        (o for o in descendants(app)
         if o.getRole() == pyatspi.ROLE_MENU_ITEM and o.name.startswith("查找模块")), None))
    press(find)
    edit = wait_for("模块搜索 in the accessible tree", lambda: named(app, "模块搜索"))
    results = wait_for("搜索结果 in the accessible tree", lambda: named(app, "搜索结果"))
    after = sum(1 for _ in descendants(app))
    print("accessible objects: %d before the palette, %d with it" % (before, after))
    if edit.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        fail("模块搜索 is a %s, not an edit box" % edit.getRoleName())
    wait_for("the focus in 模块搜索",
             lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))

    edit.queryEditableText().setTextContents("cgdd")
    # A row's cells are named by its text: the name, then where it is.
    wait_for("采购订单 among 搜索结果", lambda: any(
        o.getRole() == pyatspi.ROLE_TABLE_CELL and o.name.startswith("采购订单")
        for o in descendants(results)))

    # Escape typed on the display reaches the palette, which has the keyboard.
    xdotool("key", "Escape")
    wait_for("the palette hidden by Escape", lambda: named(app, "模块搜索") is None)

    # Opened again, a click on the main window outside it hides it.
    press(find)
    wait_for("模块搜索 again", lambda: named(app, "模块搜索"))
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + 20), str(extents.y + extents.height - 10), "click", "1")
    wait_for("the palette hidden by a click outside", lambda: named(app, "模块搜索") is None)
    if shell.poll() is not None:
        fail("the shell ended during the checks")
    print("passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        raise SystemExit(2)
    raise SystemExit(main(sys.argv[1]))
