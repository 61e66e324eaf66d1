"""The program at its fastest for about a minute under random real X input: every printable
ASCII character typed, the pointer moved inside and outside the window with and without a button
held, single clicks spaced so that none makes a double click. Afterwards it must still step on
keys and animate, must not have grown in memory after its warm-up, must have printed nothing,
and must end on Esc with status 0. The seed is in every failure message; QUENWICK_LONGRUN_SEED
repeats a run."""

import os
import random
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import CYCLE, Program, XServer, next_in_cycle  # noqa: E402

# X keysym names of the printable ASCII characters that are not letters or digits.
PUNCTUATION = {
    " ": "space", "!": "exclam", '"': "quotedbl", "#": "numbersign", "$": "dollar",
    "%": "percent", "&": "ampersand", "'": "apostrophe", "(": "parenleft", ")": "parenright",
    "*": "asterisk", "+": "plus", ",": "comma", "-": "minus", ".": "period", "/": "slash",
    ":": "colon", ";": "semicolon", "<": "less", "=": "equal", ">": "greater", "?": "question",
    "@": "at", "[": "bracketleft", "\\": "backslash", "]": "bracketright", "^": "asciicircum",
    "_": "underscore", "`": "grave", "{": "braceleft", "|": "bar", "}": "braceright",
    "~": "asciitilde",
}
PRINTABLE = [chr(c) for c in range(0x20, 0x7F)]

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
WARM_UP_SECONDS = 12
RUN_SECONDS = 45  # from the start of the warm-up to the end of the random input
# Longer than any double-click interval: every button press comes at least this long after the
# one before it.
PRESS_SPACING = 0.6
RSS_GROWTH_LIMIT_KIB = 2048
# How long after "," the frames on screen may take to show that the animation runs.
ANIMATION_TIMEOUT = 15


def keysym(character):
    return PUNCTUATION.get(character, character)


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS for pid %d" % pid)


class RandomInput:
    """Rounds of random xdotool commands against one window. Each round is one xdotool run: a
    few key presses and pointer movements, then at most one button action, then a pause, so
    that presses are always PRESS_SPACING apart."""

    def __init__(self, rng, window, geometry):
        self.rng = rng
        self.window = window
        self.left, self.top, self.width, self.height = geometry
        self.deck = []
        self.typed = set()

    def next_character(self):
        if not self.deck:
            self.deck = PRINTABLE[:]
            self.rng.shuffle(self.deck)
        character = self.deck.pop()
        self.typed.add(character)
        return character

    def inside(self):
        return (self.left + self.rng.randrange(self.width),
                self.top + self.rng.randrange(self.height))

    def outside(self):
        while True:
            x, y = self.rng.randrange(SCREEN_WIDTH), self.rng.randrange(SCREEN_HEIGHT)
            if not (self.left <= x < self.left + self.width
                    and self.top <= y < self.top + self.height):
                return x, y

    def anywhere(self):
        return self.inside() if self.rng.random() < 0.7 else self.outside()

    def move(self, point):
        return ["mousemove", str(point[0]), str(point[1])]

    def round(self):
        # The window keeps the keyboard focus, as a window manager would see to.
        commands = ["windowfocus", self.window]
        for _ in range(self.rng.randint(3, 8)):
            choice = self.rng.random()
            if choice < 0.5:
                commands += ["key", keysym(self.next_character())]
            else:
                commands += self.move(self.anywhere())
            if self.rng.random() < 0.3:
                commands += ["sleep", "0.02"]
        action = self.rng.choice(("click", "drag", "drag", "none"))
        if action == "click":
            commands += self.move(self.anywhere()) + ["click", "1"]
        elif action == "drag":
            button = self.rng.choice(("1", "1", "3"))
            commands += self.move(self.anywhere()) + ["mousedown", button]
            for _ in range(self.rng.randint(2, 5)):
                commands += self.move(self.anywhere())
            commands += ["mouseup", button]
        commands += ["sleep", str(PRESS_SPACING)]
        return commands


class LongRun(unittest.TestCase):
    def setUp(self):
        self.seed = int(os.environ.get("QUENWICK_LONGRUN_SEED", time.time_ns() % 2**32))
        self.server = XServer().__enter__()
        self.addCleanup(self.server.__exit__, None, None, None)
        self.program = Program(self.server)
        self.addCleanup(self.program.stop)

    def why(self, text):
        return "%s (seed %d; output: %r)" % (text, self.seed, self.program.output())

    def assertRunning(self):
        self.assertIsNone(self.program.process.poll(), self.why("the program ended"))

    def test_random_input_at_the_fastest_period(self):
        self.program.wait_for_frame()
        rng = random.Random(self.seed)
        source = RandomInput(rng, self.program.window, self.program.geometry())
        # The first movement over the picture brings the period down to 1 ms.
        self.program.move_pointer(400, 300)

        started = time.monotonic()
        warm_rss = None
        while time.monotonic() - started < RUN_SECONDS:
            self.server.run("xdotool", *source.round())
            self.assertRunning()
            if warm_rss is None and time.monotonic() - started >= WARM_UP_SECONDS:
                warm_rss = resident_kib(self.program.process.pid)
        # Every character at least once, whatever the seed.
        while source.deck:
            self.server.run("xdotool", "windowfocus", self.program.window,
                            "key", keysym(source.next_character()))
        self.assertEqual(source.typed, set(PRINTABLE))
        self.server.run("xdotool", "mouseup", "1", "mouseup", "3")
        self.assertRunning()
        grown = resident_kib(self.program.process.pid) - warm_rss
        self.assertLess(grown, RSS_GROWTH_LIMIT_KIB,
                        self.why("resident memory grew by %d KiB after warm-up" % grown))

        # Still taking keys and ticking: "." stops whatever the input left running (or steps
        # a still one), and stopped, "." is exactly one step forwards.
        self.program.type_keys("period")
        stopped = self.program.wait_until_still()
        self.assertIn(stopped, range(1, CYCLE + 1), self.why("stopped on no cycle frame"))
        self.program.type_keys("period")
        stepped = self.program.wait_until_still()
        self.assertEqual(stepped, next_in_cycle(stopped),
                         self.why("a step from %d showed %s" % (stopped, stepped)))

        # Still animating: after "," the frame on screen changes, and changes again, which the
        # one tick that carries out "," cannot do alone. Each frame is due for a millisecond or
        # two and repaints follow the screen's refresh, so screenshots can strobe between a few
        # frames, or stay on one for a while: they are taken until the second change.
        self.program.type_keys("comma")
        seen = [stepped]
        changes = 0
        deadline = time.monotonic() + ANIMATION_TIMEOUT
        while changes < 2 and time.monotonic() < deadline:
            seen.append(self.program.frame_on_screen())
            changes += seen[-1] != seen[-2]
        self.assertTrue(all(frame in range(1, CYCLE + 1) for frame in seen),
                        self.why("not showing cycle frames: %s" % seen))
        self.assertGreaterEqual(changes, 2, self.why("not animating: %s" % seen))

        self.program.type_keys("Escape")
        self.assertEqual(self.program.wait_exit(), 0, self.why("Esc did not end it with 0"))
        self.assertEqual(self.program.output(), "", self.why("it printed something"))


if __name__ == "__main__":
    unittest.main()
