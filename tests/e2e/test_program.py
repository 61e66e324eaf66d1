"""The real program under Xvfb with no window manager, driven by xdotool: caption, first frame,
keys, pointer, clicks, the ways it ends, and starting with no display."""

import os
import subprocess
import time
import unittest

import xsession
from xsession import CAPTION, Program, XServer, cycle_advance, next_in_cycle

PERIOD = 0.5


class RunningProgram(unittest.TestCase):
    """Each test gets an X server of its own and the program started on it."""

    def setUp(self):
        self.server = XServer().__enter__()
        self.addCleanup(self.server.__exit__, None, None, None)
        self.program = Program(self.server)
        self.addCleanup(self.program.stop)

    def assertEndsQuietly(self):
        self.assertEqual(self.program.wait_exit(), 0)
        self.assertEqual(self.program.output(), "")


class Window(RunningProgram):
    def test_caption_size_and_first_frame(self):
        self.assertEqual(self.program.title(), CAPTION)
        self.assertEqual(self.program.geometry()[2:], (799, 602))

        frame, seen_after, unseen = self.program.wait_for_frame()
        # The first frame is 2; on a slow machine later ones may have come before a screenshot.
        self.assertIn(frame, range(2, 3 + int(unseen / PERIOD)))
        # The first tick is one period after the window exists, never sooner.
        self.assertGreaterEqual(seen_after, PERIOD)

        self.program.type_keys("Escape")
        self.assertEndsQuietly()


class Keys(RunningProgram):
    def test_period_stops_and_steps_slash_steps_back_bang_shows_overview(self):
        self.program.wait_for_frame()
        self.program.type_keys("period")
        stopped = self.program.wait_until_still()
        self.assertNotEqual(stopped, 0)

        self.program.type_keys("period")
        self.assertEqual(self.program.wait_until_still(), next_in_cycle(stopped))
        self.program.type_keys("slash")
        self.assertEqual(self.program.wait_until_still(), stopped)
        self.program.type_keys("exclam")
        self.assertEqual(self.program.wait_until_still(), 0)

        self.program.type_keys("Escape")
        self.assertEndsQuietly()


class Pointer(RunningProgram):
    def frames_prove_faster_than_period(self, wanted=3, timeout=30):
        """Counts pairs of screenshots between which the animation moved further than it could
        at a 500 ms period, until `wanted` such pairs are seen."""
        proofs = 0
        deadline = time.monotonic() + timeout
        before, before_time = None, 0.0
        while proofs < wanted and time.monotonic() < deadline:
            shot_time = time.monotonic()
            frame = self.program.frame_on_screen()
            elapsed = time.monotonic() - before_time
            if before not in (None, 0) and frame not in (None, 0):
                possible_at_period = int(elapsed / PERIOD) + 1
                if cycle_advance(before, frame) > possible_at_period:
                    proofs += 1
            before, before_time = frame, shot_time
        return proofs >= wanted

    def test_movement_speeds_up(self):
        self.program.wait_for_frame()
        self.program.move_pointer(400, 300)
        self.assertTrue(self.frames_prove_faster_than_period())
        self.program.type_keys("Escape")
        self.assertEndsQuietly()

    def test_click_enters_step_mode_then_movement_steps(self):
        self.program.wait_for_frame()
        self.program.move_pointer(200, 300)
        self.program.click()
        # Step mode: a movement that makes X + Y larger asks for a step forwards, the first of
        # which stops the running animation.
        self.program.move_pointer(260, 300)
        stopped = self.program.wait_until_still()
        self.program.move_pointer(320, 300)
        self.assertEqual(self.program.wait_until_still(), next_in_cycle(stopped))
        self.program.move_pointer(250, 280)
        self.assertEqual(self.program.wait_until_still(), stopped)

        self.program.type_keys("Escape")
        self.assertEndsQuietly()


class Ending(RunningProgram):
    # Esc ends every other test here.
    def test_double_click(self):
        self.program.wait_for_frame()
        self.program.move_pointer(400, 300)
        self.program.click(repeat=2)
        self.assertEndsQuietly()

    def test_closing_the_window(self):
        self.program.wait_for_frame()
        self.program.close_window()
        self.assertEndsQuietly()


class NoDisplay(unittest.TestCase):
    def run_without_display(self, display=None):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        if display is not None:
            env["DISPLAY"] = display
        result = subprocess.run([xsession.EXECUTABLE], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("display", lines[0])

    def test_display_not_set(self):
        self.run_without_display()

    def test_display_without_server(self):
        with XServer() as server:
            gone = server.display
        self.run_without_display(gone)


if __name__ == "__main__":
    unittest.main()
