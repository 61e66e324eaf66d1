"""The program's start under faults that desktops produce: a screen it cannot draw on, closed or
broken standard streams, no session bus, a bus or display that never answers, and the lines it
prints when the start or the X server fails."""

import os
import re
import shutil
import socket
import subprocess
import tempfile
import threading
import unittest

import xsession
from xsession import CAPTION, Program, XServer

PROGRAM_NAME = "quenwick-valve"
# The start gives up after 15 s; this only bounds a run that never ends.
RUN_LIMIT = 90


def run_to_end(env):
    return subprocess.run([xsession.EXECUTABLE], env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=RUN_LIMIT)


def without(env, *names):
    return {k: v for k, v in env.items() if k not in names}


class MuteListener:
    """A socket that accepts connections and never says a word: a bus or an X server that
    hangs. Raises OSError when `address` is taken."""

    def __init__(self, family, address):
        self.socket = socket.socket(family, socket.SOCK_STREAM)
        try:
            self.socket.bind(address)
        except OSError:
            self.socket.close()
            raise
        self.socket.listen(8)
        self.accepted = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                self.accepted.append(self.socket.accept()[0])
            except OSError:
                return

    def close(self):
        self.socket.close()
        for connection in self.accepted:
            connection.close()


def mute_x_display(test):
    """A TCP display address on the loopback whose X server accepts and never answers."""
    for number in range(1000, 1100):
        try:
            listener = MuteListener(socket.AF_INET, ("127.0.0.1", 6000 + number))
        except OSError:
            continue
        test.addCleanup(listener.close)
        return "127.0.0.1:%d" % number
    raise RuntimeError("no free display port")


class FailureLines(unittest.TestCase):
    def assertOneFailureLine(self, stderr, *fragments):
        """`stderr` is one line that begins with the program's name, holds no control
        character and contains each of `fragments`."""
        text = stderr.decode()
        self.assertTrue(text.endswith("\n"), repr(text))
        line = text[:-1]
        self.assertNotIn("\n", line, repr(text))
        self.assertTrue(line.startswith(PROGRAM_NAME + ": "), repr(text))
        self.assertIsNone(re.search("[\x00-\x1f\x7f-\x9f]", line), repr(text))
        for fragment in fragments:
            self.assertIn(fragment, line)

    def assertFailedStart(self, result, *fragments):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertOneFailureLine(result.stderr, *fragments)


class FailedStart(FailureLines):
    def test_screen_the_toolkit_cannot_draw_on(self):
        with XServer(depth=8) as server:
            result = run_to_end(server.env())
        self.assertFailedStart(result, "8-bit", "DISPLAY=" + server.display)

    def test_refused_or_odd_display(self):
        cookie = os.urandom(16)
        with tempfile.TemporaryDirectory() as folder:
            wrong_cookie_file = os.path.join(folder, "wrong")
            xsession.write_cookie_file(wrong_cookie_file, os.urandom(16))
            cases = [
                # The X library writes the server's refusal to stderr itself, one line of its
                # own, and one more blank one when the reason ends in a line break.
                ("wrong cookie", {"XAUTHORITY": wrong_cookie_file},
                 "Invalid MIT-MAGIC-COOKIE-1 key"),
                ("no cookie", {"XAUTHORITY": os.path.join(folder, "none")},
                 "Authorization required"),
            ]
            for name, changes, reason in cases:
                with self.subTest(name), XServer(cookie=cookie) as server:
                    result = run_to_end(dict(server.env(), **changes))
                    self.assertFailedStart(result, reason, "DISPLAY=" + server.display)

        with XServer() as server:
            odd = server.display + "\nx\x1b[31m"
            result = run_to_end(dict(server.env(), DISPLAY=odd))
        self.assertFailedStart(result, "DISPLAY=" + server.display + "\\nx\\x1b[31m")


class XServerGone(FailureLines):
    def test_line_when_the_x_server_dies(self):
        with XServer() as server:
            program = Program(server)
            self.addCleanup(program.stop)
            program.wait_for_frame()
            server.process.kill()
            self.assertEqual(program.wait_exit(), 1)
        program.err.seek(0)
        self.assertOneFailureLine(program.err.read(), "X11 connection broke")


