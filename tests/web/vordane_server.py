"""Starts the real `vordane serve` on a free loopback port for the tests."""

import os
import re
import signal
import subprocess
import tempfile
import threading
import time

BINARY = os.environ.get("VORDANE_BINARY", "vordane")
ADDRESS_LINE = re.compile(r"^Vordane is serving (http://127\.0\.0\.1:(\d+)/) \u2014 Ctrl-C to stop\n$")


# The tests' servers give a client 2 seconds, not the default 10, so that
# the tests of the timeout do not wait out the default.
READ_TIMEOUT = 2


class Server:
    """A `vordane serve --port 0` in a folder of its own (with CDE.DAT when
    `site` is given); its standard error is collected line by line."""

    def __init__(self, *arguments, site=None):
        self.folder = tempfile.TemporaryDirectory(prefix="vordane-serve-")
        if site is not None:
            with open(os.path.join(self.folder.name, "CDE.DAT"), "wb") as f:
                f.write(site)
        self.process = subprocess.Popen(
            [BINARY, "serve", "--port", "0", "--read-timeout", str(READ_TIMEOUT), *arguments],
            cwd=self.folder.name, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.address_line = self.process.stdout.readline().decode("utf-8")
        match = ADDRESS_LINE.match(self.address_line)
        if not match:
            self.process.kill()
            raise AssertionError("no address line: %r %r" %
                                 (self.address_line, self.process.stderr.read()))
        self.url = match.group(1)
        self.port = int(match.group(2))
        self.log = []
        self._reader = threading.Thread(target=self._read_log, daemon=True)
        self._reader.start()

    def _read_log(self):
        for line in self.process.stderr:
            self.log.append(line.decode("utf-8", "replace"))

    def log_lines(self, settle=0.3):
        time.sleep(settle)
        return list(self.log)

    def stop(self, sig=signal.SIGTERM, timeout=20):
        """Sends `sig` and returns the exit status."""
        if self.process.poll() is None:
            self.process.send_signal(sig)
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the server did not stop")
        self._reader.join(timeout=5)
        self.process.stdout.close()
        self.process.stderr.close()
        self.folder.cleanup()
        return status

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.stop()
