"""The real `vordane serve` over a real loopback socket: the API's answers,
its files against `vordane make`'s, its limits, and its way of stopping."""

import concurrent.futures
import http.client
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vordane_server import BINARY, READ_TIMEOUT, Server  # noqa: E402

MATHML = "{http://www.w3.org/1998/Math/MathML}"


def get(server, target, headers=None, method="GET", source=None):
    """One request; `source` is the client's loopback address (127.0.0.N),
    for tests of the limits per client."""
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=30,
                                            source_address=(source, 0) if source else None)
    try:
        connection.request(method, target, headers=headers or {})
        response = connection.getresponse()
        return response.status, dict(response.getheaders()), response.read()
    finally:
        connection.close()


def complete_response(answer):
    """Whether `answer` holds a whole response: its head and as much body as
    its Content-Length says."""
    head, separator, body = answer.partition(b"\r\n\r\n")
    if not separator:
        return False
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            return len(body) >= int(value.strip())
    return True


def raw(server, data, timeout=15):
    """Sends raw bytes and returns what the server answers: up to the end of
    its first whole response, or until it closes the connection."""
    with socket.create_connection(("127.0.0.1", server.port), timeout=timeout) as s:
        try:
            s.sendall(data)
        except (BrokenPipeError, ConnectionResetError):
            pass
        answer = b""
        try:
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                answer += chunk
                if complete_response(answer):
                    break
        except (ConnectionResetError, socket.timeout):
            pass
        return answer


def raw_all(server, data, source=None, timeout=10):
    """Sends raw bytes and returns everything the server sends until it
    closes the connection."""
    with socket.create_connection(("127.0.0.1", server.port), timeout=timeout,
                                  source_address=(source, 0) if source else None) as s:
        try:
            s.sendall(data)
        except (BrokenPipeError, ConnectionResetError):
            pass
        answer = b""
        try:
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                answer += chunk
        except (ConnectionResetError, socket.timeout):
            pass
        return answer


def header_lines(answer):
    """The header lines of the first answer in `answer`, as (name, value)."""
    head = answer.partition(b"\r\n\r\n")[0].decode("latin-1")
    lines = head.split("\r\n")[1:]
    return [(name.strip().lower(), value.strip()) for name, _, value in (line.partition(":") for line in lines)]


def open_request(server, target, source):
    """A socket that has sent GET `target` and not read the answer."""
    s = socket.create_connection(("127.0.0.1", server.port), timeout=30, source_address=(source, 0))
    s.sendall(b"GET " + target.encode() + b" HTTP/1.1\r\nHost: localhost\r\n\r\n")
    return s


def cpu_seconds(server):
    """The processor time the server has used so far."""
    with open("/proc/%d/stat" % server.process.pid) as f:
        fields = f.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


# The heaviest file the server makes (40 versions of 100 systems, typeset,
# with worked steps): under a second of one processor, 17 MB.
HEAVIEST = "/sheet.pdf?kind=systems&roots=integer&level=3&count=100&versions=40&sheet=1&look=typeset&steps=on"
CLASSIC = "/sheet.pdf?kind=quadratic&roots=fractional&level=3&count=20&sheet=314"


def make(*arguments, cwd=None):
    return subprocess.run([BINARY, "make", *arguments], cwd=cwd, capture_output=True)


def without_dates(pdf):
    pdf = re.sub(rb"<xmp:CreateDate>[^<]*</xmp:CreateDate>", b"", pdf)
    return re.sub(rb"/(CreationDate|ModDate) \([^)]*\)", b"", pdf)


