#!/usr/bin/env python3
"""The game as a screen reader meets it: read through AT-SPI from another process, and played
with nothing but the actions that AT-SPI offers. Run inside a session bus and an X server:
    dbus-run-session -- xvfb-run -a python3 screen_reader_test.py GAME
where GAME is the scripted game program (tests/accessibility/scripted_game.cpp)."""

import os
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import Gio, GLib

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else None
# The program as it ships, for what depends on its own start-up.
PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else None
APP_NAME = "Zarnel Slots"
MAIN_TITLE = "Zarnel Slots v2"
ABOUT_TITLE = "About Zarnel Slots"
EXPECTED_ROLES = {"frame", "dialog", "panel", "image", "push button", "label", "notification"}
SYMBOLS = {"1": "cherries", "2": "bell", "3": "lemon", "4": "seven"}
FOUR = "Four of a Kind:" + " " * 42 + "20 Tokens"
THREE = "Three of a Kind:" + " " * 40 + "10 Tokens"
TIMEOUT = 10.0


def pump(until, timeout=TIMEOUT):
    """Runs the main loop, which delivers AT-SPI events, until `until()` is true."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        result = until()
        if result:
            return result
        time.sleep(0.02)
    return until()


def gone(error):
    """Whether AT-SPI answered that the object is no longer there: a window that closes takes
    its objects off the bus between our listing them and reading them."""
    return isinstance(error, GLib.Error) and "No such object path" in str(error)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def role(node):
    return node.getRoleName()


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def reel_names(window):
    return [node.name for node in descendants(window) if role(node) == "image"]


def reels_showing(pull):
    return [f"Reel {reel}, {SYMBOLS[digit]}" for reel, digit in enumerate(pull, start=1)]


EMPTY_REELS = [f"Reel {reel}, empty" for reel in range(1, 5)]
NEW_GAME = "You have 50 tokens remaining"


def status_text(window):
    """What the window's status object holds: its last announcement."""
    return next((node.name for node in descendants(window) if role(node) == "notification"), None)


class ScriptedGame:
    """The game started with the given pulls, seen from outside through AT-SPI."""

    def __init__(self, pulls):
        self.announcements = []
        self.focused = []  # the buttons that took the focus, in turn
        self._listener = self._on_showing
        self._focus_listener = self._on_focused
        pyatspi.Registry.registerEventListener(self._listener, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self._focus_listener,
                                               "object:state-changed:focused")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([GAME, *pulls], env=env)
        self.app = pump(self._find_app)
        if not self.app:
            status = self.process.poll()
            self.close()
            raise AssertionError("the game did not appear on the accessibility bus (it %s)" % (
                "was running" if status is None else "had ended with status %d" % status))
        self.main = pump(lambda: self.window("frame", MAIN_TITLE))
        if not self.main:
            self.close()
            raise AssertionError("no frame named " + MAIN_TITLE)
        # The new game's balance, announced as the game starts, before any pull.
        pump(lambda: self.announcements)

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:  # an application going away while we look
                continue
        return None

    def _on_showing(self, event):
        # What Orca speaks: a notification that starts showing, read by its name.
        if event.detail1 and role(event.source) == "notification":
            self.announcements.append(event.source.name)

    def _on_focused(self, event):
        # What a screen reader speaks as the focus moves: every button it lands on.
        if event.detail1 and role(event.source) == "push button":
            self.focused.append(event.source.name)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._listener, "object:state-changed:showing")
        pyatspi.Registry.deregisterEventListener(self._focus_listener,
                                                 "object:state-changed:focused")
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=TIMEOUT)

    def window(self, window_role, title):
        for window in self.app:
            try:
                if window is not None and role(window) == window_role and window.name == title \
                   and showing(window):
                    return window
            except GLib.Error as error:
                if not gone(error):
                    raise
        return None

    def button(self, window, name):
        for node in descendants(window):
            if role(node) == "push button" and node.name == name:
                return node
        raise AssertionError(f"no push button {name!r}")

    def press(self, window, name):
        """Presses a shown button by its Press action, as a screen reader user would."""
        button = self.button(window, name)
        assert showing(button), f"{name} is not shown"
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))

    def pull(self, window_name="Pull"):
        """Presses Pull and returns what was announced."""
        before = len(self.announcements)
        self.press(self.main, window_name)
        if not pump(lambda: len(self.announcements) > before):
            raise AssertionError("no announcement after the pull")
        return self.announcements[-1]


