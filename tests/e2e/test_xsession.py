"""The tests' own X server, as the other end-to-end tests rely on it."""

import unittest

from xsession import XServer


class OwnXServer(unittest.TestCase):
    def test_keeps_its_state_when_its_last_client_leaves(self):
        # A server that resets then also drops a client that is connecting at that moment: a
        # program started beside the test's short-lived clients would fail at random.
        with XServer() as server:
            server.run("xprop", "-root", "-f", "QUENWICK_MARK", "8s", "-set", "QUENWICK_MARK",
                       "kept")
            self.assertIn('"kept"', server.run("xprop", "-root", "QUENWICK_MARK"))


if __name__ == "__main__":
    unittest.main()
