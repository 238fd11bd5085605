#!/usr/bin/env python3
"""Turns the statements a real shell sent, as the server logged them, into replay scripts.

    capture.py pg|my LOG OFFSET ACCOUNT OUT_DIR

LOG is the server's statement log (PostgreSQL with log_statement=all, MariaDB's general log),
read from byte OFFSET on. The fleet driver writes three marker statements into it from a
connection of its own: 'fleet-mark-start' before the shell starts, 'fleet-mark-ready' once the
shell noted itself ready, and 'fleet-mark-end' after at least two timer periods. Everything the
shell's connections sent between start and ready is one start; the timer ticks after ready repeat
with the timer period, and the shortest prefix that the next statements repeat (literals aside)
is one period of ticks.

Written to OUT_DIR:
  start.sql, tick.sql    pgbench scripts (PostgreSQL): UTF-8, the account as the per-client
                         variable :ws (the driver sets it from the client id)
  start.bin, tick.bin    the same for the sysbench replay: statements separated by NUL bytes, in
  session.bin            the bytes the server received, the account as @WS@; session.bin is the
                         session set-up the connector sends on every connection (MariaDB)
  summary.txt            counts per part
The account must look like ws10001 (fixed width), so the scripts can make it from a number.
"""
import re
import sys

PG_ENTRY = re.compile(rb"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(?:\.\d+)? \S+ \[(\d+)\] (\w+):  (.*)$")
PG_STATEMENT = re.compile(rb"^(?:statement|execute [^:]*): (.*)$", re.S)
MY_ENTRY = re.compile(rb"^(?:\S+\s+\S+)?\t+\s*(\d+) ([A-Z][a-z]+(?: [a-z]+)?)\t(.*)$")


def pg_statements(data):
    """(connection, statement bytes) in log order."""
    out = []
    current = None
    for line in data.split(b"\n"):
        m = PG_ENTRY.match(line)
        if m:
            current = None
            if m.group(2) == b"LOG":
                s = PG_STATEMENT.match(m.group(3))
                if s:
                    current = [m.group(1), s.group(1)]
                    out.append(current)
        elif line.startswith(b"\t") and current is not None:
            current[1] += b"\n" + line[1:]
    return [(c, s) for c, s in out]


def my_statements(data):
    out = []
    current = None
    for line in data.split(b"\n"):
        m = MY_ENTRY.match(line)
        if m:
            current = None
            if m.group(2) in (b"Query", b"Execute"):
                current = [m.group(1), m.group(3)]
                out.append(current)
        elif current is not None:
            current[1] += b"\n" + line
    return [(c, s.rstrip(b"\r")) for c, s in out]


LITERAL = re.compile(rb"'[^']*'")
# The PostgreSQL driver names each server cursor after its statement's address.
CURSOR_NAME = re.compile(rb'"SQL_CUR[0-9A-Fa-fx]+"')


def period(ticks):
    """The shortest p with which all the ticks repeat (ticks[i] == ticks[i + p] throughout),
    literals and cursor names aside: a short timer that fires twice before a longer one is not
    the whole period."""
    norm = [CURSOR_NAME.sub(b"?", LITERAL.sub(b"?", s)) for s in ticks]
    for p in range(1, len(norm) // 2 + 1):
        if all(norm[i] == norm[i + p] for i in range(len(norm) - p)):
            return p
    raise SystemExit("no repeating timer period among %d statements after ready" % len(ticks))


def marker_index(statements, name):
    for i, (_, s) in enumerate(statements):
        if b"'" + name + b"'" in s:
            return i
    raise SystemExit("marker %s not found in the log" % name.decode())


def write_pgbench(path, statements, account):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\\set ws 10001 + :client_id\n")
        for s in statements:
            text = s.decode("utf-8").replace(account, "ws:ws").rstrip()
            f.write(text if text.endswith(";") else text + ";")
            f.write("\n")


def write_bin(path, statements, account):
    with open(path, "wb") as f:
        f.write(b"\0".join(s.replace(account.encode(), b"@WS@") for s in statements))


def main():
    kind, log, offset, account, out = sys.argv[1:6]
    with open(log, "rb") as f:
        f.seek(int(offset))
        data = f.read()
    statements = pg_statements(data) if kind == "pg" else my_statements(data)
    start_at = marker_index(statements, b"fleet-mark-start")
    ready_at = marker_index(statements, b"fleet-mark-ready")
    end_at = marker_index(statements, b"fleet-mark-end")
    marker_connections = {statements[i][0] for i in (start_at, ready_at, end_at)}
    # The shell's connections are those that sent statements during its start.
    connections = {c for c, _ in statements[start_at + 1 : ready_at]} - marker_connections
    shell = lambda part: [s for c, s in part if c in connections]
    start = shell(statements[start_at + 1 : ready_at])
    after = shell(statements[ready_at + 1 : end_at])
    ticks = after[: period(after)]

    session = []
    if kind == "my":
        # What the connector sends on connecting (character sets, modes) precedes the first
        # statement of the shell's own connection.
        shell_connection = [c for c, _ in statements[ready_at + 1 : end_at] if c in connections][0]
        for c, s in statements[start_at + 1 : ready_at]:
            if c != shell_connection:
                continue
            if not s.lower().startswith(b"set "):
                break
            session.append(s)
        write_bin(out + "/session.bin", session, account)
    else:
        # pgbench talks UTF-8, the text the log holds; the drivers' switch to GBK is left out.
        def utf8(part):
            return [s for s in part if not re.match(rb"(?i)^set client_encoding", s)]

        write_pgbench(out + "/start.sql", utf8(start), account)
        write_pgbench(out + "/tick.sql", utf8(ticks), account)
    write_bin(out + "/start.bin", start, account)
    write_bin(out + "/tick.bin", ticks, account)
    with open(out + "/summary.txt", "w") as f:
        f.write(
            "start: %d statements on %d connections\ntick: %d statements\nsession: %d statements\n"
            % (len(start), len(connections), len(ticks), len(session))
        )
    print(open(out + "/summary.txt").read(), end="")


if __name__ == "__main__":
    main()