class ScreenReaderTest(unittest.TestCase):
    def start(self, *pulls):
        game = ScriptedGame(pulls)
        self.addCleanup(game.close)
        return game

    def test_main_window_roles_names_and_no_holders(self):
        game = self.start()
        main = game.main
        nodes = list(descendants(main))
        self.assertLessEqual({role(node) for node in nodes}, EXPECTED_ROLES)
        # The four reels are the only pictures: the symbol holders are not there at all.
        self.assertEqual(reel_names(main), EMPTY_REELS)
        for node in nodes:
            if role(node) == "image":
                self.assertEqual(role(node.parent), "panel")
        payouts = [node for node in nodes if role(node) == "panel" and node.name == "Payouts"]
        self.assertEqual(len(payouts), 1)
        self.assertEqual([(role(c), c.name) for c in payouts[0]], [("label", FOUR), ("label", THREE)])
        shown = {node.name for node in nodes if role(node) == "push button" and showing(node)}
        self.assertEqual(shown, {"Pull", "About", "Exit"})

    def test_about_is_a_dialog_with_its_texts(self):
        game = self.start()
        game.press(game.main, "About")
        about = pump(lambda: game.window("dialog", ABOUT_TITLE))
        self.assertIsNotNone(about, "no dialog named " + ABOUT_TITLE)
        labels = [node.name for node in descendants(about) if role(node) == "label"]
        self.assertIn("Zarnel Slots", labels)
        self.assertIn("Version 1.0.0", labels)
        self.assertTrue(any(label.startswith("Warning: May cause") for label in labels))
        game.press(about, "OK")
        self.assertTrue(pump(lambda: game.window("dialog", ABOUT_TITLE) is None))

    def test_each_pull_names_the_reels_and_is_announced_without_moving_the_focus(self):
        cases = [  # pull, announcement
            ("2222", "You won 20 tokens! You have 65 tokens remaining"),
            ("3331", "You won 10 tokens! You have 70 tokens remaining"),
            ("1234", "You have 65 tokens remaining"),
            ("4444", "You won 20 tokens! You have 80 tokens remaining"),
        ]
        game = self.start(*(pull for pull, _ in cases))
        pull_button = game.button(game.main, "Pull")
        for pull, announcement in cases:
            with self.subTest(pull=pull):
                self.assertEqual(game.pull(), announcement)
                self.assertEqual(reel_names(game.main), reels_showing(pull))
                self.assertTrue(pull_button.getState().contains(pyatspi.STATE_FOCUSED))

    def test_a_whole_game_through_the_accessibility_interface_alone(self):
        game = self.start("2222")  # then every pull loses
        self.assertEqual(game.announcements, [NEW_GAME])
        self.assertEqual(status_text(game.main), NEW_GAME)
        self.assertEqual(game.pull(), "You won 20 tokens! You have 65 tokens remaining")
        for tokens in range(60, 0, -5):
            self.assertEqual(game.pull(), f"You have {tokens} tokens remaining")
        moved = len(game.focused)
        self.assertEqual(game.pull(), "You have 0 tokens remaining. "
                                      "Game over. Press New Game to play again")
        self.assertEqual(reel_names(game.main), reels_showing("1234"))
        self.assertFalse(showing(game.button(game.main, "Pull")))
        # The focus goes from the hidden Pull straight to New Game in its place, and back.
        self.assertTrue(pump(lambda: game.focused[moved:] == ["New Game"]), game.focused[moved:])
        moved = len(game.focused)
        heard = len(game.announcements)
        game.press(game.main, "New Game")
        self.assertTrue(pump(lambda: game.focused[moved:] == ["Pull"]), game.focused[moved:])
        # The new game's balance is heard, and is what the status holds.
        self.assertTrue(pump(lambda: game.announcements[heard:] == [NEW_GAME]),
                        game.announcements[heard:])
        self.assertEqual(status_text(game.main), NEW_GAME)
        self.assertTrue(pump(lambda: reel_names(game.main) == EMPTY_REELS))
        self.assertTrue(pump(lambda: showing(game.button(game.main, "Pull"))))
        self.assertFalse(showing(game.button(game.main, "New Game")))
        self.assertEqual(game.pull(), "You have 45 tokens remaining")


def set_accessibility_switches(enabled):
    """Sets the accessibility bus's switches, as a screen reader or the desktop's settings do."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for switch in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", switch,
                                             GLib.Variant("b", enabled))),
                      None, Gio.DBusCallFlags.NONE, -1, None)


class LateScreenReaderTest(unittest.TestCase):
    """A screen reader started while the game runs, or switched on in the settings."""

    def test_a_reader_switched_on_after_the_start_hears_the_game(self):
        set_accessibility_switches(False)
        self.addCleanup(set_accessibility_switches, False)
        announcements = []

        def on_showing(event):
            if event.detail1 and role(event.source) == "notification":
                announcements.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, on_showing,
                        "object:state-changed:showing")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        process = subprocess.Popen([PROGRAM], env=env)
        self.addCleanup(process.wait, TIMEOUT)
        self.addCleanup(process.terminate)
        # The game has started, and shown its window, before the reader comes.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                        "^" + MAIN_TITLE + "$"], check=True, timeout=60, stdout=subprocess.DEVNULL)
        set_accessibility_switches(True)

        def find_main():
            for app in pyatspi.Registry.getDesktop(0):
                try:
                    if app is None or app.get_process_id() != process.pid:
                        continue
                    for window in app:
                        if window is not None and role(window) == "frame" and \
                           window.name == MAIN_TITLE:
                            return window
                except Exception:  # an application going away while we look
                    continue
            return None

        main = pump(find_main)
        self.assertIsNotNone(main, "the game is not in the accessibility tree")
        self.assertEqual(reel_names(main), EMPTY_REELS)
        pull = next(node for node in descendants(main)
                    if role(node) == "push button" and node.name == "Pull")
        action = pull.queryAction()
        heard = len(announcements)
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
        self.assertTrue(pump(lambda: len(announcements) > heard), "no announcement after the pull")
        self.assertRegex(announcements[-1], r"You have \d+ tokens remaining$")
        symbol = "(" + "|".join(SYMBOLS.values()) + ")"
        for name in reel_names(main):
            self.assertRegex(name, r"^Reel [1-4], " + symbol + "$")


if __name__ == "__main__":
    if not GAME:
        sys.exit(__doc__)
    unittest.main()
