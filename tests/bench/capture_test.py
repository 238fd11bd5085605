#!/usr/bin/env python3
"""The fleet benchmark's capture turns a real shell's statements, as PostgreSQL logged them
(pg_statement.log: one start of the account ws10001 and its ticks, between the benchmark's
markers), into replay scripts for any account."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CAPTURE = os.path.join(HERE, "..", "..", "bench", "fleet", "capture.py")


def statements(script):
    return [line for line in script.splitlines() if not line.startswith("\\")]


class CaptureFromThePostgreSqlLog(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory()
        subprocess.run([sys.executable, CAPTURE, "pg", os.path.join(HERE, "pg_statement.log"), "0",
                        "ws10001", cls.out.name], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def read(self, name):
        with open(os.path.join(self.out.name, name), encoding="utf-8") as f:
            return f.read()

    def test_the_start_holds_the_login_and_the_shell_with_the_account_as_a_variable(self):
        start = self.read("start.sql")
        self.assertTrue(start.startswith("\\set ws 10001 + :client_id\n"))
        self.assertIn("""select "帐号状态","密码散列" from system_password where "登陆名"='ws:ws';""",
                      start)
        # A returning workstation: the shell checks its online row and writes its heartbeat.
        self.assertIn("""select count("ID") from system_user_zt where "帐号"='ws:ws' and "是否在线"='Y';""",
                      start)
        self.assertIn("""update system_password set "上次获取时间"=""", start)
        self.assertNotIn("ws10001", start)
        self.assertNotIn("fleet-mark", start)
        # pgbench speaks UTF-8: the driver's switch to GBK stays out; a statement the log
        # continued over several lines stays whole.
        self.assertNotIn("client_encoding", start)
        self.assertIn("from (((pg_catalog.pg_class c inner join", start)

    def test_one_period_of_ticks_holds_each_timer_once(self):
        tick = statements(self.read("tick.sql"))
        self.assertEqual(sum("count(list_tx.\"ID\")" in s for s in tick), 1)
        self.assertEqual(sum(s.startswith("update system_password set \"上次获取时间\"") for s in tick), 1)
        self.assertTrue(all(s.endswith(";") for s in tick))

    def test_the_sysbench_form_keeps_the_bytes_with_a_placeholder_account(self):
        with open(os.path.join(self.out.name, "start.bin"), "rb") as f:
            start = f.read().split(b"\0")
        self.assertIn(b"set client_encoding to 'GBK'", start)
        online = "select * from system_user_zt where \"帐号\"='@WS@' and \"是否在线\"='Y';"
        self.assertIn(online.encode("utf-8"), start)


class TimerPeriodAcrossServerCursors(unittest.TestCase):
    def test_the_cursor_names_of_each_tick_do_not_hide_its_period(self):
        import importlib.util
        spec = importlib.util.spec_from_file_location("capture", CAPTURE)
        capture = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(capture)

        def tick(address, stamp):
            cursor = b'"SQL_CUR0x' + address + b'"'
            return [b"update system_password set x='" + stamp + b"'",
                    b"declare " + cursor + b" cursor with hold for select * from list_tx",
                    b"fetch 10 in " + cursor, b"close " + cursor]

        ticks = tick(b"55d0a1", b"08:00") + tick(b"55d0f7", b"08:05") + tick(b"55d1c3", b"08:10")
        self.assertEqual(capture.period(ticks), 4)
        # A short timer that fired twice in a row before the others is not the period.
        count = [b"select now()", b"select count(ID) from list_tx"]
        ticks = count + count + tick(b"55d0a1", b"08:00") + count + count + tick(b"55d0f7", b"08:05")
        self.assertEqual(capture.period(ticks), 8)


if __name__ == "__main__":
    unittest.main()
