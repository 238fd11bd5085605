#!/usr/bin/env python3
"""Figures of one replayed run from the load tool's per-start or per-tick records and the
server's CPU samples.

    summarize.py storm|ticks RECORDS_DIR CPU_SAMPLES WORKSTATIONS LABEL RESULTS_CSV

RECORDS_DIR holds pgbench's per-transaction logs (pgbench_log.*: client, number, latency us,
script, end epoch s, end us[, lag]) or the sysbench replay's files (scheduled us, latency us).
Latencies count from the moment a start or tick was due.

storm: p50 and p99 of one start, the time from the first due start until the last is ready, the
       server's CPU per start.
ticks: only ticks due in the steady part (after the first tenth of the run, up to the last tick
       due) count; the server's CPU over that part divided by the ticks it served, and that cost
       as CPU seconds per workstation-hour with the shell's own timers (both every 5 minutes:
       12 periods an hour).
A row is appended to RESULTS_CSV and printed.
"""
import csv
import glob
import io
import os
import sys

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
PERIODS_PER_HOUR = 12


def records(folder):
    rows = []
    for path in glob.glob(os.path.join(folder, "pgbench_log*")):
        for line in open(path):
            f = line.split()
            if len(f) >= 6 and f[2] != "skipped":
                end = int(f[4]) * 1000000 + int(f[5])
                rows.append((end - int(f[2]), int(f[2])))
    for path in glob.glob(os.path.join(folder, "out", "*")):
        for line in open(path):
            f = line.split()
            if len(f) == 2:
                rows.append((int(f[0]), int(f[1])))
    return sorted(rows)


def cpu_between(samples, t1, t2):
    """Server CPU seconds between two moments, from the samples around them."""

    def at(t):
        before = [s for s in samples if s[0] <= t]
        after = [s for s in samples if s[0] >= t]
        a = before[-1] if before else samples[0]
        b = after[0] if after else samples[-1]
        if b[0] == a[0]:
            return a[1]
        return a[1] + (b[1] - a[1]) * (t - a[0]) / (b[0] - a[0])

    return (at(t2) - at(t1)) / TICKS_PER_SECOND


def percentile(values, p):
    values = sorted(values)
    if not values:
        return float("nan")
    return values[min(len(values) - 1, int(round(p / 100.0 * (len(values) - 1))))]


def csv_field(text):
    """The text as one CSV field, quoted where it needs it (a label may hold commas)."""
    out = io.StringIO()
    csv.writer(out, lineterminator="").writerow([text])
    return out.getvalue()


def main():
    mode, folder, cpu_file, workstations, label, results = sys.argv[1:7]
    label = csv_field(label)
    rows = records(folder)
    samples = [tuple(int(x) for x in line.split()) for line in open(cpu_file) if line.strip()]
    if not rows:
        line = "%s,%s,%s,0,,,,," % (label, mode, workstations)
    elif mode == "storm":
        latencies = [lat / 1e6 for _, lat in rows]
        first = rows[0][0]
        last_ready = max(due + lat for due, lat in rows)
        cpu = cpu_between(samples, samples[0][0], samples[-1][0])
        line = "%s,storm,%s,%d,%.3f,%.3f,%.1f,%.1f" % (
            label, workstations, len(rows), percentile(latencies, 50), percentile(latencies, 99),
            (last_ready - first) / 1e6, cpu / len(rows) * 1000)
    else:
        first, last = rows[0][0], rows[-1][0]
        t1 = first + (last - first) / 10
        steady = [(due, lat) for due, lat in rows if due >= t1]
        t2 = max(due + lat for due, lat in steady)
        cpu = cpu_between(samples, t1, t2)
        per_tick = cpu / len(steady)
        latencies = [lat / 1e3 for _, lat in steady]
        line = "%s,ticks,%s,%d,%.1f,%.1f,%.2f,%.1f" % (
            label, workstations, len(steady), percentile(latencies, 50),
            percentile(latencies, 99), per_tick * 1000, per_tick * PERIODS_PER_HOUR)
    with open(results, "a") as out:
        out.write(line + "\n")
    print(line)


if __name__ == "__main__":
    main()
