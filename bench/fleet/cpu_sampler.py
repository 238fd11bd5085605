#!/usr/bin/env python3
"""Samples the CPU time a database server has used, twice a second, until it is ended.

    cpu_sampler.py PIDFILE OUT

PIDFILE holds the server's process id on its first line (PostgreSQL's postmaster.pid,
MariaDB's mysqld.pid). A sample is the server process's user+system time, with the time of its
children it has waited for, plus that of its live children (PostgreSQL's backends), in clock
ticks. OUT gets one line per sample: epoch microseconds and ticks.
"""
import os
import sys
import time


def times(pid, with_children):
    with open("/proc/%s/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # After the name: state ppid ...; utime is field 14, stime 15, cutime 16, cstime 17.
    own = int(fields[11]) + int(fields[12])
    return own + (int(fields[13]) + int(fields[14]) if with_children else 0), fields[1]


def sample(server):
    total, _ = times(server, True)
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or entry == server:
            continue
        try:
            used, parent = times(entry, False)
        except (OSError, IndexError):
            continue
        if parent == server:
            total += used
    return total


def main():
    server = open(sys.argv[1]).readline().strip()
    with open(sys.argv[2], "w") as out:
        while True:
            out.write("%d %d\n" % (time.time() * 1e6, sample(server)))
            out.flush()
            time.sleep(0.5)


if __name__ == "__main__":
    main()
