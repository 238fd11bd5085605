#!/usr/bin/env python3
"""The fleet benchmark's results.csv as one Markdown table: a row per label, server and data
size and number of workstations, the storm's and the ticks' figures side by side.

    table.py RESULTS_CSV
"""
import csv
import sys


def main():
    rows = {}
    with open(sys.argv[1]) as f:
        for r in csv.reader(f):
            if r[0] == "label" or len(r) < 8:
                continue
            key = (r[0], int(r[2]))
            rows.setdefault(key, {})[r[1]] = r
    print("| run | workstations | server CPU per tick (ms) | server CPU per workstation-hour (s) "
          "| tick p50 / p99 (ms) | start p50 / p99 (s) | last ready after (s) "
          "| server CPU per start (ms) |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for (label, n), runs in rows.items():
        t = runs.get("ticks", [""] * 8)
        s = runs.get("storm", [""] * 8)
        done = "" if not s[3] or int(s[3]) == n else " (%s of %d ready)" % (s[3], n)
        print("| %s | %d | %s | %s | %s / %s | %s / %s | %s%s | %s |" % (
            label, n, t[6], t[7], t[4], t[5], s[4], s[5], s[6], done, s[7]))


if __name__ == "__main__":
    main()
