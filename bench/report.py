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

    if "linux" in startup:
        m = startup["linux"]["medians"]
        p, empty, label = m["program"], m["empty window"], m["one-label window"]
        ms_label, ms_empty = p["ms"] / label["ms"], p["ms"] / empty["ms"]
        cpu_label = p["cpu_ms"] / label["cpu_ms"]
        rows.append(("first paint (Linux, Xvfb)", f"{p['ms']:.1f} ms",
                     f"{label['ms']:.1f} ms one label", f"x{ms_label:.2f}", "<= x1.10",
                     "yes" if ms_label <= 1.1 else "NO"))
        rows.append(("", "", f"{empty['ms']:.1f} ms empty window", f"x{ms_empty:.2f}",
                     "<= x1.50", "yes" if ms_empty <= 1.5 else "NO"))
        rows.append(("CPU to first paint (Linux)", f"{p['cpu_ms']:.1f} ms",
                     f"{label['cpu_ms']:.1f} ms one label", f"x{cpu_label:.2f}", "<= x1.25",
                     "yes" if cpu_label <= 1.25 else "NO"))
        rows.append(("", "", f"{empty['cpu_ms']:.1f} ms empty window",
                     f"x{p['cpu_ms'] / empty['cpu_ms']:.2f}", "(reported)", ""))
        extra = (p["anon_kib"] - empty["anon_kib"]) / MIB
        rows.append(("private anonymous memory at first paint", f"{p['anon_kib'] / MIB:.1f} MiB",
                     f"{empty['anon_kib'] / MIB:.1f} MiB empty window", f"+{extra:.1f} MiB",
                     "<= +1.0 MiB", "yes" if extra <= 1.0 else "NO"))
        for key, name in (("pss_kib", "PSS"), ("rss_kib", "RSS"), ("peak_rss_kib", "peak RSS")):
            rows.append((f"{name} at first paint", f"{p[key] / MIB:.1f} MiB",
                         f"{empty[key] / MIB:.1f} MiB empty window",
                         f"+{(p[key] - empty[key]) / MIB:.1f} MiB", "(reported)", ""))
    if "wine" in startup:
        m = startup["wine"]["medians"]
        p, empty = m["exe"], m["empty Win32 window"]
        ratio = p["ms"] / empty["ms"]
        rows.append(("first paint (exe under Wine, Xvfb)", f"{p['ms']:.1f} ms",
                     f"{empty['ms']:.1f} ms empty Win32 window", f"x{ratio:.2f}", "<= x1.50",
                     "yes" if ratio <= 1.5 else "NO"))
        rows.append(("CPU to first paint (exe)", f"{p['cpu_ms']:.1f} ms",
                     f"{empty['cpu_ms']:.1f} ms empty Win32 window",
                     f"x{p['cpu_ms'] / empty['cpu_ms']:.2f}", "(reported)", ""))

    header = ("measure", "value", "floor / baseline", "ratio", "target", "met?")
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*header))
    print(line.format(*("-" * w for w in widths)))
    for row in rows:
        print(line.format(*row))
    runs = {platform: data["runs"] for platform, data in startup.items()}
    print(f"\nMedians. Start-up: {', '.join(f'{n} runs each ({p})' for p, n in runs.items())}, "
          "each program and its floors alternating, on one private Xvfb.")
    # Ratios hold up under load better than times, but a busy machine still inflates both.
    print("Load average at the end: " + " ".join(f"{x:.2f}" for x in os.getloadavg()) +
          f" on {os.cpu_count()} CPUs.")


if __name__ == "__main__":
    main()