class Hang(FailureLines):
    """A start that waits for something that never answers gives up with one line."""

    def test_session_bus_that_never_answers(self):
        with XServer() as server:
            path = os.path.join(server.runtime_dir.name, "mute-bus")
            listener = MuteListener(socket.AF_UNIX, path)
            self.addCleanup(listener.close)
            env = dict(server.env(), DBUS_SESSION_BUS_ADDRESS="unix:path=" + path)
            result = run_to_end(env)
        self.assertFailedStart(result, "not shown within 15 s",
                               "waiting for the session bus at unix:path=" + path)

    def test_display_that_never_answers(self):
        display = mute_x_display(self)
        with XServer() as server:
            result = run_to_end(dict(server.env(), DISPLAY=display))
        self.assertFailedStart(result, "not shown within 15 s",
                               "waiting for the X server at DISPLAY=" + display)


class StandardStreams(unittest.TestCase):
    """Closed or broken streams while the toolkit has a warning to print (no runtime folder):
    the program shows its window, draws and ends as asked."""

    def run_and_close(self, **program_args):
        with XServer() as server:
            env = without(server.env(), "XDG_RUNTIME_DIR")
            program = Program(server, env=env, **program_args)
            self.addCleanup(program.stop)
            self.assertEqual(program.title(), CAPTION)
            program.wait_for_frame()
            program.close_window()
            self.assertEqual(program.wait_exit(), 0)

    def test_closed_streams(self):
        for redirections in ["2>&-", "<&- >&- 2>&-"]:
            with self.subTest(redirections):
                self.run_and_close(redirections=redirections)

    def test_stderr_a_pipe_without_reader(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            self.run_and_close(stderr=write_end)
        finally:
            os.close(write_end)


def processes_with(variable):
    """Ids of the processes whose environment holds `variable` ("NAME=value")."""
    wanted = variable.encode()
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as environ:
                if wanted in environ.read().split(b"\0"):
                    with open("/proc/%s/stat" % pid) as stat:
                        if stat.read().rsplit(")", 1)[1].split()[0] != "Z":
                            found.append(int(pid))
        except OSError:
            pass
    return found


def bus_client_pids(address):
    """Process ids of the clients connected to the bus at `address`."""
    def ask(*args):
        return subprocess.run(
            ["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus"] + list(args),
            check=True, stdout=subprocess.PIPE).stdout.decode()
    names = re.findall(r'string "(:[0-9.]+)"', ask("org.freedesktop.DBus.ListNames"))
    pids = set()
    for name in names:
        reply = subprocess.run(
            ["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
             "string:" + name], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        pids.update(int(pid) for pid in re.findall(rb"uint32 (\d+)", reply))
    return pids


class SessionBus(unittest.TestCase):
    def test_no_bus_starts_none_and_writes_nothing(self):
        # With dbus-launch present the bus library would launch a daemon for the program.
        self.assertIsNotNone(shutil.which("dbus-launch"), "dbus-launch is needed (dbus-x11)")
        with tempfile.TemporaryDirectory() as home, XServer() as server:
            env = dict(without(server.env(), "DBUS_SESSION_BUS_ADDRESS"), HOME=home)
            program = Program(server, env=env)
            self.addCleanup(program.stop)
            program.wait_for_frame()
            program.close_window()
            self.assertEqual(program.wait_exit(), 0)
            self.assertEqual(program.output(), "")
            # A launched daemon would outlive the program while the X server runs.
            self.assertEqual(processes_with("HOME=" + home), [])
            self.assertEqual(os.listdir(home), [])

    def test_existing_bus_is_used(self):
        for name in ["named by DBUS_SESSION_BUS_ADDRESS", "in XDG_RUNTIME_DIR"]:
            with self.subTest(name), XServer() as server:
                if name == "in XDG_RUNTIME_DIR":
                    socket_path = os.path.join(server.runtime_dir.name, "bus")
                    env = without(server.env(), "DBUS_SESSION_BUS_ADDRESS")
                else:
                    socket_path = os.path.join(server.runtime_dir.name, "named-bus")
                    env = dict(server.env(), DBUS_SESSION_BUS_ADDRESS="unix:path=" + socket_path)
                address = "unix:path=" + socket_path
                daemon = subprocess.Popen(
                    ["dbus-daemon", "--session", "--nofork", "--address=" + address,
                     "--print-address"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                self.addCleanup(daemon.wait)
                self.addCleanup(daemon.terminate)
                daemon.stdout.readline()  # printed once the bus accepts connections
                program = Program(server, env=env)
                self.addCleanup(program.stop)
                program.wait_for_frame()
                self.assertIn(program.process.pid, bus_client_pids(address))
                program.close_window()
                self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