def read_pdf(*command, pdf, after=()):
    """A poppler or qpdf tool's status and output for PDF bytes."""
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        done = subprocess.run([*command, f.name, *after], capture_output=True)
        return done.returncode, done.stdout.decode("utf-8")


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(site=b"HCMS0417Hillcrest Middle School\r\n")

    @classmethod
    def tearDownClass(cls):
        cls.status = cls.server.stop()

    def api(self, query):
        status, headers, body = get(self.server, "/api/sheet?" + query)
        self.assertEqual(headers["Content-Type"], "application/json; charset=utf-8", query)
        return status, json.loads(body.decode("utf-8"))

    def test_the_address_line_names_the_loopback_and_the_port(self):
        self.assertRegex(self.server.address_line,
                         r"^Vordane is serving http://127\.0\.0\.1:\d+/ \u2014 Ctrl-C to stop\n$")

    def test_the_kinds_are_the_command_line_s_catalogue(self):
        status, headers, body = get(self.server, "/api/kinds")
        self.assertEqual(status, 200)
        self.assertEqual(headers["Content-Type"], "application/json; charset=utf-8")
        listed = subprocess.run([BINARY, "kinds", "--json"], capture_output=True, check=True).stdout
        self.assertEqual(body + b"\n", listed)
        kinds = json.loads(body)
        self.assertEqual([k["name"] for k in kinds][3:],
                         ["multistep", "inequality", "absolute", "systems3", "line", "factoring",
                          "product", "radical"])
        for kind in kinds[3:]:
            self.assertEqual(kind["looks"], ["typeset"])
            # A kind the classic page does not print: the classic look and the
            # printer stream are refused in the command line's words.
            query = f"kind={kind['name']}&roots={kind['root_types'][0]['name']}&level=1&count=2&sheet=5"
            status, refused = self.api(query + "&look=classic")
            self.assertEqual((status, refused["error"]["parameter"]), (400, "look"))
            self.assertIn("take --look typeset only", refused["error"]["message"])
            status, sheet = self.api(query)
            self.assertEqual((status, sheet["settings"]["look"]), (200, "typeset"))
            self.assertTrue(sheet["directions"])
            status, headers, body = get(self.server, "/sheet.prn?" + query)
            self.assertEqual(status, 400)
            self.assertIn(b"no printer stream", body)
            status, headers, body = get(self.server, "/sheet.pdf?" + query)
            self.assertEqual(status, 200)
            self.assertTrue(body.startswith(b"%PDF"))

    def test_good_queries_give_the_sheet_as_mathml_and_text(self):
        cases = [
            ("kind=linear&roots=whole&level=1&count=2", "linear", 2, 1),
            ("kind=linear&roots=decimal&level=5&count=100&sheet=7", "linear", 100, 1),
            ("kind=quadratic&roots=complex&level=3&count=24&sheet=1000", "quadratic", 24, 1),
            ("kind=quadratic&roots=fractional&level=2&count=10&versions=4", "quadratic", 10, 1),
            ("kind=systems&roots=decimal&places=2&level=3&count=12", "systems", 12, 2),
            ("kind=systems&roots=integer&level=1&count=6&look=typeset&paper=a4&distinct=on&key=apart",
             "systems", 6, 2),
        ]
        for query, kind, count, equations in cases:
            with self.subTest(query=query):
                status, sheet = self.api(query)
                self.assertEqual(status, 200, sheet)
                self.assertEqual(sheet["settings"]["kind"], kind)
                self.assertEqual(sheet["settings"]["heading"], "Hillcrest Middle School")
                self.assertTrue(1 <= sheet["sheet"] <= 999)
                self.assertEqual(sheet["sheets"][0], sheet["sheet"])
                self.assertEqual(len(sheet["sheets"]), sheet["settings"]["versions"])
                self.assertEqual(len(sheet["problems"]), count)
                for number, problem in enumerate(sheet["problems"], 1):
                    self.assertEqual(problem["number"], number)
                    math = ET.fromstring(problem["mathml"].replace(
                        "<math", '<math xmlns="http://www.w3.org/1998/Math/MathML"', 1))
                    # A screen reader says the formula's spoken form.
                    self.assertEqual(math.get("aria-label"), problem["spoken"])
                    self.assertEqual(math.get("alttext"), problem["spoken"])
                    self.assertIn(" equals ", problem["spoken"])
                    if equations == 2:
                        self.assertEqual(len(math.findall(".//" + MATHML + "mtr")), 2)
                        self.assertIn("; ", problem["text"])
                    self.assertIn(" = ", problem["text"])
                    answer = ET.fromstring(problem["answer"]["mathml"].replace(
                        "<math", '<math xmlns="http://www.w3.org/1998/Math/MathML"', 1))
                    self.assertEqual(answer.get("aria-label"), problem["answer"]["spoken"])
                # The links name this very sheet again.
                again = urllib.parse.urlsplit(sheet["files"]["sheet_pdf"]["href"]).query
                status, same = self.api(again)
                self.assertEqual(status, 200)
                self.assertEqual(same["problems"], sheet["problems"])

    def test_a_sheet_number_gives_the_same_sheet_and_may_be_cached(self):
        query = "kind=quadratic&roots=integer&level=4&count=20&sheet=314"
        first = get(self.server, "/api/sheet?" + query)
        second = get(self.server, "/api/sheet?" + query)
        self.assertEqual(first[2], second[2])
        self.assertEqual(first[1]["Cache-Control"], "public, max-age=86400")
        status, headers, _ = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2")
        self.assertEqual(headers["Cache-Control"], "no-store")

    def test_bad_queries_are_refused_with_make_s_message_by_their_parameter(self):
        # (query, the same choices for `vordane make`, parameter)
        cases = [
            ("kind=cubic&roots=whole&level=1&count=2", ["cubic", "--roots", "whole", "--level", "1", "--count", "2"], "kind"),
            ("kind=linear&roots=complex&level=1&count=2", ["linear", "--roots", "complex", "--level", "1", "--count", "2"], "roots"),
            ("kind=systems&roots=integer&level=4&count=2", ["systems", "--roots", "integer", "--level", "4", "--count", "2"], "level"),
            ("kind=linear&roots=whole&level=1&count=7", ["linear", "--roots", "whole", "--level", "1", "--count", "7"], "count"),
            ("kind=systems&roots=decimal&level=1&count=2", ["systems", "--roots", "decimal", "--level", "1", "--count", "2"], "places"),
            ("kind=linear&roots=whole&level=1&count=2&places=2", ["linear", "--roots", "whole", "--level", "1", "--count", "2", "--places", "2"], "places"),
            ("kind=linear&roots=whole&level=1&count=2&sheet=0", ["linear", "--roots", "whole", "--level", "1", "--count", "2", "--sheet", "0"], "sheet"),
            ("kind=linear&roots=whole&level=1&count=2&versions=1000", ["linear", "--roots", "whole", "--level", "1", "--count", "2", "--versions", "1000"], "versions"),
        ]
        words = {"kind": "Kind of problems", "roots": "Answer type", "level": "Level",
                 "count": "Number of problems", "places": "Decimal places",
                 "sheet": "Sheet number", "versions": "Versions"}
        for query, arguments, parameter in cases:
            with self.subTest(query=query):
                status, body = self.api(query)
                self.assertEqual(status, 400)
                refused = make(*arguments, "--heading", "x", "-o", "/nonexistent/x.pdf")
                self.assertEqual(refused.returncode, 2)
                # The first line; the subcommand's usage follows it.
                message = refused.stderr.decode().splitlines()[0].removeprefix("vordane make: ")
                # make's message, and the page's words by the field beside it.
                self.assertEqual(body["error"]["parameter"], parameter)
                self.assertEqual(body["error"]["message"], message)
                self.assertTrue(body["error"]["words"].startswith(words[parameter] + ": "), body)
        for query, parameter in [
            ("kind=linear&roots=whole&level=1&count=2&look=glossy", "look"),
            ("kind=linear&roots=whole&level=1&count=2&paper=legal", "paper"),
            ("kind=linear&roots=whole&level=1&count=2&key=maybe", "key"),
            ("kind=linear&roots=whole&level=1&count=2&distinct=2", "distinct"),
            ("kind=linear&roots=whole&level=1&count=2&heading=%1B%40", "heading"),
            ("kind=linear&roots=whole&level=1&count=2&evil=1", "evil"),
            ("kind=linear&roots=whole&level=1&count=2&count=4", "count"),
            ("kind=linear&roots=whole&level=%FF%FE&count=2", "level"),
        ]:
            with self.subTest(query=query):
                status, body = self.api(query)
                self.assertEqual(status, 400)
                self.assertEqual(body["error"]["parameter"], parameter)
        for path in ["/sheet.pdf", "/key.pdf", "/sheet.prn"]:
            status, headers, body = get(self.server, path + "?kind=linear&roots=whole&level=9&count=2")
            self.assertEqual(status, 400, path)
            self.assertEqual(json.loads(body)["error"]["parameter"], "level")

    def test_the_heading_is_escaped_everywhere(self):
        evil = '<script>alert("x")</script>&amp;'
        status, sheet = self.api("kind=linear&roots=whole&level=1&count=2&heading=" +
                                 urllib.parse.quote(evil))
        self.assertEqual(status, 200)
        self.assertEqual(sheet["settings"]["heading"], evil)
        status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2&heading=" +
                                    urllib.parse.quote(evil))
        self.assertNotIn(b"<script>", body)
        with Server(site=b'HCMS0417<img src=x onerror="alert(1)">{{CATALOG}}') as other:
            status, headers, page = get(other, "/")
            self.assertEqual(status, 200)
            self.assertNotIn(b"<img", page)
            self.assertIn(b'value="&lt;img src=x onerror=&quot;alert(1)&quot;&gt;{{CATALOG}}"', page)
            # The catalogue is there once, whole, every kind with its levels.
            status, headers, catalog = get(other, "/api/kinds")
            kinds = json.loads(catalog)
            self.assertEqual(page.count(b'"levels"'), len(kinds))

    def test_files_are_make_s_files_for_the_same_settings_and_sheet_number(self):
        choices = ["quadratic", "--roots", "fractional", "--level", "3", "--count", "20", "--sheet", "314"]
        query = "kind=quadratic&roots=fractional&level=3&count=20&sheet=314"
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "CDE.DAT"), "wb") as f:
                f.write(b"HCMS0417Hillcrest Middle School\r\n")
            for path, extra, output, content_type, name in [
                ("/sheet.pdf", [], "a.pdf", "application/pdf", "quadratic-fractional-L3-sheet0314.pdf"),
                ("/key.pdf", ["--key-only"], "b.pdf", "application/pdf", "quadratic-fractional-L3-sheet0314-key.pdf"),
                ("/sheet.prn", [], "c.prn", "application/octet-stream", "quadratic-fractional-L3-sheet0314.prn"),
                ("/sheet.prn", ["--no-key"], "d.prn", "application/octet-stream", "quadratic-fractional-L3-sheet0314.prn"),
            ]:
                with self.subTest(path=path, extra=extra):
                    target = path + "?" + query + ("&key=apart" if "--no-key" in extra else "")
                    status, headers, body = get(self.server, target)
                    self.assertEqual(status, 200)
                    self.assertEqual(headers["Content-Type"], content_type)
                    self.assertEqual(headers["Content-Disposition"], 'attachment; filename="%s"' % name)
                    self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                    made = make(*choices, *extra, "-o", output, cwd=folder)
                    self.assertEqual(made.returncode, 0, made.stderr)
                    with open(os.path.join(folder, output), "rb") as f:
                        expected = f.read()
                    if output.endswith(".pdf"):
                        self.assertEqual(without_dates(body), without_dates(expected))
                    else:
                        self.assertEqual(body, expected)
            status, headers, body = get(self.server, "/key.pdf?" + query)
            with open(os.path.join(folder, "key.pdf"), "wb") as f:
                f.write(body)
            text = subprocess.run(["pdftotext", os.path.join(folder, "key.pdf"), "-"],
                                  capture_output=True).stdout.decode()
            self.assertIn("ANSWER KEY", text)
            self.assertIn("314", text)

    def test_the_pdfs_are_tagged_with_a_formula_for_every_problem_and_answer(self):
        # The sheet's file holds its worksheet and its key; the typeset
        # key's items hold their problem's formula, then the answer's.
        for look, key_formulas in [("classic", 6), ("typeset", 12)]:
            for path, formulas in [("/sheet.pdf", 6 + key_formulas), ("/key.pdf", key_formulas)]:
                with self.subTest(look=look, path=path):
                    status, headers, body = get(self.server, path + "?kind=systems&roots=integer&level=2"
                                                "&count=6&sheet=12&look=" + look)
                    self.assertEqual(status, 200)
                    code, checked = read_pdf("qpdf", "--check", pdf=body)
                    self.assertEqual(code, 0, checked)
                    code, info = read_pdf("pdfinfo", pdf=body)
                    self.assertRegex(info, r"Tagged: +yes")
                    code, tree = read_pdf("pdfinfo", "-struct-text", pdf=body)
                    self.assertTrue(tree.startswith("Document\n"), tree[:200])
                    self.assertEqual(tree.count("Formula"), formulas, tree)
                    code, meta = read_pdf("pdfinfo", "-meta", pdf=body)
                    self.assertIn("<pdfuaid:part>1</pdfuaid:part>", meta)

    def test_a_heading_keeps_every_character_but_on_the_classic_page(self):
        heading = "St. Mary\u2019s School \u2014 Room \U0001F34E 5"
        query = ("kind=linear&roots=whole&level=1&count=2&sheet=3&heading=" +
                 urllib.parse.quote(heading))
        status, sheet = self.api(query)
        self.assertEqual(status, 200)
        self.assertEqual(sheet["settings"]["heading"], heading)
        status, headers, body = get(self.server, "/sheet.json?" + query)
        self.assertEqual(json.loads(body.decode("utf-8"))["sheets"][0]["heading"], heading)
        status, headers, body = get(self.server, "/sheet.pdf?" + query + "&look=typeset")
        self.assertEqual(status, 200)
        code, info = read_pdf("pdfinfo", "-enc", "UTF-8", pdf=body)
        self.assertIn("Author:          " + heading + "\n", info)
        code, text = read_pdf("pdftotext", pdf=body, after=["-"])
        self.assertEqual(text.splitlines()[0], heading)
        # The classic page can hold only CP437: what it lacks is "?".
        status, headers, body = get(self.server, "/sheet.prn?" + query)
        self.assertIn(b"St. Mary?s School ? Room ? 5", body)

    def test_the_heading_limit_is_make_s_in_characters_so_make_makes_every_web_file(self):
        query = "kind=linear&roots=whole&level=1&count=2&sheet=7&heading="
        choices = ["linear", "--roots", "whole", "--level", "1", "--count", "2", "--sheet", "7"]
        longest = "\u00e9" * 200  # 200 characters, 400 bytes
        with tempfile.TemporaryDirectory() as folder:
            status, headers, body = get(self.server, "/sheet.prn?" + query + urllib.parse.quote(longest))
            self.assertEqual(status, 200)
            made = make(*choices, "--heading", longest, "-o", "x.prn", cwd=folder)
            self.assertEqual(made.returncode, 0, made.stderr)
            with open(os.path.join(folder, "x.prn"), "rb") as f:
                self.assertEqual(body, f.read())
            status, refused = self.api(query.replace("sheet=7&", "") + urllib.parse.quote(longest + "a"))
            self.assertEqual(status, 400)
            self.assertEqual(refused["error"]["words"], "Heading: at most 200 characters")
            made = make(*choices, "--heading", longest + "a", "-o", "y.prn", cwd=folder)
            self.assertEqual(made.returncode, 2)
            self.assertEqual(made.stderr.decode().splitlines()[0],
                             "vordane make: " + refused["error"]["message"])
        # The page's field holds as many, and its labels are the option table's words.
        status, headers, page = get(self.server, "/")
        self.assertIn(b'maxlength="200"', page)
        self.assertIn(b'<label for="count">Number of problems <span', page)
        self.assertNotIn(b"{{", page)

    def test_the_page_and_its_files_have_their_types_and_a_strict_policy(self):
        for path, content_type in [("/", "text/html; charset=utf-8"),
                                   ("/style.css", "text/css; charset=utf-8"),
                                   ("/app.js", "text/javascript; charset=utf-8")]:
            status, headers, body = get(self.server, path)
            self.assertEqual(status, 200, path)
            self.assertEqual(headers["Content-Type"], content_type)
            self.assertIn("script-src 'self'", headers["Content-Security-Policy"])
            self.assertIn("default-src 'none'", headers["Content-Security-Policy"])
            self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
            self.assertIn("Cache-Control", headers)
        status, headers, body = get(self.server, "/")
        self.assertIn(b'value="Hillcrest Middle School"', body)
        self.assertNotIn(b"http://", body.replace(b"http://www.w3.org", b""))
        self.assertNotIn(b"https://", body)

    def test_only_the_server_s_own_paths_exist(self):
        for target in [b"/../../etc/passwd", b"/%2e%2e/%2e%2e/etc/passwd", b"/..%2f..%2fetc%2fpasswd",
                       b"/%252e%252e/etc/passwd", b"/style.css/../../../etc/passwd", b"//etc/passwd",
                       b"/CDE.DAT", b"/index.html", b"/assets/app.js", b"/api/sheet/../../CDE.DAT",
                       b"/sheet.pdf%00.html", b"/..\\..\\etc\\passwd", b"/api", b"/favicon.ico"]:
            with self.subTest(target=target):
                answer = raw(self.server, b"GET " + target + b" HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n")
                self.assertTrue(answer.startswith(b"HTTP/1.1 404 ") or answer.startswith(b"HTTP/1.1 400 "),
                                answer[:100])
                self.assertNotIn(b"root:", answer)
                self.assertNotIn(b"Hillcrest", answer)

    def test_only_get_and_head_are_served_and_no_body_is_taken(self):
        status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2", method="HEAD")
        self.assertEqual(status, 200)
        self.assertEqual(body, b"")
        for method in ["POST", "PUT", "DELETE", "PATCH", "OPTIONS"]:
            status, headers, body = get(self.server, "/api/sheet", method=method)
            self.assertEqual(status, 405, method)
            self.assertEqual(headers["Allow"], "GET, HEAD")
        answer = raw(self.server, b"GET / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello")
        self.assertTrue(answer.startswith(b"HTTP/1.1 413 "), answer[:80])

    def test_oversized_and_malformed_requests_are_refused_and_the_server_goes_on(self):
        cases = [
            (b"GET /?" + b"a" * 9000 + b" HTTP/1.1\r\nHost: localhost\r\n\r\n", (b"414", b"431")),
            (b"GET / HTTP/1.1\r\nHost: localhost\r\nX-Big: " + b"b" * 9000 + b"\r\n\r\n", (b"431",)),
            (b"GET / HTTP/1.1\r\n" + b"X-Many: 0123456789012345678901234567890123456789\r\n" * 400 + b"\r\n", (b"431",)),
            (b"GET / HTTP/1.1\r\nX-Endless: " + b"c" * 200000, (b"431",)),
            (b"\x00\xff\x16\x03\x01garbage\r\n\r\n", (b"400",)),
            (b"GET\r\n\r\n", (b"400",)),
            (b"BREW /pot HTTP/1.1\r\n\r\n", (b"400", b"405")),
        ]
        for data, statuses in cases:
            with self.subTest(data=data[:40]):
                answer = raw(self.server, data)
                self.assertIn(answer[9:12], statuses, answer[:80])
        status, headers, body = get(self.server, "/")
        self.assertEqual(status, 200)

    def test_a_silent_client_is_cut_off_and_others_are_served_meanwhile(self):
        silent = socket.create_connection(("127.0.0.1", self.server.port), timeout=20)
        try:
            started = time.monotonic()
            for _ in range(5):
                status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=20")
                self.assertEqual(status, 200)
            self.assertEqual(silent.recv(100), b"")  # closed by the server
            self.assertGreater(time.monotonic() - started, READ_TIMEOUT * 0.8)
        finally:
            silent.close()

    def test_a_client_that_trickles_its_request_is_cut_off_too(self):
        with socket.create_connection(("127.0.0.1", self.server.port), timeout=20) as slow:
            started = time.monotonic()
            closed = False
            slow.sendall(b"GET / HTTP/1.1\r\n")
            for _ in range(30):
                try:
                    slow.sendall(b"X: y\r\n")
                except (BrokenPipeError, ConnectionResetError):
                    closed = True
                    break
                time.sleep(0.5)
            self.assertTrue(closed)
            self.assertLess(time.monotonic() - started, READ_TIMEOUT + 4)

    def test_the_form_without_javascript_downloads_its_files(self):
        # What a browser sends for the form as the page first shows it.
        query = ("kind=systems&roots=decimal&level=2&places=2&count=20&versions=1"
                 "&heading=Hillcrest+Middle+School&sheet=&look=classic&paper=letter&key=with")
        status, headers, body = get(self.server, "/sheet.pdf?" + query)
        self.assertEqual(status, 200)
        self.assertTrue(body.startswith(b"%PDF-"))
        self.assertRegex(headers["Content-Disposition"], r'^attachment; filename="systems-decimal-P2-L2-sheet\d{4}\.pdf"$')
        self.assertEqual(headers["Cache-Control"], "no-store")

    def test_two_hundred_parallel_requests_are_all_answered(self):
        # Two hundred clients, each its own address (a client may hold only
        # a few connections at once).
        def one(i):
            return get(self.server, "/api/sheet?kind=systems&roots=fractional&level=2&count=20&sheet=%d" % (i % 999 + 1),
                       source="127.0.%d.%d" % (1 + i // 250, 2 + i % 250))

        with concurrent.futures.ThreadPoolExecutor(max_workers=200) as pool:
            answers = list(pool.map(one, range(200)))
        self.assertEqual([a[0] for a in answers], [200] * 200)
        for i, (status, headers, body) in enumerate(answers):
            self.assertEqual(json.loads(body)["sheet"], i % 999 + 1)

    def test_sheets_in_several_languages_are_made_at_once_each_in_its_own(self):
        # The same sheet in English, Spanish and French, asked for side by side
        # by many clients: each answer in its language, the problems the same.
        query = "/api/sheet?kind=linear&roots=decimal&level=3&count=20&sheet=537&look=typeset"
        titles = {"en": "Linear Equations \u2014 Decimal Roots",
                  "es": "Ecuaciones lineales \u2014 Soluciones decimales",
                  "fr": "\u00c9quations du premier degr\u00e9 \u2014 Solutions d\u00e9cimales"}
        languages = list(titles) * 20

        # Each client its own address (one may hold only a few connections).
        def one(numbered):
            i, language = numbered
            return language, get(self.server, query + "&language=" + language,
                                 source="127.0.1.%d" % (2 + i))

        with concurrent.futures.ThreadPoolExecutor(max_workers=60) as pool:
            answers = list(pool.map(one, enumerate(languages)))
        problems = set()
        for language, (status, headers, body) in answers:
            self.assertEqual(status, 200, body)
            sheet = json.loads(body)
            self.assertEqual(sheet["lang"], language)
            self.assertEqual(sheet["title"], titles[language])
            self.assertEqual(sheet["settings"]["language"], language)
            mark = "." if language == "en" else ","
            for problem in sheet["problems"]:
                self.assertIn(mark, problem["answer"]["text"])
            problems.add(tuple(p["text"] for p in sheet["problems"]))
            self.assertIn("language=" + language if language != "en" else "key=with",
                          sheet["files"]["sheet_pdf"]["href"])
        # The problems' texts are pure mathematics here: the same in all.
        self.assertEqual(len(problems), 1)
        # A PDF in French is typeset in French, named for its language.
        status, headers, body = get(self.server, "/sheet.pdf?" + query.split("?")[1] + "&language=fr")
        self.assertEqual(status, 200)
        self.assertEqual(headers["Content-Disposition"],
                         'attachment; filename="linear-decimal-L3-sheet0537-fr.pdf"')
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "fr.pdf"), "wb") as f:
                f.write(body)
            text = subprocess.run(["pdftotext", os.path.join(folder, "fr.pdf"), "-"],
                                  capture_output=True).stdout.decode()
        self.assertIn("Fiche 537", text)
        self.assertIn("Corrig\u00e9", text)
        # The classic page is English: refused by the language's field.
        status, answer = self.api("kind=linear&roots=decimal&level=3&count=20&language=fr&look=classic")
        self.assertEqual(status, 400)
        self.assertEqual(answer["error"]["parameter"], "language")
        self.assertEqual(answer["error"]["words"],
                         "Language of the sheet: only with the typeset look: the classic page is "
                         "English, with decimal points")

    def test_every_request_is_logged_without_the_heading(self):
        get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2&heading=Secret%20Room&sheet=5")
        lines = [line for line in self.server.log_lines() if "sheet=5" in line]
        self.assertTrue(lines, self.server.log)
        self.assertRegex(lines[-1], r"^GET /api/sheet\?kind=linear&roots=whole&level=1&count=2&heading=\u2026&sheet=5 200 \d+ [\d.]+ms\n$")
        self.assertFalse(any("Secret" in line for line in self.server.log))


