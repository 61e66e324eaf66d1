"""The program on a desktop: who gets the focus under a real window manager and with none, the
animation whether or not the window has the focus, closing through the window manager, the
window destroyed by another client, and the icon."""

import contextlib
import os
import subprocess
import tempfile
import time
import unittest

from xsession import FRAMES_DIR, MATCH_LIMIT, Openbox, Program, XServer

# openbox with its defaults but for one thing: a new window does not take the focus.
NEW_WINDOWS_NOT_FOCUSED = "<focus><focusNew>no</focusNew></focus>"


def wait_for(condition, timeout=20):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


class Desktop(unittest.TestCase):
    @contextlib.contextmanager
    def cleaningUp(self):
        """Ends what a row of a table started, passed or failed, before the next row."""
        try:
            yield
        finally:
            self.doCleanups()

    def start_server(self, window_manager=None):
        self.server = XServer(window_manager=window_manager).__enter__()
        self.addCleanup(self.server.__exit__, None, None, None)

    def start_program(self):
        self.program = Program(self.server)
        self.addCleanup(self.program.stop)
        return self.program

    def start_other_client(self):
        """xev in the bottom-right corner, clear of the program's window, holding the focus as
        the window a person was typing in; its window id."""
        self.other_output = tempfile.TemporaryFile()
        self.addCleanup(self.other_output.close)
        other = subprocess.Popen(["xev", "-geometry", "100x100-0-0", "-event", "keyboard"],
                                 env=self.server.env(), stdout=self.other_output,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        window = self.server.run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "Event Tester").split()[0]
        # As a task bar asks for it, so that a window manager knows the focus moved.
        self.server.run("xdotool", "windowactivate", "--sync", window, check=False)
        self.server.run("xdotool", "windowfocus", "--sync", window)
        self.assertEqual(self.server.focused_window(), window)
        return window

    def keys_the_other_client_got(self):
        """The keys pressed in xev's window so far, by name."""
        self.other_output.seek(0)
        pressed, in_press = [], False
        for line in self.other_output.read().decode().splitlines():
            if line and not line[0].isspace():
                in_press = line.startswith("KeyPress event")
            elif in_press and "keysym " in line:
                # "    state 0x0, keycode 9 (keysym 0xff1b, Escape), same_screen YES,"
                pressed.append(line.split("keysym ")[1].split(")")[0].split(", ")[1])
        return pressed

    def assertHasFocus(self, window):
        self.assertTrue(wait_for(lambda: self.server.focused_window() == window),
                        "focus on %s, not %s" % (self.server.focused_window(), window))

    def assertAnimationRuns(self):
        """Two different frames of the cycle, seen one after the other."""
        first, _, _ = self.program.wait_for_frame()
        self.assertTrue(wait_for(lambda: self.program.frame_on_screen() not in (None, first)),
                        "the animation stayed on frame %s" % first)

    def assertEndsQuietly(self):
        self.assertEqual(self.program.wait_exit(), 0)
        self.assertEqual(self.program.output(), "")


class Focus(Desktop):
    def test_without_a_window_manager_the_window_takes_the_focus(self):
        for killed_manager in (False, True):
            with self.subTest(killed_manager=killed_manager), self.cleaningUp():
                self.start_server(Openbox() if killed_manager else None)
                self.start_other_client()
                if killed_manager:
                    # A manager that died leaves its properties on the root window behind
                    # while other clients keep the server from resetting.
                    self.server.kill_window_manager()
                self.start_program()
                self.assertHasFocus(self.program.window)
                self.assertAnimationRuns()
                self.server.type_keys("Escape")
                self.assertEndsQuietly()

    def test_default_policy_gives_the_focus_and_keys_work_without_a_click(self):
        self.start_server(Openbox())
        self.start_other_client()
        self.start_program()
        self.assertHasFocus(self.program.window)
        self.assertAnimationRuns()
        self.server.type_keys("period")
        self.assertNotEqual(self.program.wait_until_still(), 0)
        self.server.type_keys("Escape")
        self.assertEndsQuietly()

    def test_new_windows_not_focused_the_focus_stays_and_the_animation_runs(self):
        self.start_server(Openbox(NEW_WINDOWS_NOT_FOCUSED))
        other = self.start_other_client()
        self.start_program()
        self.assertAnimationRuns()
        self.assertEqual(self.server.focused_window(), other)

        # Typed into the other window: neither stops nor ends the program.
        self.server.type_keys("period", "Escape")
        self.assertTrue(wait_for(lambda: self.keys_the_other_client_got() == [
            "period", "Escape"]), self.keys_the_other_client_got())
        self.assertAnimationRuns()
        self.assertIsNone(self.program.process.poll())
        self.assertEqual(self.server.focused_window(), other)

        self.program.type_keys("Escape")
        self.assertEndsQuietly()


class Ending(Desktop):
    def test_closing_through_the_window_manager(self):
        self.start_server(Openbox())
        self.start_program()
        self.program.wait_for_frame()
        self.program.close_through_window_manager()
        self.assertEndsQuietly()

    def test_window_destroyed_by_another_client(self):
        for manager in (None, Openbox()):
            with self.subTest("openbox" if manager else "no window manager"), self.cleaningUp():
                self.start_server(manager)
                self.start_program()
                self.program.wait_for_frame()
                self.program.destroy_window()
                self.assertEndsQuietly()


class Icon(Desktop):
    @staticmethod
    def expected_icon(frame, side):
        """Frame `frame` scaled whole into a transparent square, as RGBA tuples."""
        rgba = subprocess.run(
            ["convert", os.path.join(FRAMES_DIR, "frame%02d.jpg" % frame), "-resize",
             "%dx%d" % (side, side), "-background", "none", "-gravity", "center", "-extent",
             "%dx%d" % (side, side), "-depth", "8", "rgba:-"],
            check=True, stdout=subprocess.PIPE).stdout
        return [tuple(rgba[i:i + 4]) for i in range(0, len(rgba), 4)]

    def test_the_icon_is_the_overview_picture(self):
        # openbox puts an icon of its own on a window that brings none.
        self.start_server(Openbox())
        self.start_program()
        icons = self.program.icons()
        for side in (64, 32):
            with self.subTest(side=side):
                self.assertIn((side, side), icons)
                shown = [((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24)
                         for v in icons[(side, side)]]

                def difference(frame):
                    expected = self.expected_icon(frame, side)
                    return sum(abs(a - b) for pixel, other in zip(shown, expected)
                               for a, b in zip(pixel, other)) / (4 * len(expected))

                self.assertLessEqual(difference(0), MATCH_LIMIT)
                # Not merely some frame of the mechanism: each cycle picture differs plainly.
                for frame in (1, 10):
                    self.assertGreater(difference(frame), 4 * MATCH_LIMIT)
        self.program.type_keys("Escape")
        self.assertEndsQuietly()


if __name__ == "__main__":
    unittest.main()
