"""The program as a person uses it: a private Xvfb, with no window manager or with a real one,
the real executable on it, input through xdotool, and the frame on screen told apart by
comparing a screenshot with the frame files."""

import ctypes
import glob
import os
import random
import struct
import subprocess
import tempfile
import time

EXECUTABLE = os.environ["QUENWICK_EXE"]
FRAMES_DIR = os.environ["QUENWICK_FRAMES"]

# The part of the window a frame covers: the inner area is 799 x 602 and the frames 800 x 600.
SHOT_WIDTH, SHOT_HEIGHT = 799, 600
# Frames are compared on every SAMPLE-th pixel of every SAMPLE-th row.
SAMPLE = 10
# Largest mean difference (0..255 per channel) at which a screenshot still shows a frame.
MATCH_LIMIT = 6.0
# Frame 0 is the still overview, 1 to CYCLE the crank cycle: as many as there are frame files.
FRAME_COUNT = len(glob.glob(os.path.join(FRAMES_DIR, "frame[0-9][0-9].jpg")))
CYCLE = FRAME_COUNT - 1

CAPTION_RUNS = [(16, "KVE RC"), (4, "Connecting-Rod-Valve"), (12, "scavenging-ratio: 1.26"),
                (37, "Use: mouse , . /"), (5, "ESC to Quit")]
CAPTION = "".join(" " * spaces + text for spaces, text in CAPTION_RUNS)


def next_in_cycle(frame, steps=1):
    return (frame - 1 + steps) % CYCLE + 1


def cycle_advance(before, after):
    """Frames moved forwards from `before` to `after`, both in the cycle 1..CYCLE."""
    return (after - before) % CYCLE


def _sample(rgb, width, height):
    stride = width * 3
    out = bytearray()
    for y in range(0, height, SAMPLE):
        row = rgb[y * stride:(y + 1) * stride]
        for channel in range(3):
            out += row[channel::3 * SAMPLE]
    return bytes(out)


def _mean_difference(a, b):
    return sum(map(abs, map(int.__sub__, a, b))) / len(a)


_reference = None


def reference_frames():
    """The top-left 799 x 600 pixels of each frame file, sampled, by frame index."""
    global _reference
    if _reference is None:
        _reference = []
        for index in range(FRAME_COUNT):
            path = os.path.join(FRAMES_DIR, "frame%02d.jpg" % index)
            rgb = subprocess.run(
                ["convert", path, "-crop", "%dx%d+0+0" % (SHOT_WIDTH, SHOT_HEIGHT), "+repage",
                 "-depth", "8", "rgb:-"], check=True, stdout=subprocess.PIPE).stdout
            _reference.append(_sample(rgb, SHOT_WIDTH, SHOT_HEIGHT))
    return _reference


def write_cookie_file(path, cookie):
    """An authority file that gives `cookie` (16 bytes) for every display on every host."""
    family_wild = 0xFFFF

    def counted(data):
        return struct.pack(">H", len(data)) + data

    with open(path, "wb") as out:
        out.write(struct.pack(">H", family_wild) + counted(b"") + counted(b"") +
                  counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))


class Openbox:
    """openbox with its default policy, or with `settings` (elements of an rc.xml) in place of
    its configuration, where openbox takes what they leave out from its built-in defaults."""

    def __init__(self, settings=None):
        self.settings = settings

    def command(self, directory):
        # openbox runs the --startup command once it handles events: it may drop a window
        # mapped while it still starts.
        command = ["openbox", "--sm-disable", "--startup",
                   "touch " + os.path.join(directory, "openbox-started")]
        if self.settings is None:
            return command
        path = os.path.join(directory, "rc.xml")
        with open(path, "w") as rc:
            rc.write('<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc">'
                     "%s</openbox_config>\n" % self.settings)
        return command + ["--config-file", path]

    def started(self, directory):
        return os.path.exists(os.path.join(directory, "openbox-started"))


