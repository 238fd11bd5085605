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
        # A load tool ended by the time limit leaves no record: nothing was measured.
        unfinished = "not finished in the time limit"
        if s[3] == "0":
            s = s[:4] + [unfinished, "", "", ""]
        if t[3] == "0":
            t = t[:4] + [unfinished, "", "", ""]
        done = "" if not s[3] or s[3] == "0" or int(s[3]) == n else " (%s of %d ready)" % (s[3], n)
        hour = "%.2f" % (float(t[6]) * 12 / 1000) if t[6] else ""
        tick = "%s / %s" % (t[4], t[5]) if t[5] else t[4]
        start = "%s / %s" % (s[4], s[5]) if s[5] else s[4]
        print("| %s | %d | %s | %s | %s | %s | %s%s | %s |" % (
            label, n, t[6], hour, tick, start, s[6], done, s[7]))


if __name__ == "__main__":
    main()
