"""The program under limits a system may set: few threads for its user (ulimit -u) or little
address space (ulimit -v). Wherever it can run, it starts and animates its frames; where it
cannot, it ends at once with one line and status 1."""

import os
import random
import subprocess
import tempfile
import time
import unittest

import xsession
from test_start import FailureLines, without
from xsession import Program, XServer

MIB = 1024 * 1024


def uids_in_use():
    uids = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/status" % pid) as status:
                for line in status:
                    if line.startswith("Uid:"):
                        uids.add(int(line.split()[1]))
        except OSError:
            pass
    return uids


def spare_uid():
    """A user id that no process has: the limit on threads counts every task of the user. It is
    drawn at random, so that the same test running at the same time (from another checkout on
    the machine) all but surely draws another one."""
    taken = uids_in_use()
    rng = random.Random()
    while True:
        uid = rng.randrange(20000, 65000)
        if uid not in taken:
            return uid


def as_user(uid):
    return ["setpriv", "--reuid=%d" % uid, "--regid=%d" % uid, "--clear-groups"]


class Limits(FailureLines):
    def assertAnimates(self, program):
        """The window shows a frame, then another one."""
        first, _, _ = program.wait_for_frame()
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if program.frame_on_screen() not in (None, first):
                return
        self.fail("the frames did not change from %d" % first)

    def assertRunsOrEndsWithOneLine(self, server, runs, env, wrapper):
        if runs:
            program = Program(server, env=env, wrapper=wrapper)
            self.addCleanup(program.stop)
            self.assertAnimates(program)
            self.assertEqual(program.output(), "")
        else:
            result = subprocess.run(wrapper + [xsession.EXECUTABLE], env=env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, timeout=60)
            self.assertFailedStart(result, "the toolkit cannot start a thread it needs")

    def test_few_threads(self):
        # The limit counts tasks of the real user, and never root's: the program runs as a
        # user of its own.
        if os.geteuid() != 0:
            self.skipTest("needs root, to run the program as a user with no other process")
        if subprocess.run(as_user(spare_uid()) + ["test", "-x", xsession.EXECUTABLE]).returncode:
            self.skipTest("the executable is out of reach of other users")
        # The program's own thread, its start watchdog and the toolkit's X event reader and
        # D-Bus connection are needed; no decoding worker is.
        cases = [(3, False), (4, True), (6, True), (64, True)]
        for threads, runs in cases:
            # A user for each case: the program of the case before may still be ending.
            uid = spare_uid()
            with self.subTest(threads=threads), XServer() as server, \
                    tempfile.TemporaryDirectory() as home:
                os.chown(server.runtime_dir.name, uid, uid)
                os.chown(home, uid, uid)
                env = dict(without(server.env(), "DBUS_SESSION_BUS_ADDRESS"), HOME=home)
                wrapper = ["prlimit", "--nproc=%d" % threads] + as_user(uid)
                self.assertRunsOrEndsWithOneLine(server, runs, env, wrapper)

    def test_little_address_space(self):
        cases = [(100, False), (250, True), (400, True), (550, True)]
        for mib, runs in cases:
            with self.subTest(mib=mib), XServer() as server:
                wrapper = ["prlimit", "--as=%d" % (mib * MIB)]
                self.assertRunsOrEndsWithOneLine(server, runs, server.env(), wrapper)


if __name__ == "__main__":
    unittest.main()