class XServer:
    """An Xvfb of its own on a free display number: its one screen has `depth` bits per pixel,
    with `cookie` set only clients that give it may connect, and with `window_manager` (such as
    Openbox()) one is started on it and manages the screen; with none, none runs."""

    # Low display numbers are the ones other X servers on a shared machine take first.
    DISPLAYS = range(200, 30000)

    def __init__(self, depth=24, cookie=None, window_manager=None):
        self.depth = depth
        self.cookie = cookie
        self.window_manager = window_manager
        self.manager_process = None

    def __enter__(self):
        self.runtime_dir = tempfile.TemporaryDirectory()
        os.chmod(self.runtime_dir.name, 0o700)
        self.authority = None
        if self.cookie is not None:
            self.authority = os.path.join(self.runtime_dir.name, "Xauthority")
            write_cookie_file(self.authority, self.cookie)
        rng = random.Random()
        # Given -displayfd, Xvfb writes no lock file, so the check sees only servers that others
        # start; on a number whose socket one of ours holds, Xvfb fails and another is tried.
        for _ in range(20):
            number = rng.choice(self.DISPLAYS)
            if not os.path.exists("/tmp/.X%d-lock" % number) and self._start(number):
                break
        else:
            self.runtime_dir.cleanup()
            raise RuntimeError("Xvfb did not start")
        self.display = ":%d" % number
        if self.window_manager is not None:
            try:
                self.start_window_manager()
            except BaseException:
                self.__exit__(None, None, None)
                raise
        return self

    def _start(self, number):
        """Starts Xvfb on display `number`; false if it could not take it."""
        read_end, write_end = os.pipe()
        authority = ["-auth", self.authority] if self.authority else []
        # -noreset: by default the server resets when its last client leaves, and a reset
        # drops every connection still in its handshake. A program connecting just as one of
        # the test's short-lived clients (xdotool polling for its window) left would then fail
        # with "could not connect to display".
        self.process = subprocess.Popen(
            ["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-noreset", "-screen", "0",
             "1280x1024x%d" % self.depth, "-nolisten", "tcp"] + authority,
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        # Xvfb writes the number once it accepts connections, or closes the pipe as it fails.
        with os.fdopen(read_end) as announced:
            ready = announced.readline().strip() == str(number)
        if not ready:
            self.process.kill()
            self.process.wait()
        return ready

    def start_window_manager(self, timeout=20):
        """Starts the window manager and waits until it manages the screen."""
        # Its home is private, so neither the user's settings nor its own files get in the way.
        env = dict(self.env(), HOME=self.runtime_dir.name)
        log = os.path.join(self.runtime_dir.name, "window-manager.log")
        with open(log, "wb") as output:
            self.manager_process = subprocess.Popen(
                self.window_manager.command(self.runtime_dir.name), env=env,
                stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + timeout
        while not (self.window_manager.started(self.runtime_dir.name) and
                   self.window_manager_present()):
            if self.manager_process.poll() is not None or time.monotonic() > deadline:
                with open(log, errors="replace") as output:
                    raise RuntimeError("the window manager did not start: " + output.read())
            time.sleep(0.02)

    def kill_window_manager(self):
        """Ends the window manager as a crash does, with no chance to tidy up."""
        self.manager_process.kill()
        self.manager_process.wait()
        self.manager_process = None

    def window_manager_present(self):
        """Whether a window manager announces itself: the root window's
        _NET_SUPPORTING_WM_CHECK names a window that names itself."""
        def named(*where):
            out = self.run("xprop", *where, "_NET_SUPPORTING_WM_CHECK", check=False)
            _, _, value = out.partition("window id # ")
            return value.split()[0] if value else None
        check = named("-root")
        return check is not None and named("-id", check) == check

    def focused_window(self):
        """The window that has the keyboard focus, as a decimal id."""
        return self.run("xdotool", "getwindowfocus", check=False).strip()

    def type_keys(self, *keys):
        """Types keys into whichever window has the focus."""
        self.run("xdotool", "key", *keys)

    def __exit__(self, *exc):
        if self.manager_process is not None:
            self.manager_process.terminate()
            self.manager_process.wait()
        self.process.terminate()
        self.process.wait()
        self.runtime_dir.cleanup()

    def env(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        env["DISPLAY"] = self.display
        # Every desktop session has one; without it the toolkit complains on stderr.
        env["XDG_RUNTIME_DIR"] = self.runtime_dir.name
        if self.authority:
            env["XAUTHORITY"] = self.authority
        return env

    def run(self, *command, check=True, timeout=60):
        return subprocess.run(list(command), env=self.env(), check=check, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout.decode()


class Program:
    """The executable running on `server`, its window and what it printed. `env` replaces the
    server's environment; `redirections` are a shell's, applied as the program starts (such as
    "2>&-" to start it with stderr closed); `stderr` replaces the file that collects stderr;
    `wrapper` is a command that runs the program (such as prlimit with its options)."""

    def __init__(self, server, env=None, redirections="", stderr=None, wrapper=()):
        self.server = server
        reference_frames()  # before the clock starts: the first frames must not be missed
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        command = [EXECUTABLE]
        if redirections:
            command = ["sh", "-c", 'exec "$0" ' + redirections, EXECUTABLE]
        command = list(wrapper) + command
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=env or server.env(), stdin=subprocess.DEVNULL,
                                        stdout=self.out,
                                        stderr=self.err if stderr is None else stderr)
        self.window = self._find_window()

    def _find_window(self, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("the program ended before showing its window: %s"
                                     % self.output())
            found = self.server.run("xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid), check=False).split()
            if found:
                return found[0]
            time.sleep(0.02)
        raise AssertionError("no window appeared")

    def window_info(self):
        return self.server.run("xwininfo", "-id", self.window)

    def geometry(self):
        info = {}
        for line in self.window_info().splitlines():
            key, _, value = line.strip().partition(":")
            info[key] = value.strip()
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                int(info["Width"]), int(info["Height"]))

    def title(self):
        out = self.server.run("xprop", "-id", self.window, "_NET_WM_NAME")
        _, _, quoted = out.partition(" = ")
        return quoted.strip()[1:-1]

    def icons(self):
        """The icons the window carries in _NET_WM_ICON: {(width, height): ARGB values}."""
        out = self.server.run("xprop", "-id", self.window, "-f", "_NET_WM_ICON", "32c",
                              "_NET_WM_ICON")
        _, _, listed = out.partition(" = ")
        values = [int(value) for value in listed.split(",")] if listed.strip() else []
        icons = {}
        while len(values) >= 2:
            width, height = values[0], values[1]
            icons[(width, height)] = values[2:2 + width * height]
            values = values[2 + width * height:]
        return icons

    def frame_on_screen(self):
        """The index of the frame the window shows, or None when it shows no frame."""
        x, y, _, _ = self.geometry()
        rgb = subprocess.run(
            ["import", "-window", "root", "-crop",
             "%dx%d+%d+%d" % (SHOT_WIDTH, SHOT_HEIGHT, x, y), "-depth", "8", "rgb:-"],
            env=self.server.env(), check=True, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL).stdout
        shot = _sample(rgb, SHOT_WIDTH, SHOT_HEIGHT)
        differences = [_mean_difference(shot, ref) for ref in reference_frames()]
        best = min(range(FRAME_COUNT), key=differences.__getitem__)
        return best if differences[best] <= MATCH_LIMIT else None

    def wait_for_frame(self, timeout=20):
        """The first frame seen on screen, the time since start when it was seen, and how long
        the window might have shown frames unseen: from the start of the last screenshot that
        showed none to the end of the one that showed this."""
        deadline = time.monotonic() + timeout
        blank_shot = self.started
        while time.monotonic() < deadline:
            shot_start = time.monotonic()
            frame = self.frame_on_screen()
            if frame is not None:
                seen = time.monotonic()
                return frame, seen - self.started, seen - blank_shot
            blank_shot = shot_start
        raise AssertionError("no frame appeared")

    def wait_until_still(self, hold=1.5, timeout=30):
        """The frame that stays on screen for `hold` seconds (three periods at 500 ms)."""
        deadline = time.monotonic() + timeout
        run_frame, run_start, run_count = None, 0.0, 0
        while time.monotonic() < deadline:
            shot_start = time.monotonic()
            frame = self.frame_on_screen()
            if frame is None or frame != run_frame:
                run_frame, run_start, run_count = frame, shot_start, 1
                continue
            run_count += 1
            if run_count >= 3 and time.monotonic() - run_start >= hold:
                return frame
        raise AssertionError("the animation did not come to rest")

    def focus(self):
        self.server.run("xdotool", "windowfocus", "--sync", self.window)

    def type_keys(self, *keys):
        self.focus()
        self.server.run("xdotool", "key", *keys)

    def move_pointer(self, x, y):
        self.server.run("xdotool", "mousemove", "--window", self.window, str(x), str(y))

    def click(self, repeat=1):
        self.server.run("xdotool", "click", "--repeat", str(repeat), "--delay", "60", "1")

    def close_window(self):
        """Asks the window to close as a window manager's close button does."""
        send_delete_window(self.server.display, int(self.window))

    def close_through_window_manager(self):
        """Asks the window manager to close the window, as a task bar or a pager does; it
        passes the request on as its close button does."""
        send_close_request(self.server.display, int(self.window))

    def destroy_window(self):
        """Destroys the window from another client."""
        self.server.run("xdotool", "windowclose", self.window)

    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the program did not end")

    def output(self):
        self.out.seek(0)
        self.err.seek(0)
        return self.out.read().decode(errors="replace") + self.err.read().decode(errors="replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _send_client_message(display_name, window, message_type, data, to_root=False):
    """Sends a ClientMessage about `window` with up to five 32-bit `data` values (atom names
    are interned): to the window itself, or to the root window for the window manager."""
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_Event)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open " + display_name)
    try:
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(display, message_type.encode(), 0)
        event.xclient.format = 32
        for index, value in enumerate(data):
            if isinstance(value, str):
                value = xlib.XInternAtom(display, value.encode(), 0)
            event.xclient.data[index] = value
        if to_root:
            # SubstructureNotifyMask | SubstructureRedirectMask: what a window manager listens to.
            xlib.XSendEvent(display, xlib.XDefaultRootWindow(display), 0, (1 << 19) | (1 << 20),
                            ctypes.byref(event))
        else:
            xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def send_delete_window(display_name, window):
    """Sends WM_DELETE_WINDOW, the close request of the window system's protocol."""
    _send_client_message(display_name, window, "WM_PROTOCOLS",
                         ["WM_DELETE_WINDOW", 0])  # 0: CurrentTime


def send_close_request(display_name, window):
    """Asks the window manager to close `window` (_NET_CLOSE_WINDOW, from a pager)."""
    _send_client_message(display_name, window, "_NET_CLOSE_WINDOW", [0, 2], to_root=True)