class HostileClientTest(unittest.TestCase):
    """Clients that attack the server, one attack a test, each against a
    server of its own."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_overlapping_ranges_are_never_multiplied(self):
        ranges = b"bytes=" + b",".join([b"0-"] * 1500)
        target = b"/sheet.prn?kind=systems&roots=integer&level=3&count=100&versions=40&sheet=1"
        answer = raw_all(self.server, b"GET " + target + b" HTTP/1.1\r\nHost: localhost\r\nRange: " + ranges + b"\r\n\r\n")
        self.assertTrue(answer.startswith(b"HTTP/1.1 416 "), answer[:80])
        self.assertLess(len(answer), 4096)
        # One range of a made file: the whole file, as a range of it cannot
        # be known before it is made.
        status, headers, whole = get(self.server, CLASSIC)
        status, headers, ranged = get(self.server, CLASSIC, headers={"Range": "bytes=0-99"})
        self.assertEqual(status, 200)
        self.assertNotIn("Accept-Ranges", headers)
        self.assertEqual(without_dates(ranged), without_dates(whole))
        # The page's own files answer one range as asked.
        status, headers, part = get(self.server, "/style.css", headers={"Range": "bytes=0-9"})
        self.assertEqual(status, 206)
        self.assertEqual(len(part), 10)
        status, headers, body = get(self.server, "/")
        self.assertEqual(status, 200)

    def test_files_are_made_side_by_side_and_one_request_s_work_is_bounded(self):
        status, sheet = None, None
        status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=100&versions=41")
        self.assertEqual(status, 400)
        self.assertEqual(json.loads(body)["error"]["parameter"], "versions")
        status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=100&versions=40")
        self.assertEqual(status, 200)
        # Four of the heaviest files being made do not hold up a small one.
        finished = {}

        def fetch(name, target, source):
            get(self.server, target, source=source)
            finished[name] = time.monotonic()

        with concurrent.futures.ThreadPoolExecutor(max_workers=5) as pool:
            heavy = [pool.submit(fetch, "heavy%d" % i, HEAVIEST, "127.0.0.%d" % (10 + i)) for i in range(4)]
            time.sleep(0.2)
            fetch("classic", CLASSIC, "127.0.0.20")
            for future in heavy:
                future.result()
        self.assertLess(finished["classic"], min(finished["heavy%d" % i] for i in range(4)), finished)

    def test_an_abandoned_file_stops_being_made_and_head_makes_none(self):
        # What one of the heaviest files costs here (under a second; more
        # under the sanitizers).
        before = cpu_seconds(self.server)
        status, headers, body = get(self.server, HEAVIEST, source="127.0.0.9")
        self.assertEqual(status, 200)
        cost = cpu_seconds(self.server) - before
        sockets = [open_request(self.server, HEAVIEST, "127.0.0.%d" % (10 + i)) for i in range(8)]
        time.sleep(0.3)
        for s in sockets:
            s.close()
        time.sleep(0.3)
        # Four being made would take four times the cost, the rest waiting.
        before = cpu_seconds(self.server)
        time.sleep(max(1.5, cost))
        self.assertLess(cpu_seconds(self.server) - before, cost / 2,
                        "the abandoned files were still being made")
        before = cpu_seconds(self.server)
        for i in range(10):
            status, headers, body = get(self.server, HEAVIEST, method="HEAD", source="127.0.0.%d" % (30 + i))
            self.assertEqual(status, 200)
            self.assertEqual(body, b"")
            self.assertEqual(headers["Content-Type"], "application/pdf")
            self.assertIn("attachment", headers["Content-Disposition"])
        self.assertLess(cpu_seconds(self.server) - before, cost / 2, "HEAD made the files")

    def test_heavy_files_beyond_the_few_made_at_once_are_refused_with_retry_after(self):
        sockets = [open_request(self.server, HEAVIEST, "127.0.0.%d" % (10 + i)) for i in range(16)]
        try:
            refused = 0
            for s in sockets:
                s.settimeout(0.5)
                try:
                    answer = s.recv(4096)
                except socket.timeout:
                    continue
                if answer.startswith(b"HTTP/1.1 503 "):
                    refused += 1
                    self.assertIn(("retry-after", "10"), header_lines(answer))
            # At most 4 made at once and 8 waiting: the rest are refused.
            self.assertGreaterEqual(refused, 4)
        finally:
            for s in sockets:
                s.close()

    def test_silent_clients_lock_nobody_out(self):
        # Eight addresses, eight connections each, that send nothing.
        held = []
        refused = 0
        for address in range(2, 10):
            for _ in range(8):
                s = socket.create_connection(("127.0.0.1", self.server.port), timeout=10,
                                             source_address=("127.0.1.%d" % address, 0))
                held.append(s)
        time.sleep(0.3)
        silent = []
        for s in held:
            s.setblocking(False)
            try:
                answer = s.recv(4096)
                self.assertTrue(answer.startswith(b"HTTP/1.1 503 "), answer[:60])
                refused += 1
            except BlockingIOError:
                silent.append(s)
        try:
            # Once 48 of the 64 connections are open, an address that
            # already holds two gets no more: the last 16 are kept for new
            # clients (here the first two of each address may come late).
            self.assertLessEqual(len(silent), 48 + 2 * 8)
            self.assertGreaterEqual(refused, 1)
            for s in silent:
                s.setblocking(True)
            # A new client is served at once, while they all still wait.
            status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2",
                                        source="127.0.0.99")
            self.assertEqual(status, 200)
            for s in silent:
                s.setblocking(False)
                with self.assertRaises(BlockingIOError):
                    s.recv(1)
        finally:
            for s in held:
                s.close()
        # One address with more than 16 at once: the seventeenth is refused.
        time.sleep(0.3)
        mine = [socket.create_connection(("127.0.0.1", self.server.port), timeout=10,
                                         source_address=("127.0.2.1", 0)) for _ in range(17)]
        try:
            mine[-1].settimeout(5)
            self.assertTrue(mine[-1].recv(4096).startswith(b"HTTP/1.1 503 "))
            mine[0].setblocking(False)
            with self.assertRaises(BlockingIOError):
                mine[0].recv(1)
        finally:
            for s in mine:
                s.close()

    def test_an_equals_sign_inside_a_value_is_kept(self):
        status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2&heading=E=mc2")
        self.assertEqual(status, 200, body)
        self.assertEqual(json.loads(body)["settings"]["heading"], "E=mc2")
        status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2&sheet=7=9")
        self.assertEqual(status, 400)
        self.assertEqual(json.loads(body)["error"]["parameter"], "sheet")
        status, headers, body = get(self.server, "/api/sheet?kind=linear&roots=whole&level=1&count=2&heading=%zz")
        self.assertEqual(status, 400)

    def test_a_malformed_request_is_one_answer_and_the_end_of_its_connection(self):
        after = b"GET /style.css HTTP/1.1\r\nHost: localhost\r\n\r\n"
        cases = [
            (b"BREW / HTTP/1.1\r\n" + after, b"400"),
            (b"GET / HTTP/1.1\r\nHost: localhost\r\nX-A: 1\r\n  folded\r\n\r\n", b"400"),
            (b"GET / HTTP/1.1\r\nHost : localhost\r\n\r\n", b"400"),
            (b"GET / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 0\r\nContent-Length: 5\r\n\r\n", b"400"),
            (b"GET / HTTP/1.1\nHost: localhost\n\n", b"400"),
            (b"GET /  HTTP/1.1\r\nHost: localhost\r\n\r\n", b"400"),
            (b"GET / HTTP/1.1\r\n\r\n", b"400"),
            (b"GET / HTTP/1.1\r\nHost: localhost\r\nHost: localhost\r\n\r\n", b"400"),
            (b"GET /%zz HTTP/1.1\r\nHost: localhost\r\n\r\n", b"400"),
            (b"GET / HTTP/1.1\r\nHost: localhost\r\nX: a\x00b\r\n\r\n", b"400"),
            (b"GET http://localhost/ HTTP/1.1\r\nHost: localhost\r\n\r\n", b"400"),
            (b"GET / HTTP/2.0\r\nHost: localhost\r\n\r\n", b"505"),
            (b"BREW / HTTP/1.1\r\nHost: localhost\r\n\r\n", b"405"),
            (b"GET / HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", b"413"),
            (b"GET / HTTP/1.1\r\nHost: localhost\r\nExpect: 100-continue\r\n\r\n", b"417"),
        ]
        for data, status in cases:
            with self.subTest(data=data[:50]):
                answer = raw_all(self.server, data + after)
                self.assertEqual(answer[9:12], status, answer[:80])
                self.assertEqual(answer.count(b"HTTP/1.1 "), 1, answer)
                self.assertIn(("connection", "close"), header_lines(answer))

    def test_only_the_server_s_own_names_are_served(self):
        port = str(self.server.port).encode()
        for host, status in [(b"localhost", b"200"), (b"127.0.0.1:" + port, b"200"), (b"LOCALHOST:" + port, b"200"),
                             (b"evil.example", b"421"), (b"evil.example:" + port, b"421"), (b"[::1]:" + port, b"421"),
                             (b"127.0.0.2", b"421"), (b"a b", b"400")]:
            with self.subTest(host=host):
                answer = raw_all(self.server, b"GET /api/sheet?kind=linear&roots=whole&level=1&count=2 HTTP/1.1\r\nHost: " + host + b"\r\n\r\n")
                self.assertEqual(answer[9:12], status, answer[:80])
                if status != b"200":
                    self.assertNotIn(b"problems", answer)
        with Server("--host", "school.example") as named:
            for host, status in [(b"school.example", b"200"), (b"School.Example:80", b"200"), (b"other.example", b"421")]:
                answer = raw_all(named, b"GET / HTTP/1.1\r\nHost: " + host + b"\r\n\r\n")
                self.assertEqual(answer[9:12], status, host)

    def test_every_answer_carries_each_policy_header_once(self):
        names = ["x-content-type-options", "content-security-policy", "referrer-policy", "x-frame-options"]
        ok = b"Host: localhost\r\n"
        cases = [
            b"GET / HTTP/1.1\r\n" + ok + b"\r\n",
            b"GET /nothing HTTP/1.1\r\n" + ok + b"\r\n",
            b"GET /api/sheet?kind=cubic HTTP/1.1\r\n" + ok + b"\r\n",
            b"GET " + CLASSIC.encode() + b" HTTP/1.1\r\n" + ok + b"\r\n",
            b"HEAD " + CLASSIC.encode() + b" HTTP/1.1\r\n" + ok + b"\r\n",
            b"POST / HTTP/1.1\r\n" + ok + b"\r\n",
            b"GET / HTTP/1.1\r\n" + ok + b"Content-Length: 5\r\n\r\nhello",
            b"GET / HTTP/1.1\r\n" + ok + b"X-Big: " + b"b" * 9000 + b"\r\n\r\n",
            b"GET / HTTP/1.1\r\nHost: evil.example\r\n\r\n",
            b"GET / HTTP/1.1\r\n" + ok + b"Range: bytes=0-1,5-6\r\n\r\n",
            b"GET\r\n\r\n",
        ]
        for data in cases:
            with self.subTest(data=data[:40]):
                lines = header_lines(raw_all(self.server, data))
                self.assertTrue(lines, data)
                for name in names:
                    self.assertEqual([n for n, _ in lines].count(name), 1, (name, lines))


class LifecycleTest(unittest.TestCase):
    def test_sigint_and_sigterm_end_it_cleanly_after_the_requests_in_flight(self):
        for sig in [signal.SIGINT, signal.SIGTERM]:
            with self.subTest(sig=sig):
                server = Server("--quiet")
                connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=60)
                # The heaviest file the server makes: under a second.
                connection.request("GET", "/sheet.pdf?kind=systems&roots=integer&level=3&count=100&versions=40"
                                   "&sheet=1&look=typeset&steps=on")
                time.sleep(0.2)
                server.process.send_signal(sig)
                response = connection.getresponse()
                # Streamed as it is made: http.client raises IncompleteRead
                # for a stream cut before its last chunk.
                body = response.read()
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Transfer-Encoding"), "chunked")
                self.assertTrue(body.rstrip().endswith(b"%%EOF"))
                # The client goes, so the server need not wait out its keep-alive.
                connection.close()
                self.assertEqual(server.stop(), 0)
                self.assertEqual(server.log, [])

    def test_a_slow_download_in_flight_finishes_after_sigterm(self):
        server = Server("--quiet")
        s = socket.create_connection(("127.0.0.1", server.port), timeout=30)
        s.sendall(b"GET " + HEAVIEST.encode() + b" HTTP/1.1\r\nHost: localhost\r\n\r\n")
        answer = s.recv(4096)
        server.process.send_signal(signal.SIGTERM)
        # A client that reads slowly, pausing well within the write timeout.
        for _ in range(4):
            time.sleep(0.4)
            answer += s.recv(65536)
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            answer += chunk
        s.close()
        self.assertTrue(answer.startswith(b"HTTP/1.1 200 "), answer[:80])
        self.assertTrue(answer.endswith(b"%%EOF\n\r\n0\r\n\r\n"), "the stream was cut")
        self.assertEqual(server.stop(), 0)

    def test_ctrl_c_stops_at_once_with_idle_connections_open(self):
        server = Server("--quiet")
        for _ in range(3):
            status, headers, body = get(server, "/api/sheet?kind=linear&roots=whole&level=1&count=2")
            self.assertEqual(status, 200)
        # A browser opens connections before it knows what to ask.
        idle = [socket.create_connection(("127.0.0.1", server.port)) for _ in range(4)]
        time.sleep(0.2)
        started = time.monotonic()
        server.process.send_signal(signal.SIGINT)
        server.process.wait(timeout=10)
        self.assertLess(time.monotonic() - started, 0.5)
        self.assertEqual(server.stop(), 0)
        for s in idle:
            s.close()

    def test_a_port_in_use_is_one_line_and_status_one(self):
        with Server() as first:
            taken = subprocess.run([BINARY, "serve", "--port", str(first.port)], capture_output=True, timeout=20)
            self.assertEqual(taken.returncode, 1)
            self.assertEqual(taken.stdout, b"")
            self.assertRegex(taken.stderr.decode(), r"^vordane serve: cannot listen on 127\.0\.0\.1 port %d: [^\n]+\n$" % first.port)

    def test_without_its_server_module_serve_says_so(self):
        with tempfile.TemporaryDirectory() as folder:
            alone = os.path.join(folder, "vordane")
            subprocess.run(["cp", BINARY, alone], check=True)
            result = subprocess.run([alone, "serve", "--port", "0"], capture_output=True, timeout=20,
                                    env={**os.environ, "LANG": "C.UTF-8"})
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, b"")
            self.assertRegex(result.stderr.decode(), r"^vordane serve: the web server module vordane-serve\.so cannot be loaded[^\n]*\n$")

    def test_bad_options_are_refused(self):
        for arguments in [["--port", "70000"], ["--port", "x"], ["--bogus"]]:
            refused = subprocess.run([BINARY, "serve", *arguments], capture_output=True, timeout=20)
            self.assertEqual(refused.returncode, 2, arguments)


if __name__ == "__main__":
    unittest.main(verbosity=2)
