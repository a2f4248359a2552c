#!/usr/bin/python3
"""Times start-up from outside the programs: no code of the harness runs inside them.

Each program is spawned on a private Xvfb server, many times, the programs of one comparison
alternating. A run ends at the first X DAMAGE event on the screen after the spawn: the first
pixels that the program's window puts there. At that moment the harness reads the process's
peak resident set (VmHWM) and its resident, proportional and private anonymous memory
(smaps_rollup), then kills it; the CPU time of all its threads up to then comes from the
kernel's accounting of the reaped process. Prints the medians and writes every sample as JSON.
"""

import argparse
import ctypes
import ctypes.util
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

RUN_TIMEOUT_S = 30.0
WARM_UP_RUNS = 2


class Screen:
    """A private Xvfb server and a connection to it that hears every damage to the screen."""

    def __init__(self):
        read_end, write_end = os.pipe()
        # It must not reset when its last client leaves: a program that connects during a
        # reset fails to start.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
        damage = ctypes.CDLL(ctypes.util.find_library("Xdamage"))
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        for name in ("XPending", "XConnectionNumber", "XSync", "XNextEvent"):
            getattr(xlib, name).argtypes = [ctypes.c_void_p] + (
                [ctypes.c_int] if name == "XSync" else
                [ctypes.c_void_p] if name == "XNextEvent" else [])
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.xlib = xlib
        self.connection = xlib.XOpenDisplay(self.display.encode())
        if not self.connection:
            self.close()
            raise RuntimeError("cannot connect to Xvfb")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.connection, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            self.close()
            raise RuntimeError("Xvfb has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is the extension's event 0
        # Raw rectangles: an event for every drawing, whatever window it lands in.
        damage.XDamageCreate(self.connection, xlib.XDefaultRootWindow(self.connection), 0)
        xlib.XSync(self.connection, 0)
        self.fd = xlib.XConnectionNumber(self.connection)
        self.event = ctypes.create_string_buffer(256)  # an XEvent union

    def drain(self):
        self.xlib.XSync(self.connection, 0)
        while self.xlib.XPending(self.connection):
            self.xlib.XNextEvent(self.connection, self.event)

    def damaged(self, timeout):
        """True at the first damage event within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            while self.xlib.XPending(self.connection):
                self.xlib.XNextEvent(self.connection, self.event)
                if ctypes.c_int.from_buffer(self.event).value == self.damage_notify:
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([self.fd], [], [], left)

    def close(self):
        self.server.terminate()
        self.server.wait()


def memory_of(pid):
    """KiB: peak RSS, RSS, PSS, private anonymous."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                values["peak_rss_kib"] = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("Rss", "Pss", "Anonymous"):
                values[{"Rss": "rss_kib", "Pss": "pss_kib", "Anonymous": "anon_kib"}[key]] = \
                    int(rest.split()[0])
    return values


def run_once(screen, command, env):
    """Starts a program once; returns its sample at the first damage."""
    screen.drain()
    with tempfile.TemporaryFile() as errors:
        started = time.monotonic_ns()
        pid = os.posix_spawn(command[0], command, env,
                             file_actions=[(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
                                           (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                           (os.POSIX_SPAWN_DUP2, errors.fileno(), 2)])
        shown = screen.damaged(RUN_TIMEOUT_S)
        painted = time.monotonic_ns()
        memory = {}
        if shown:
            try:
                memory = memory_of(pid)
            except OSError:
                shown = False
        os.kill(pid, signal.SIGKILL)
        _, _, usage = os.wait4(pid, 0)
        if not shown:
            errors.seek(0)
            raise RuntimeError(f"{command} showed nothing: "
                               f"{errors.read().decode(errors='replace')[-2000:]}")
    sample = {"ms": (painted - started) / 1e6,
              "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1e3}
    sample.update(memory)
    return sample


def measure(screen, programs, env, runs):
    """Runs the programs in turn, alternating their order; returns their samples."""
    samples = {name: [] for name in programs}
    names = list(programs)
    for _ in range(WARM_UP_RUNS):
        for name in names:
            run_once(screen, programs[name], env)
    for i in range(runs):
        for name in (names if i % 2 == 0 else reversed(names)):
            samples[name].append(run_once(screen, programs[name], env))
    return samples


def medians(samples):
    return {name: {key: statistics.median(s[key] for s in runs) for key in runs[0]}
            for name, runs in samples.items()}


def print_table(title, result):
    print(f"\n{title}", file=sys.stderr)
    print(f"  {'program':<22}{'paint ms':>10}{'CPU ms':>9}{'peak RSS':>10}{'RSS':>8}"
          f"{'PSS':>8}{'anon':>8}  (MiB)", file=sys.stderr)
    for name, m in result.items():
        mib = [m.get(k, 0) / 1024 for k in ("peak_rss_kib", "rss_kib", "pss_kib", "anon_kib")]
        print(f"  {name:<22}{m['ms']:>10.1f}{m['cpu_ms']:>9.1f}" +
              "".join(f"{v:>{10 if i == 0 else 8}.1f}" for i, v in enumerate(mib)),
              file=sys.stderr)


def wine_prefix(prefix, env):
    """A Wine prefix with its server and services up for the whole session."""
    env = dict(env, WINEPREFIX=prefix, WINEDEBUG="-all", WINEARCH="win64",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    if not os.path.isdir(os.path.join(prefix, "drive_c")):
        subprocess.run(["wineboot", "-i"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        for key in ("Managed", "Decorated"):
            subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", key,
                            "/d", "N", "/f"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
        subprocess.run(["wineserver", "-w"], env=env, check=True)
    subprocess.run(["wineserver", "-p"], env=env, check=True)
    subprocess.run(["wineboot"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    return env


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the Linux program")
    parser.add_argument("--baseline", required=True,
                        help="the Qt floor: an empty window; with the argument 'label', one label")
    parser.add_argument("--exe", help="the Windows program, run under Wine")
    parser.add_argument("--exe-baseline", help="an empty Win32 window, under the same prefix")
    parser.add_argument("--wine-prefix", help="the Wine prefix for both (made when missing)")
    parser.add_argument("--runs", type=int, default=25)
    parser.add_argument("--json")
    args = parser.parse_args()

    runtime_dir = tempfile.mkdtemp(prefix="zarnel-bench-")
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("QT_", "DISPLAY", "WAYLAND_", "LD_PRELOAD"))}
    env["XDG_RUNTIME_DIR"] = runtime_dir
    results = {}
    screen = Screen()
    try:
        env.update(DISPLAY=screen.display, QT_QPA_PLATFORM="xcb")
        linux = {"program": [os.path.abspath(args.program)],
                 "empty window": [os.path.abspath(args.baseline)],
                 "one-label window": [os.path.abspath(args.baseline), "label"]}
        samples = measure(screen, linux, env, args.runs)
        results["linux"] = {"runs": args.runs, "medians": medians(samples), "samples": samples}
        print_table(f"Linux, Xvfb, {args.runs} runs each", results["linux"]["medians"])

        if args.exe and args.exe_baseline:
            wine = shutil.which("wine")
            wine_env = wine_prefix(os.path.abspath(args.wine_prefix), env)
            windows = {"exe": [wine, os.path.abspath(args.exe)],
                       "empty Win32 window": [wine, os.path.abspath(args.exe_baseline)]}
            try:
                samples = measure(screen, windows, wine_env, args.runs)
            finally:
                subprocess.run(["wineserver", "-k"], env=wine_env, check=False)
            results["wine"] = {"runs": args.runs, "medians": medians(samples),
                               "samples": samples}
            print_table(f"Windows under Wine, Xvfb, {args.runs} runs each",
                        results["wine"]["medians"])
    finally:
        screen.close()
        shutil.rmtree(runtime_dir, ignore_errors=True)

    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)


if __name__ == "__main__":
    main()
