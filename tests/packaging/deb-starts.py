#!/usr/bin/python3
"""Unpacks the .deb without root, starts the program that its desktop entry names on a
private Xvfb and checks that its main window appears under the expected title and
carries the window class that the desktop entry names (docks match windows to entries by it on X11); then
closes that window the way a close box does and checks that the program ends cleanly.

    deb-starts.py DEB_DIR WORK_DIR
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from close_window import request_close

SKIP = 77
TITLE = "Zarnel Slots v2"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_xvfb():
    """Starts Xvfb on the first free display; -displayfd avoids races between tests."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        server.kill()
        fail("Xvfb did not start")
    return server, ":" + number


def desktop_entry_value(path, key):
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line[len(key) + 1:].rstrip("\n")
    fail("%s has no %s" % (path, key))


def check_window_and_close(game, display, env, wm_class):
    try:
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + TITLE + "$"],
            env=env, capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        fail("no visible window titled %r within 30 s" % TITLE)
    windows = found.stdout.split()
    if len(windows) != 1:
        fail("expected one window titled %r, found %r" % (TITLE, windows))
    window = int(windows[0])
    name = subprocess.run(["xdotool", "getwindowname", str(window)], env=env,
                          capture_output=True, text=True, check=True).stdout
    if name != TITLE + "\n":
        fail("the window's name is %r" % name)
    print("window 0x%x titled %r is shown" % (window, TITLE))

    # WM_CLASS(STRING) = "instance", "class"; either may match StartupWMClass.
    prop = subprocess.run(["xprop", "-id", str(window), "WM_CLASS"], env=env,
                          capture_output=True, text=True, check=True).stdout
    classes = re.findall(r'"([^"]*)"', prop)
    if wm_class not in classes:
        fail("the window's WM_CLASS is %r, the desktop entry expects %r" % (prop, wm_class))
    print("its %s" % prop.strip())

    try:
        request_close(display, window)
    except RuntimeError as error:
        fail(str(error))
    try:
        status = game.wait(timeout=15)
    except subprocess.TimeoutExpired:
        fail("the program still runs 15 s after its only window was closed")
    if status != 0:
        fail("the program ended with status %d after its window was closed" % status)
    print("closing the window ended the program with status 0")


def main():
    deb_dir, work = sys.argv[1], sys.argv[2]
    for tool in ("dpkg", "Xvfb", "xdotool", "xprop"):
        if not shutil.which(tool):
            print("SKIP: %s is not installed" % tool)
            sys.exit(SKIP)
    debs = glob.glob(os.path.join(deb_dir, "*.deb"))
    if len(debs) != 1:
        fail("expected one .deb in " + deb_dir)

    os.makedirs(work, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=work) as unpacked:
        subprocess.run(["dpkg", "-x", debs[0], unpacked], check=True)
        entry = os.path.join(unpacked, "usr", "share", "applications",
                             "org.zarnel.ZarnelSlots.desktop")
        program = unpacked + desktop_entry_value(entry, "Exec")
        if not os.access(program, os.X_OK):
            fail("the desktop entry's program %s is not an executable in the package" % program)
        wm_class = desktop_entry_value(entry, "StartupWMClass")
        runtime_dir = os.path.join(unpacked, "runtime")
        os.mkdir(runtime_dir, 0o700)

        server, display = start_xvfb()
        try:
            env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime_dir)
            env.pop("QT_QPA_PLATFORM", None)  # the real X11 platform, as a user gets it
            env.pop("WAYLAND_DISPLAY", None)
            # In a sanitizer build, leaks that system libraries keep until exit are not ours.
            suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                        "..", "support", "third-party-leaks.supp")
            env["LSAN_OPTIONS"] = ":".join(
                filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + suppressions]))
            game = subprocess.Popen([program], env=env, cwd=unpacked)
            try:
                check_window_and_close(game, display, env, wm_class)
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
        finally:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
