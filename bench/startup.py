#!/usr/bin/python3
"""Times start-up from outside the programs: no code of the harness runs inside them.

Each program is spawned on a private Xvfb server, many times, the programs of one comparison
alternating. A run ends at the first X DAMAGE event that shows in a top-level window of the
spawned process (its _NET_WM_PID): drawing by any other client does not end it. After each run
the harness waits until the killed process's windows are gone from the server, so nothing that
an earlier run sent can reach a later one. At the first paint the harness reads the process's
peak resident set (VmHWM) and its resident, proportional and private anonymous memory
(smaps_rollup), then kills it; the CPU time of all its threads up to then comes from the
kernel's accounting of the reaped process. Prints the medians, the fastest run and the load
average, and writes every sample as JSON. --decoy checks the harness itself: a client keeps
drawing above the programs' windows, which must change nothing.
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


# Core event types, and the mask that hears every top-level window of the screen.
DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY = 17, 18, 19, 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
XA_CARDINAL = 6


def overlap(a, b):
    """The intersection of two (x, y, width, height) rectangles, or None."""
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (left, top, right - left, bottom - top) if left < right and top < bottom else None


class Screen:
    """A private Xvfb server and a connection to it that hears every damage to the screen and
    every top-level window that is mapped, moved or taken away.

    A sample ends at the first damage inside a mapped top-level window whose _NET_WM_PID is
    the spawned process: drawing by any other client, or by a window of an earlier run, is not
    the program's first paint. Before each spawn the harness also waits until the windows of
    the previous run are gone from the server, which happens only once the server has carried
    out everything that run sent it, so none of its damage can arrive later.
    """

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
        p, ul, i = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        pi, pu, pul = ctypes.POINTER(i), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ul)
        signatures = {
            "XOpenDisplay": (p, [ctypes.c_char_p]),
            "XDefaultRootWindow": (ul, [p]),
            "XPending": (i, [p]), "XConnectionNumber": (i, [p]), "XSync": (i, [p, i]),
            "XNextEvent": (i, [p, p]), "XSelectInput": (i, [p, ul, ctypes.c_long]),
            "XInternAtom": (ul, [p, ctypes.c_char_p, i]),
            "XGetWindowProperty": (i, [p, ul, ul, ctypes.c_long, ctypes.c_long, i, ul, pul, pi,
                                       pul, pul, ctypes.POINTER(ctypes.c_void_p)]),
            "XFree": (i, [p]),
            "XQueryTree": (i, [p, ul, pul, pul, ctypes.POINTER(ctypes.POINTER(ul)), pu]),
            "XGetGeometry": (i, [p, ul, pul, pi, pi, pu, pu, pu, pu]),
            "XSetErrorHandler": (p, [p]),
        }
        for name, (restype, argtypes) in signatures.items():
            getattr(xlib, name).restype = restype
            getattr(xlib, name).argtypes = argtypes
        damage.XDamageQueryExtension.argtypes = [p, pi, pi]
        damage.XDamageCreate.restype = ul
        damage.XDamageCreate.argtypes = [p, ul, i]
        self.xlib = xlib
        # A window may go between hearing of it and asking about it: that error is no failure.
        self.ignore_errors = ctypes.CFUNCTYPE(i, p, p)(lambda display, error: 0)
        xlib.XSetErrorHandler(self.ignore_errors)
        self.connection = xlib.XOpenDisplay(self.display.encode())
        if not self.connection:
            self.close()
            raise RuntimeError("cannot connect to Xvfb")
        event_base, error_base = i(), i()
        if not damage.XDamageQueryExtension(self.connection, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            self.close()
            raise RuntimeError("Xvfb has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is the extension's event 0
        self.root = xlib.XDefaultRootWindow(self.connection)
        self.pid_atom = xlib.XInternAtom(self.connection, b"_NET_WM_PID", 0)
        # Raw rectangles: an event for every drawing, whatever window it lands in, in the
        # root's coordinates.
        damage.XDamageCreate(self.connection, self.root, 0)
        xlib.XSelectInput(self.connection, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        xlib.XSync(self.connection, 0)
        self.fd = xlib.XConnectionNumber(self.connection)
        self.event = ctypes.create_string_buffer(256)  # an XEvent union
        self.rejected = 0  # damage events that were not a sampled program's first paint
        self.mapped = {}  # every mapped top-level window: (x, y, width, height)

    def field(self, offset, kind=ctypes.c_ulong):
        return kind.from_buffer(self.event, offset).value

    def pid_of(self, window):
        kind, format_, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), \
            ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = self.xlib.XGetWindowProperty(
            self.connection, window, self.pid_atom, 0, 1, 0, XA_CARDINAL, ctypes.byref(kind),
            ctypes.byref(format_), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        pid = ctypes.c_ulong.from_address(data.value).value if count.value == 1 else None
        self.xlib.XFree(data)
        return pid

    def top_levels(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.xlib.XQueryTree(self.connection, self.root, ctypes.byref(root),
                                    ctypes.byref(parent), ctypes.byref(children),
                                    ctypes.byref(count)):
            return []
        windows = [children[k] for k in range(count.value)]
        if children:
            self.xlib.XFree(children)
        return windows

    def geometry(self, window):
        """(x, y, width, height) of a top-level window on the screen, or None."""
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        if not self.xlib.XGetGeometry(self.connection, window, ctypes.byref(root),
                                      ctypes.byref(x), ctypes.byref(y), ctypes.byref(width),
                                      ctypes.byref(height), ctypes.byref(border),
                                      ctypes.byref(depth)):
            return None
        b = border.value
        return x.value, y.value, width.value + 2 * b, height.value + 2 * b

    def wait_until_gone(self, pid, timeout=10.0):
        """Returns once no top-level window of process `pid` is left on the server."""
        deadline = time.monotonic() + timeout
        while any(self.pid_of(w) == pid for w in self.top_levels()):
            if time.monotonic() > deadline:
                raise RuntimeError(f"the windows of process {pid} stayed after it was killed")
            time.sleep(0.001)

    def drain(self):
        self.xlib.XSync(self.connection, 0)
        while self.xlib.XPending(self.connection):
            self.xlib.XNextEvent(self.connection, self.event)
            self.track()

    def track(self):
        """Follows the event just read if it maps, moves or takes away a top-level window."""
        kind = self.field(0, ctypes.c_int)
        window = self.field(40) if kind in (MAP_NOTIFY, CONFIGURE_NOTIFY, UNMAP_NOTIFY,
                                             DESTROY_NOTIFY) else None
        if kind == MAP_NOTIFY:
            at = self.geometry(window)
            if at:
                self.mapped[window] = at
        elif kind == CONFIGURE_NOTIFY and window in self.mapped:
            self.mapped[window] = tuple(self.field(o, ctypes.c_int) for o in (48, 52, 56, 60))
        elif kind in (UNMAP_NOTIFY, DESTROY_NOTIFY):
            self.mapped.pop(window, None)
        return kind, window

    def drawn_in(self, area, windows):
        """Whether a damaged area shows in one of `windows`: it overlaps the window, and no
        single mapped window stacked above it covers that overlap."""
        stacking = self.top_levels()  # bottom to top
        for window in windows:
            part = overlap(area, self.mapped[window])
            if part is None:
                continue
            above = stacking[stacking.index(window) + 1:] if window in stacking else []
            if not any(w in self.mapped and overlap(part, self.mapped[w]) == part
                       for w in above):
                return True
        return False

    def painted(self, pid, timeout):
        """True at the first damage that shows in a mapped top-level window of process `pid`,
        within `timeout` seconds."""
        shown = set()
        self.first_damage_ns = None
        deadline = time.monotonic() + timeout
        while True:
            while self.xlib.XPending(self.connection):
                self.xlib.XNextEvent(self.connection, self.event)
                kind, window = self.track()
                # Both toolkits set the property before they map the window.
                if kind == MAP_NOTIFY and window in self.mapped and self.pid_of(window) == pid:
                    shown.add(window)
                elif kind in (UNMAP_NOTIFY, DESTROY_NOTIFY):
                    shown.discard(window)
                elif kind == self.damage_notify:
                    if self.first_damage_ns is None:
                        self.first_damage_ns = time.monotonic_ns()
                    # XDamageNotifyEvent.area: an XRectangle at offset 64, root coordinates.
                    area = (self.field(64, ctypes.c_short), self.field(66, ctypes.c_short),
                            self.field(68, ctypes.c_ushort), self.field(70, ctypes.c_ushort))
                    if self.drawn_in(area, shown):
                        return True
                    self.rejected += 1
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
    """Starts a program once; returns its sample at its window's first paint."""
    screen.drain()
    rejected = screen.rejected
    with tempfile.TemporaryFile() as errors:
        started = time.monotonic_ns()
        pid = os.posix_spawn(command[0], command, env,
                             file_actions=[(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
                                           (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                           (os.POSIX_SPAWN_DUP2, errors.fileno(), 2)])
        shown = screen.painted(pid, RUN_TIMEOUT_S)
        painted = time.monotonic_ns()
        memory = {}
        if shown:
            try:
                memory = memory_of(pid)
            except OSError:
                shown = False
        os.kill(pid, signal.SIGKILL)
        _, _, usage = os.wait4(pid, 0)
        # The next run starts only once the server has carried out all that this one sent.
        screen.wait_until_gone(pid)
        if not shown:
            errors.seek(0)
            raise RuntimeError(f"{command} showed nothing: "
                               f"{errors.read().decode(errors='replace')[-2000:]}")
    sample = {"ms": (painted - started) / 1e6,
              "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1e3,
              # What a harness that took any damage on the screen would have counted.
              "any_damage_ms": (screen.first_damage_ns - started) / 1e6,
              "other_damage": screen.rejected - rejected}
    sample.update(memory)
    return sample


def measure(screen, programs, env, runs):
    """Runs the programs in turn, alternating their order; returns their samples and the load
    average before and after."""
    samples = {name: [] for name in programs}
    names = list(programs)
    load_before = os.getloadavg()
    for _ in range(WARM_UP_RUNS):
        for name in names:
            run_once(screen, programs[name], env)
    for i in range(runs):
        for name in (names if i % 2 == 0 else reversed(names)):
            samples[name].append(run_once(screen, programs[name], env))
    return samples, {"before": load_before, "after": os.getloadavg()}


def medians(samples):
    return {name: {key: statistics.median(s[key] for s in runs) for key in runs[0]}
            for name, runs in samples.items()}


def print_table(title, samples, load):
    print(f"\n{title}", file=sys.stderr)
    print(f"  {'program':<22}{'paint ms':>10}{'min':>7}{'CPU ms':>9}{'peak RSS':>10}{'RSS':>8}"
          f"{'PSS':>8}{'anon':>8}  (MiB)", file=sys.stderr)
    for name, m in medians(samples).items():
        fastest = min(s["ms"] for s in samples[name])
        mib = [m.get(k, 0) / 1024 for k in ("peak_rss_kib", "rss_kib", "pss_kib", "anon_kib")]
        print(f"  {name:<22}{m['ms']:>10.1f}{fastest:>7.1f}{m['cpu_ms']:>9.1f}" +
              "".join(f"{v:>{10 if i == 0 else 8}.1f}" for i, v in enumerate(mib)),
              file=sys.stderr)
    other = sum(s["other_damage"] for runs in samples.values() for s in runs)
    early = sum(s["other_damage"] > 0 for runs in samples.values() for s in runs)
    print(f"  load average {load['before'][0]:.2f} before, {load['after'][0]:.2f} after; "
          f"{other} damage events of other windows passed over, in {early} runs before the "
          "program's first paint", file=sys.stderr)


def draw_decoy():
    """A client that keeps drawing over the place where the programs' windows open, raised
    above them: none of its damage may end a sample."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    p, ul, i = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
    for name, restype, argtypes in (
            ("XOpenDisplay", p, [ctypes.c_char_p]), ("XDefaultRootWindow", ul, [p]),
            ("XCreateSimpleWindow", ul, [p, ul, i, i, ctypes.c_uint, ctypes.c_uint,
                                         ctypes.c_uint, ul, ul]),
            ("XMapRaised", i, [p, ul]), ("XRaiseWindow", i, [p, ul]),
            ("XDefaultGC", p, [p, i]), ("XSetForeground", i, [p, p, ul]),
            ("XFillRectangle", i, [p, ul, p, i, i, ctypes.c_uint, ctypes.c_uint]),
            ("XFlush", i, [p])):
        getattr(xlib, name).restype = restype
        getattr(xlib, name).argtypes = argtypes
    display = xlib.XOpenDisplay(None)
    window = xlib.XCreateSimpleWindow(display, xlib.XDefaultRootWindow(display), 40, 40, 160,
                                      120, 0, 0, 0xffffff)
    xlib.XMapRaised(display, window)
    gc = xlib.XDefaultGC(display, 0)
    colour = 0
    while True:
        colour ^= 0x00ff00
        xlib.XRaiseWindow(display, window)
        xlib.XSetForeground(display, gc, colour)
        xlib.XFillRectangle(display, window, gc, 0, 0, 160, 120)
        xlib.XFlush(display)
        time.sleep(0.002)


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
    parser.add_argument("--variant", action="append", default=[], metavar="NAME=PATH",
                        help="another build of the Linux program, timed alternating with it")
    parser.add_argument("--exe", help="the Windows program, run under Wine")
    parser.add_argument("--exe-baseline", help="an empty Win32 window, under the same prefix")
    parser.add_argument("--exe-variant", action="append", default=[], metavar="NAME=PATH",
                        help="another build of the Windows program")
    parser.add_argument("--wine-prefix", help="the Wine prefix for both (made when missing)")
    parser.add_argument("--runs", type=int, default=25)
    parser.add_argument("--decoy", action="store_true",
                        help="check the harness: another client keeps drawing over the windows")
    parser.add_argument("--draw-decoy", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--json")
    args = parser.parse_args()
    if args.draw_decoy:
        draw_decoy()

    runtime_dir = tempfile.mkdtemp(prefix="zarnel-bench-")
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("QT_", "DISPLAY", "WAYLAND_", "LD_PRELOAD"))}
    env["XDG_RUNTIME_DIR"] = runtime_dir
    results = {}
    screen = Screen()
    decoy = None
    try:
        env.update(DISPLAY=screen.display, QT_QPA_PLATFORM="xcb")
        if args.decoy:
            decoy = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--program", "-",
                                      "--baseline", "-", "--draw-decoy"], env=env)
        linux = {"program": [os.path.abspath(args.program)],
                 "empty window": [os.path.abspath(args.baseline)],
                 "one-label window": [os.path.abspath(args.baseline), "label"]}
        for variant in args.variant:
            name, _, path = variant.partition("=")
            linux[name] = [os.path.abspath(path)]
        samples, load = measure(screen, linux, env, args.runs)
        results["linux"] = {"runs": args.runs, "medians": medians(samples), "load": load,
                            "samples": samples}
        print_table(f"Linux, Xvfb, {args.runs} runs each", samples, load)

        if args.exe and args.exe_baseline:
            wine = shutil.which("wine")
            wine_env = wine_prefix(os.path.abspath(args.wine_prefix), env)
            windows = {"exe": [wine, os.path.abspath(args.exe)],
                       "empty Win32 window": [wine, os.path.abspath(args.exe_baseline)]}
            for variant in args.exe_variant:
                name, _, path = variant.partition("=")
                windows[name] = [wine, os.path.abspath(path)]
            try:
                samples, load = measure(screen, windows, wine_env, args.runs)
            finally:
                subprocess.run(["wineserver", "-k"], env=wine_env, check=False)
            results["wine"] = {"runs": args.runs, "medians": medians(samples), "load": load,
                               "samples": samples}
            print_table(f"Windows under Wine, Xvfb, {args.runs} runs each", samples, load)
    finally:
        if decoy:
            decoy.kill()
            decoy.wait()
        screen.close()
        shutil.rmtree(runtime_dir, ignore_errors=True)

    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)


if __name__ == "__main__":
    main()
