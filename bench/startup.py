#!/usr/bin/python3
"""Times the program's start-up against the empty-window baseline.

Both are started alternately, many times each, with the first-paint probe preloaded. A run's
start-up is the time from just before the process is spawned to the end of its first paint,
which the probe stamps on the same monotonic clock (the CPU time it used until then is kept
too, as it varies less with the machine's load); its memory is the process's peak resident
set as the kernel reports it to the parent. Runs on the offscreen platform and on one Xvfb
server started for the session. Prints the medians and writes them as JSON.
"""

import argparse
import json
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RUN_TIMEOUT_S = 20.0
WARM_UP_RUNS = 3


def run_once(path, env):
    """Starts the program once; returns (start-up ms, CPU ms, peak RSS KiB)."""
    read_end, write_end = os.pipe()
    with tempfile.TemporaryFile() as errors:
        started = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        pid = os.posix_spawn(path, [path], env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, write_end, 1),
                                           (os.POSIX_SPAWN_DUP2, errors.fileno(), 2),
                                           (os.POSIX_SPAWN_CLOSE, read_end)])
        os.close(write_end)
        output = b""
        deadline = time.monotonic() + RUN_TIMEOUT_S
        while True:
            ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
            if not ready:
                os.kill(pid, signal.SIGKILL)
                break
            chunk = os.read(read_end, 4096)
            if not chunk:
                break
            output += chunk
        os.close(read_end)
        _, status, usage = os.wait4(pid, 0)
        stamps = [line.split()[1] for line in output.decode().splitlines()
                  if line.startswith("first-paint-ns ")]
        if not stamps or os.waitstatus_to_exitcode(status) != 0:
            errors.seek(0)
            raise RuntimeError(f"{path} ended without a first paint "
                               f"(exit {os.waitstatus_to_exitcode(status)}): "
                               f"{errors.read().decode(errors='replace')[-2000:]}")
    cpu_ms = (usage.ru_utime + usage.ru_stime) * 1e3
    return (int(stamps[0]) - started) / 1e6, cpu_ms, usage.ru_maxrss


def measure(programs, env, runs):
    """Runs the programs in turn, alternating which goes first; returns their samples."""
    samples = {name: {"ms": [], "cpu_ms": [], "kib": []} for name in programs}
    names = list(programs)
    for _ in range(WARM_UP_RUNS):
        for name in names:
            run_once(programs[name], env)
    for i in range(runs):
        for name in (names if i % 2 == 0 else reversed(names)):
            ms, cpu_ms, kib = run_once(programs[name], env)
            samples[name]["ms"].append(ms)
            samples[name]["cpu_ms"].append(cpu_ms)
            samples[name]["kib"].append(kib)
    return samples


def start_xvfb():
    """One X server for the whole session; returns (process, display). It must not reset when
    its last client leaves: a program that connects during a reset fails to start."""
    read_end, write_end = os.pipe()
    command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset"]
    server = subprocess.Popen(command, pass_fds=[write_end], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--platforms", default="offscreen,xvfb")
    parser.add_argument("--json")
    args = parser.parse_args()

    runtime_dir = tempfile.mkdtemp(prefix="zarnel-bench-")
    base_env = {key: value for key, value in os.environ.items()
                if not key.startswith(("QT_", "DISPLAY", "WAYLAND_"))}
    base_env.update(LD_PRELOAD=os.path.abspath(args.probe), XDG_RUNTIME_DIR=runtime_dir)
    programs = {"program": os.path.abspath(args.program),
                "baseline": os.path.abspath(args.baseline)}

    results = {}
    server = None
    try:
        for platform in args.platforms.split(","):
            env = dict(base_env)
            if platform == "xvfb":
                server, display = start_xvfb()
                env.update(QT_QPA_PLATFORM="xcb", DISPLAY=display)
            else:
                env.update(QT_QPA_PLATFORM=platform)
            samples = measure(programs, env, args.runs)
            medians = {name: {key: statistics.median(values) for key, values in s.items()}
                       for name, s in samples.items()}
            results[platform] = {"runs": args.runs, "medians": medians, "samples": samples}
            p, b = medians["program"], medians["baseline"]
            print(f"{platform}: start-up {p['ms']:.1f} ms vs {b['ms']:.1f} ms "
                  f"(x{p['ms'] / b['ms']:.2f}); CPU {p['cpu_ms']:.0f} ms vs {b['cpu_ms']:.0f} ms; "
                  f"peak RSS {p['kib'] / 1024:.1f} MiB vs "
                  f"{b['kib'] / 1024:.1f} MiB (+{(p['kib'] - b['kib']) / 1024:.1f} MiB); "
                  f"{args.runs} runs each", file=sys.stderr)
            if server is not None:
                server.terminate()
                server.wait()
                server = None
    finally:
        if server is not None:
            server.kill()
            server.wait()
        shutil.rmtree(runtime_dir, ignore_errors=True)

    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)


if __name__ == "__main__":
    main()
