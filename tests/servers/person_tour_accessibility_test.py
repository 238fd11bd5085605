#!/usr/bin/python3
"""The real shell where every person signs in to the server as themselves, seen through the
accessibility bus: a demo installation on the test PostgreSQL server converted by
`atrium-admin secure`; the shell started as manager with the one-time password; the search
palette finds 采购订单 and Enter launches its module, whose record browser reads its rows on the
shell's connection, that is under the person's own sign-in ("共 N 条记录。", not "读取数据失败。").

Run inside with_accessibility_bus.sh. Exits 77 (skipped) when the accessibility registry cannot
be reached; 0 when every check holds, 1 otherwise.
Usage: person_tour_accessibility_test.py STAGE_DIR SERVERS_ENV
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import palette_accessibility_test as a11y  # noqa: E402  (the shared walking and waiting)
import pyatspi  # noqa: E402


def servers(env_file):
    values = {}
    for line in open(env_file):
        if "=" in line:
            key, value = line.rstrip("\n").split("=", 1)
            values[key] = value
    return values


def admin(stage, *args):
    done = subprocess.run([os.path.join(stage, "atrium-admin"), *args],
                          capture_output=True, text=True)
    if done.returncode != 0:
        a11y.fail("atrium-admin %s: %s%s" % (args[0], done.stdout, done.stderr))


def secured_installation(stage, work, env):
    demo = a11y.prepare_installation_at(stage, work, [
        "--force", "--kind", "7", "--server", env["PG_HOST"], "--port", env["PG_PORT"],
        "--database", env["PG_DATABASE"], "--user", env["PG_USER"],
        "--password", env["PG_PASSWORD"]])
    passwords = os.path.join(work, "passwords")
    admin(stage, "secure", demo, "--passwords-out", passwords, "--user", env["PG_USER"],
          "--password", env["PG_PASSWORD"])
    one_time = dict(line.rstrip("\n").split("\t", 1) for line in open(passwords) if "\t" in line)
    return demo, one_time


def main(stage, env_file):
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        print("skipped: no accessibility registry: %s" % error, file=sys.stderr)
        return a11y.SKIPPED
    with tempfile.TemporaryDirectory(prefix="atrium-person-") as work:
        demo, one_time = secured_installation(stage, work, servers(env_file))
        return a11y.with_shell(demo, work, one_time["manager"], tour)


def tour(shell, marks, messages):
    a11y.wait_for("the shell's start-up", lambda: os.path.exists(marks) and
                  "ready" in open(marks).read() or shell.poll() is not None)
    if shell.poll() is not None:
        a11y.fail("the shell ended: " + shell.stderr.read().decode(errors="replace"))
    app = a11y.wait_for("the shell on the accessibility bus",
                        lambda: a11y.shell_application(shell.pid))
    find = a11y.wait_for("the menu item 查找模块", lambda: next(
        (o for o in a11y.descendants(app)
         if o.getRole() == pyatspi.ROLE_MENU_ITEM and o.name.startswith("查找模块")), None))
    a11y.press(find)
    edit = a11y.wait_for("模块搜索", lambda: a11y.named(app, "模块搜索"))
    results = a11y.wait_for("搜索结果", lambda: a11y.named(app, "搜索结果"))
    a11y.wait_for("the focus in 模块搜索",
                  lambda: edit.getState().contains(pyatspi.STATE_FOCUSED))
    edit.queryEditableText().setTextContents("cgdd")
    a11y.wait_for("采购订单 among 搜索结果", lambda: any(
        o.getRole() == pyatspi.ROLE_TABLE_CELL and o.name.startswith("采购订单")
        for o in a11y.descendants(results)))
    # Enter launches the first result: the record browser reads on the shell's connection.
    a11y.xdotool("key", "Return")
    note = a11y.wait_for("the record browser's note", lambda: next(
        (o for o in a11y.descendants(app)
         if o.getRole() == pyatspi.ROLE_LABEL and
         (o.name.startswith("共 ") or o.name.startswith("读取数据失败"))), None))
    print("record browser: " + note.name)
    if not note.name.startswith("共 "):
        a11y.fail("the module could not read its rows under the person's sign-in: " + note.name)
    close = a11y.wait_for("the record browser's 关闭", lambda: next(
        (o for o in a11y.descendants(app)
         if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "关闭" and a11y.showing(o)),
        None))
    a11y.press(close)
    a11y.wait_for("the record browser closed", lambda: a11y.named(app, note.name) is None)
    if shell.poll() is not None:
        a11y.fail("the shell ended during the tour")
    boxes = open(messages).read() if os.path.exists(messages) else ""
    if boxes:
        a11y.fail("message boxes: " + boxes)
    print("passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        raise SystemExit(2)
    raise SystemExit(main(sys.argv[1], sys.argv[2]))
