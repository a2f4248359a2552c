#!/usr/bin/python3
"""Prints one table of the benchmarks and start-up runs against their floors and targets.

Arguments: the JSON file of a zarnel-bench run with repetitions, and the JSON file that
startup.py wrote. All values are medians.
"""

import json
import os
import sys

MIB = 1024.0


def bench_medians(path):
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    medians, labels = {}, {}
    for entry in data["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            medians[entry["run_name"]] = entry["real_time"] * scale[entry["time_unit"]]
            labels[entry["run_name"]] = entry.get("label", "")
    return medians, labels


def ms(value):
    return f"{value:.2f} ms" if value >= 0.1 else f"{value * 1e6:.1f} ns"


def main():
    bench, labels = bench_medians(sys.argv[1])
    with open(sys.argv[2]) as f:
        startup = json.load(f)

    rows = []  # measure, value, floor, ratio, target, met
    for name in ("BM_DrawSymbol", "BM_PayoutFor", "BM_Pull"):
        rows.append((name[3:], ms(bench[name]), "", "", "", ""))

    click = bench["BM_cmdPullClick"]
    rows.append(("cmdPull_Click + repaint (offscreen)", f"{click * 1e3:.0f} us", "", "",
                 "< 1 ms", "yes" if click < 1.0 else "NO"))

    decode, floor = bench["BM_DecodePictures"], bench["BM_DecodeLibjpegTurbo"]
    scale = labels["BM_DecodeLibjpegTurbo"].split(",")[0]
    rows.append(("decode of the four pictures", ms(decode), f"{ms(floor)} libjpeg-turbo {scale}",
                 f"x{decode / floor:.2f}", "<= x1.10", "yes" if decode <= 1.1 * floor else "NO"))

    for platform, label in (("xvfb", "Xvfb"), ("offscreen", "offscreen")):
        if platform not in startup:
            continue
        medians = startup[platform]["medians"]
        p, b = medians["program"], medians["baseline"]
        ratio = p["ms"] / b["ms"]
        timed = platform == "xvfb"
        rows.append((f"start-up to first paint ({label})", f"{p['ms']:.1f} ms",
                     f"{b['ms']:.1f} ms empty window", f"x{ratio:.2f}",
                     "<= x1.50" if timed else "(reported)",
                     ("yes" if ratio <= 1.5 else "NO") if timed else ""))
        rows.append((f"CPU time to first paint ({label})", f"{p['cpu_ms']:.0f} ms",
                     f"{b['cpu_ms']:.0f} ms empty window", f"x{p['cpu_ms'] / b['cpu_ms']:.2f}",
                     "(reported)", ""))
        extra = (p["kib"] - b["kib"]) / MIB
        rows.append((f"peak RSS ({label})", f"{p['kib'] / MIB:.1f} MiB",
                     f"{b['kib'] / MIB:.1f} MiB empty window", f"+{extra:.1f} MiB",
                     "<= +4.0 MiB", "yes" if extra <= 4.0 else "NO"))

    header = ("measure", "value", "floor / baseline", "ratio", "target", "met?")
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*header))
    print(line.format(*("-" * w for w in widths)))
    for row in rows:
        print(line.format(*row))
    runs = {platform: data["runs"] for platform, data in startup.items()}
    print(f"\nMedians. Start-up: {', '.join(f'{n} runs each on {p}' for p, n in runs.items())}, "
          "program and baseline alternating.")
    # Ratios hold up under load better than times, but a busy machine still inflates both.
    print("Load average at the end: " + " ".join(f"{x:.2f}" for x in os.getloadavg()) +
          f" on {os.cpu_count()} CPUs.")


if __name__ == "__main__":
    main()
