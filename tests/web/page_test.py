"""The page in a real browser: Debian's headless chromium, driven through
chromedriver by python3-selenium, against the real `vordane serve`."""

import base64
import glob
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vordane_server import Server  # noqa: E402

OUTPUT = os.environ.get("VORDANE_TEST_OUTPUT", tempfile.gettempdir())

# Reads the contrast of the text of each shown element that matches one of
# the selectors (the first five of each) against the first opaque
# background behind it (WCAG's relative luminance): [selector, ratio] pairs.
CONTRAST_SCRIPT = """
function rgb(text) { return text.match(/[\\d.]+/g).map(Number); }
function luminance(c) {
  const [r, g, b] = c.slice(0, 3).map(v => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function background(element) {
  for (let e = element; e; e = e.parentElement) {
    const c = rgb(getComputedStyle(e).backgroundColor);
    if (c.length < 4 || c[3] > 0) return c;
  }
  return [255, 255, 255];
}
const ratios = [];
for (const selector of arguments[0]) {
  for (const element of [...document.querySelectorAll(selector)].slice(0, 5)) {
    if (!element.checkVisibility()) continue;
    const fg = luminance(rgb(getComputedStyle(element).color));
    const bg = luminance(background(element));
    ratios.push([selector, (Math.max(fg, bg) + 0.05) / (Math.min(fg, bg) + 0.05)]);
  }
}
return ratios;
"""

# The preview as the tests read it, in one round trip to the browser.
PREVIEW_SCRIPT = """
const problems = document.querySelectorAll('#problems math');
const first = problems[0];
return {title: document.getElementById('sheet-title').textContent,
        problems: problems.length,
        answers: document.querySelectorAll('#answers math').length,
        places: document.getElementById('places-field').offsetParent !== null,
        first: first ? first.outerHTML : '',
        all: [...problems].map((p) => p.outerHTML).join(''),
        width: first ? first.getBoundingClientRect().width : 0};
"""

# The sheet API's requests the page has made, in order.
REQUESTS_SCRIPT = """
return performance.getEntriesByType('resource').map((e) => e.name)
  .filter((name) => name.includes('/api/sheet?'));
"""

# Each print the page asks of a window (the frame of a PDF among them),
# recorded in the top window instead of printing: where and what; and the
# files the page hands its frames (blob: addresses), kept by address.
PRINT_RECORDER_SCRIPT = """
window.print = function () {
  (window.top.printed = window.top.printed || []).push([location.href, document.contentType]);
};
const makeAddress = URL.createObjectURL;
URL.createObjectURL = function (blob) {
  const address = makeAddress(blob);
  (window.blobs = window.blobs || {})[address] = blob;
  return address;
};
"""

# The bytes of the file behind a blob: address, base64.
BLOB_BYTES_SCRIPT = """
const done = arguments[arguments.length - 1];
window.blobs[arguments[0]].arrayBuffer().then((b) => {
  let text = '';
  for (const byte of new Uint8Array(b)) text += String.fromCharCode(byte);
  done(btoa(text));
});
"""

# Records the id (or data-file, or value) of each control that takes focus.
FOCUS_RECORDER_SCRIPT = """
window.focusedControls = [];
document.addEventListener('focusin', (event) => {
  const e = event.target;
  window.focusedControls.push(e.id || e.dataset.file || e.value);
});
"""


def start_chromium(downloads, javascript=True):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1200,900", "--lang=en-US"]:
        options.add_argument(argument)
    prefs = {"download.default_directory": downloads, "download.prompt_for_download": False}
    if not javascript:
        prefs["profile.managed_default_content_settings.javascript"] = 2
    options.add_experimental_option("prefs", prefs)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    # The browser's scratch files (its profile, its singleton socket) go to
    # a folder of the test's own, removed when the test ends. chromedriver
    # now and then exits at its start when many start at once (the port
    # selenium chose for it was taken meanwhile): it is started again, and
    # after three tries its own log says why.
    for attempt in range(3):
        scratch = tempfile.TemporaryDirectory(prefix="vordane-chromium-")
        log = os.path.join(scratch.name, "chromedriver.log")
        service = Service("/usr/bin/chromedriver", env={**os.environ, "TMPDIR": scratch.name},
                          log_path=log)
        try:
            driver = webdriver.Chrome(service=service, options=options)
            break
        except WebDriverException:
            with open(log, errors="replace") as text:
                why = text.read()[-2000:]
            scratch.cleanup()
            if attempt == 2:
                raise AssertionError("chromedriver did not start:\n" + why)
            time.sleep(0.5)
    driver.vordane_scratch = scratch
    driver.set_page_load_timeout(30)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server("--quiet", site=b"HCMS0417Hillcrest Middle School\r\n")
        cls.downloads = tempfile.TemporaryDirectory(prefix="vordane-downloads-")
        cls.driver = start_chromium(cls.downloads.name)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        cls.downloads.cleanup()

    def setUp(self):
        self.driver.set_window_size(1200, 900)
        # What an earlier test left in the browser's log is not this load's.
        self.driver.get_log("browser")
        self.driver.get(self.server.url)
        self.wait_for_problems(20)
        self.load_log = self.driver.get_log("browser")

    def wait(self, condition, timeout=15):
        # A condition read while the page replaces the nodes it reads (the
        # preview remade) is read again.
        return WebDriverWait(self.driver, timeout, poll_frequency=0.05,
                             ignored_exceptions=[StaleElementReferenceException]).until(
                                 lambda d: condition())

    def maths(self, where):
        return self.driver.find_elements(By.CSS_SELECTOR, where + " math")

    def wait_for_problems(self, count):
        self.wait(lambda: len(self.maths("#problems")) == count and len(self.maths("#answers")) == count)

    def sheet_number(self):
        return self.driver.find_element(By.ID, "sheet-number").text

    def set_number(self, field, value):
        element = self.driver.find_element(By.ID, field)
        element.clear()
        element.send_keys(str(value))

    def preview(self):
        """The preview as one read: title, formula counts and the first problem."""
        return self.driver.execute_script(PREVIEW_SCRIPT)

    def requests(self):
        return self.driver.execute_script(REQUESTS_SCRIPT)

    def after(self, action, shown=lambda: True):
        """Does `action`, waits for the page to ask for the sheet anew and
        show it (and for `shown`), and returns the query it asked with."""
        before = len(self.requests())
        action()
        self.wait(lambda: len(self.requests()) > before and shown() and
                  self.driver.find_element(By.ID, "preview").get_attribute("aria-busy") is None)
        return self.requests()[-1].split("?", 1)[1]

    def shown_number(self):
        # "Sheet 314 · Level 2", in the sheet's language: its first number.
        return int(re.search(r"\d+", self.sheet_number()).group())

    def check_each_root_type_changes_the_preview(self, kind_name):
        catalog = self.driver.execute_script(
            "return JSON.parse(document.getElementById('kind-catalog').textContent)")
        self.assertEqual([k["name"] for k in catalog][:3], ["linear", "quadratic", "systems"])
        kind = next(k for k in catalog if k["name"] == kind_name)
        Select(self.driver.find_element(By.ID, "kind")).select_by_value(kind["name"])
        choices = self.driver.execute_script(
            "return [[...document.getElementById('roots').options].map(o => o.value),"
            " document.getElementById('level').options.length]")
        self.assertEqual(choices, [[r["name"] for r in kind["root_types"]], len(kind["levels"])])
        roots = Select(self.driver.find_element(By.ID, "roots"))
        seen = set()
        for root in kind["root_types"]:
            with self.subTest(root=root["name"]):
                roots.select_by_value(root["name"])
                title = kind["words"] + " \u2014 " + root["words"]
                shown = self.wait(lambda: (lambda p: p if p["title"] == title and p["problems"] == 20
                                           and p["answers"] == 20 else None)(self.preview()))
                self.assertEqual(shown["places"], bool(root["places"]))
                self.assertEqual("<mtable" in shown["first"], kind["name"] == "systems")
                self.assertEqual("<msup>" in shown["first"], kind["name"] == "quadratic")
                # Another sheet: two answer types may share a problem (whole
                # and integer roots both give x² − 9x + 8 = 0), never twenty.
                self.assertNotIn(shown["all"], seen)
                seen.add(shown["all"])
                # The browser lays MathML out: the math has a real size.
                self.assertGreater(shown["width"], 20)

    # One test a kind, so that each reports its own failures.
    # one browser: previews
    def test_each_linear_root_type_changes_the_preview(self):
        self.check_each_root_type_changes_the_preview("linear")
        self.set_number("count", 36)
        self.wait_for_problems(36)

    # one browser: previews
    def test_each_quadratic_root_type_changes_the_preview(self):
        self.check_each_root_type_changes_the_preview("quadratic")

    # one browser: previews
    def test_each_systems_root_type_changes_the_preview(self):
        self.check_each_root_type_changes_the_preview("systems")

    # one browser: previews
    def test_a_sheet_in_another_language_is_typeset_in_it(self):
        self.driver.get(self.server.url + "?kind=linear&roots=decimal&level=3&count=8&sheet=537")
        self.wait_for_problems(8)

        def answers(attribute):
            return [m.get_attribute(attribute) for m in self.maths("#answers")]

        def read_alike(texts):
            # Numbers read alike: a decimal point, no digit groups.
            return [t.replace(",", ".").replace("\u202f", "") for t in texts]

        english = answers("textContent")
        self.assertRegex(english[0], r"^x(=|\u2248)\u2212?\d+\.\d{4}$")
        Select(self.driver.find_element(By.ID, "language")).select_by_value("fr")
        self.wait(lambda: self.sheet_number().startswith("Fiche 537 \u00b7 Niveau 3"))
        # The classic page is English: the look is typeset, classic not
        # offered, and the page says why.
        typeset = self.driver.find_element(By.CSS_SELECTOR, "input[name=look][value=typeset]")
        classic = self.driver.find_element(By.CSS_SELECTOR, "input[name=look][value=classic]")
        self.assertTrue(typeset.is_selected())
        self.assertFalse(classic.is_enabled())
        self.assertIn("English", self.driver.find_element(By.ID, "why-look").text)
        self.assertEqual(self.driver.find_element(By.ID, "sheet-title").text,
                         "\u00c9quations du premier degr\u00e9 \u2014 Solutions d\u00e9cimales")
        self.assertEqual(self.driver.find_element(By.ID, "sheet-directions").text,
                         "R\u00e9sous chaque \u00e9quation.")
        # The preview speaks French; the page around it stays English.
        for page in ("sheet-page", "key-page"):
            self.assertEqual(self.driver.find_element(By.ID, page).get_attribute("lang"), "fr")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")
        self.assertTrue(self.driver.find_element(By.ID, "key-title").text.startswith("Corrig\u00e9"))
        self.assertTrue(answers("aria-label")[0].startswith("x est environ \u00e9gal \u00e0 ")
                        or answers("aria-label")[0].startswith("x \u00e9gale "))
        # The same problems; the same answers with a decimal comma.
        french = answers("textContent")
        self.assertTrue(all("," in a for a in french), french)
        self.assertEqual(read_alike(french), english)
        Select(self.driver.find_element(By.ID, "decimal_mark")).select_by_value("point")
        # French still groups the digits of long numbers, with a narrow space.
        self.wait(lambda: [a.replace("\u202f", "") for a in answers("textContent")] == english)
        Select(self.driver.find_element(By.ID, "language")).select_by_value("en")
        self.wait(lambda: self.sheet_number().startswith("Sheet 537 "))
        self.assertTrue(classic.is_enabled())

    # one browser: form
    def test_choices_in_the_address_fill_the_form(self):
        self.driver.get(self.server.url + "?kind=systems&roots=decimal&places=2&level=2&count=8&sheet=42&key=apart")
        self.wait_for_problems(8)
        self.wait(lambda: self.sheet_number().startswith("Sheet 42 "))
        self.assertEqual(self.driver.find_element(By.ID, "sheet-title").text,
                         "Systems of Equations \u2014 Decimal Roots")
        self.assertEqual(Select(self.driver.find_element(By.ID, "places")).first_selected_option.text, "2")
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, "input[name=key][value=apart]").is_selected())
        # Two decimal places in every answer, as it is spoken too: "x
        # equals 0.83, and y equals negative 1.40".
        for answer in self.maths("#answers"):
            self.assertRegex(answer.get_attribute("aria-label"),
                             r"^x equals (negative )?\d+\.\d\d, and y equals (negative )?\d+\.\d\d$")

    # one browser: form
    def test_a_refused_form_says_in_words_by_its_field_what_it_takes(self):
        self.set_number("count", 7)
        message = self.driver.find_element(By.ID, "error-count")
        self.wait(lambda: message.text == "Number of problems: an even number from 2 to 100")
        self.assertEqual(self.driver.find_element(By.ID, "count").get_attribute("aria-invalid"), "true")
        self.assertIn("Not made", self.driver.find_element(By.ID, "status").text)
        self.set_number("count", 8)
        self.wait_for_problems(8)
        self.assertEqual(message.text, "")
        self.set_number("sheet", 1001)
        self.wait(lambda: self.driver.find_element(By.ID, "error-sheet").text == "Sheet number: 1 to 1000")
        self.assertEqual(self.driver.find_element(By.ID, "status").text, "Not made: Sheet number: 1 to 1000")

    # one browser: form
    def test_the_download_is_the_previewed_sheet(self):
        self.set_number("count", 12)
        self.wait_for_problems(12)
        number = self.sheet_number().split()[1]
        first_problem = self.maths("#problems")[0].get_attribute("textContent")
        self.driver.find_element(By.CSS_SELECTOR, "button[data-file=sheet_pdf]").click()
        # The file is named after the sheet asked for: sheet 1000 prints as 100.
        names = ["linear-whole-L1-sheet%04d.pdf" % n for n in
                 ([100, 1000] if int(number) == 100 else [int(number)])]
        paths = [os.path.join(self.downloads.name, name) for name in names]
        self.wait(lambda: any(os.path.exists(path) for path in paths), timeout=30)
        pdf = next(path for path in paths if os.path.exists(path))
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True).stdout.decode()
        self.assertRegex(text, r"SHEET #\s+%s\n" % number)
        self.assertIn("Hillcrest Middle School", text)
        self.assertIn("ANSWER KEY", text)
        # The first problem as printed: "3X - 4 = 2" against the formula's
        # tokens, "3\u2062x\u22124=2".
        printed = first_problem.replace("\u2212", "-").replace("\u2062", "").replace(" ", "").lower()
        self.assertIn(printed, text.replace(" ", "").lower())

    # one browser: layout
    def test_the_page_is_usable_by_keyboard_and_every_control_has_a_name(self):
        self.driver.execute_script(FOCUS_RECORDER_SCRIPT)
        # Forty presses of Tab as real key events, in one go.
        keys = ActionChains(self.driver)
        for _ in range(40):
            keys.send_keys(Keys.TAB)
        keys.perform()
        focused = self.driver.execute_script("return window.focusedControls")
        # The files first, over the preview; then the choices.
        self.assertEqual(focused[0], "sheet_pdf")
        self.assertLess(focused.index("print"), focused.index("kind"))
        for control in ["roots", "level", "count", "versions", "heading", "sheet", "new-sheet", "paper", "distinct"]:
            self.assertIn(control, focused)
        # Choosing a kind by keyboard alone.
        kind = self.driver.find_element(By.ID, "kind")
        kind.send_keys(Keys.END, Keys.UP, Keys.UP, Keys.UP)
        # The line kind, before the three kinds of expressions at the end of
        # the catalogue; it takes the typeset look only.
        self.wait(lambda: self.driver.find_element(By.ID, "sheet-title").text.startswith("Equations of Lines"))

        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        controls = [n for n in tree if not n.get("ignored") and n.get("role", {}).get("value") in
                    ("combobox", "spinbutton", "textbox", "radio", "checkbox", "button")]
        self.assertGreaterEqual(len(controls), 15)
        for node in controls:
            self.assertTrue(node.get("name", {}).get("value", "").strip(), node)
        # Every formula is read out in words: "the point 7, 4, and the
        # point 5, negative 2".
        maths = [n for n in tree if n.get("role", {}).get("value") == "MathMLMath"]
        self.assertGreaterEqual(len(maths), 40)
        for node in maths:
            self.assertRegex(node.get("name", {}).get("value", ""), r"^[a-z0-9., ]*[a-z]{2}[a-z0-9., ]*$", node)

    # one browser: layout
    def test_text_contrast_is_sound(self):
        self.set_number("count", 3)
        self.wait(lambda: self.driver.find_element(By.ID, "error-count").text)
        selectors = ["label", ".hint", "legend", "button", ".error", ".status", "h1", ".page-heading",
                     ".sheet-number", "#problems li", "select", "input[type=text]"]
        ratios = self.driver.execute_script(CONTRAST_SCRIPT, selectors)
        self.assertEqual({selector for selector, _ in ratios}, set(selectors))
        for selector, ratio in ratios:
            self.assertGreaterEqual(ratio, 4.5, "%s: %.2f" % (selector, ratio))

    # one browser: layout
    def test_it_fits_a_phone_and_a_projector(self):
        for width, height in [(390, 844), (1920, 1080)]:
            with self.subTest(width=width):
                self.driver.set_window_size(width, height)
                self.driver.get(self.server.url)
                self.wait_for_problems(20)
                overflow = self.driver.execute_script(
                    "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
                self.assertLessEqual(overflow, 0)
                form = self.driver.find_element(By.ID, "sheet-form").rect
                preview = self.driver.find_element(By.CSS_SELECTOR, ".preview").rect
                first_problem = self.maths("#problems")[0].rect
                # The preview first: on a phone above the choices, on a
                # wide screen beside them; its first problem on the first
                # screen either way.
                if width < 600:
                    self.assertGreaterEqual(form["y"], preview["y"] + preview["height"] - 1)
                else:
                    self.assertGreaterEqual(form["x"], preview["x"] + preview["width"])
                self.assertLess(first_problem["y"] + first_problem["height"], height)
                # The files in one row: the worksheet PDF, Print and the
                # menu of the others.
                files = [e for e in self.driver.find_elements(By.CSS_SELECTOR, ".files > *")
                         if e.is_displayed()]
                self.assertEqual([e.get_attribute("id") or e.get_attribute("data-file") for e in files],
                                 ["sheet_pdf", "print", "more-files"])
                self.assertEqual({e.rect["y"] for e in files}, {files[0].rect["y"]})

    # one browser: form
    def test_print_prints_the_worksheet_pdf(self):
        recorder = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                {"source": PRINT_RECORDER_SCRIPT})
        try:
            self.driver.get(self.server.url + "?kind=quadratic&roots=integer&level=2&count=8&sheet=271&look=typeset")
            self.wait_for_problems(8)
            self.driver.find_element(By.ID, "print").click()
            printed = self.wait(lambda: self.driver.execute_script("return window.printed"))
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": recorder["identifier"]})
        # The browser's PDF viewer was asked to print the sheet's PDF.
        self.assertEqual(len(printed), 1, printed)
        where, content_type = printed[0]
        self.assertEqual(content_type, "application/pdf")
        self.assertTrue(where.startswith("blob:" + self.server.url), where)
        # What was printed is the worksheet PDF the download gives, its
        # key with it.
        printed_pdf = base64.b64decode(self.driver.execute_async_script(BLOB_BYTES_SCRIPT, where))
        href = self.driver.execute_script(
            "return fetch('/api/sheet?' + new URLSearchParams(new FormData("
            "document.getElementById('sheet-form'))).toString()).then((r) => r.json())"
            ".then((s) => s.files.sheet_pdf.href)")
        with urllib.request.urlopen(self.server.url.rstrip("/") + href) as answer:
            downloaded_pdf = answer.read()
        texts = []
        for name, pdf in [("printed.pdf", printed_pdf), ("downloaded.pdf", downloaded_pdf)]:
            path = os.path.join(self.downloads.name, name)
            with open(path, "wb") as f:
                f.write(pdf)
            texts.append(subprocess.run(["pdftotext", "-layout", path, "-"],
                                        capture_output=True).stdout.decode())
        self.assertEqual(texts[0], texts[1])
        self.assertRegex(texts[0], r"Answer Key \u00b7 Sheet 271 \u00b7 Level 2")
        # The frame is no stop of the keyboard's.
        frame = self.driver.find_element(By.CSS_SELECTOR, "iframe.print-frame")
        self.assertEqual(frame.get_attribute("tabindex"), "-1")
        self.assertFalse(frame.is_displayed())

    def change_paper(self):
        """Switches the paper, which leaves the problems as they are."""
        paper = Select(self.driver.find_element(By.ID, "paper"))
        paper.select_by_value("a4" if paper.first_selected_option.get_attribute("value") == "letter"
                              else "letter")

    # one browser: sheet_kept
    def test_the_sheet_number_is_kept_while_the_problems_stay(self):
        number = self.shown_number()
        first = self.preview()["first"]
        set_radio = lambda name, value: self.driver.find_element(
            By.CSS_SELECTOR, "input[name=%s][value=%s]" % (name, value)).click()
        # Choices that leave the problems as they are: the same sheet.
        kept = [
            ("heading", lambda: self.set_number("heading", "Room 14"),
             lambda: self.driver.find_element(By.ID, "sheet-heading").text == "Room 14"),
            ("look", lambda: set_radio("look", "typeset"), lambda: True),
            ("paper", self.change_paper, lambda: True),
            ("steps", lambda: self.driver.find_element(By.ID, "steps").click(), lambda: True),
            ("key", lambda: set_radio("key", "apart"), lambda: True),
            ("versions", lambda: self.set_number("versions", 3),
             lambda: "versions" in self.sheet_number()),
        ]
        for name, action, shown in kept:
            with self.subTest(kept=name):
                asked = self.after(action, shown)
                self.assertIn("sheet=%d" % number, asked.split("&"))
                self.assertEqual(self.shown_number(), number)
                self.assertEqual(self.preview()["first"], first)
        # A number typed in is kept whatever changes; "New sheet" draws one.
        self.after(lambda: self.set_number("sheet", 42), lambda: self.shown_number() == 42)
        asked = self.after(lambda: Select(self.driver.find_element(By.ID, "kind")).select_by_value("systems"),
                           lambda: self.preview()["title"].startswith("Systems"))
        self.assertIn("sheet=42", asked.split("&"))
        asked = self.after(lambda: self.driver.find_element(By.ID, "new-sheet").click())
        self.assertNotIn("sheet=", asked)
        self.assertEqual(self.driver.find_element(By.ID, "sheet").get_attribute("value"), "")
        number = self.shown_number()
        self.assertIn("sheet=%d" % number, self.after(self.change_paper).split("&"))

    # one browser: sheet_drawn
    def test_a_choice_that_changes_the_problems_draws_a_new_sheet_number(self):
        # Each draws a new sheet number, which is kept in its turn.
        changed = [
            ("count", lambda: self.set_number("count", 12), lambda: self.preview()["problems"] == 12),
            ("level", lambda: Select(self.driver.find_element(By.ID, "level")).select_by_value("2"),
             lambda: "Level 2" in self.sheet_number()),
            ("roots", lambda: Select(self.driver.find_element(By.ID, "roots")).select_by_value("integer"),
             lambda: "Integer" in self.preview()["title"]),
            ("distinct", lambda: self.driver.find_element(By.ID, "distinct").click(), lambda: True),
            ("kind", lambda: Select(self.driver.find_element(By.ID, "kind")).select_by_value("systems"),
             lambda: self.preview()["title"].startswith("Systems")),
            ("places", lambda: (Select(self.driver.find_element(By.ID, "roots")).select_by_value("decimal"),
                                Select(self.driver.find_element(By.ID, "places")).select_by_value("2")),
             lambda: "Decimal" in self.preview()["title"]),
        ]
        for name, action, shown in changed:
            with self.subTest(changed=name):
                asked = self.after(action, shown)
                self.assertNotIn("sheet=", asked)
                number = self.shown_number()
                self.assertIn("sheet=%d" % number, self.after(self.change_paper).split("&"))

    # one browser: form
    def test_a_choice_the_look_cannot_make_is_disabled_and_says_why(self):
        steps = self.driver.find_element(By.ID, "steps")
        why = self.driver.find_element(By.ID, "why-steps")
        look = lambda value: self.driver.find_element(By.CSS_SELECTOR, "input[name=look][value=%s]" % value)
        # The classic look: no worked steps, and the reason beside the box.
        self.assertTrue(look("classic").is_selected())
        self.assertFalse(steps.is_enabled())
        self.assertTrue(why.is_displayed())
        self.assertEqual(why.text, "(only with the typeset look)")
        self.assertLess(why.rect["y"] - (steps.rect["y"] + steps.rect["height"]), 30)
        self.assertIn("why-steps", steps.get_attribute("aria-describedby").split())
        # Large print likewise.
        large = self.driver.find_element(By.ID, "large")
        self.assertFalse(large.is_enabled())
        self.assertEqual(self.driver.find_element(By.ID, "why-large").text,
                         "(only with the typeset look)")
        self.assertIn("why-large", large.get_attribute("aria-describedby").split())
        # The typeset look takes them.
        self.after(lambda: look("typeset").click())
        self.assertTrue(steps.is_enabled())
        asked = self.after(lambda: steps.click())
        self.assertIn("steps=on", asked.split("&"))
        self.assertTrue(self.driver.find_element(By.ID, "status").text.startswith("Sheet # "))
        # Ticked, large print is in the addresses of the PDF files.
        self.assertTrue(large.is_enabled())
        asked = self.after(lambda: large.click())
        self.assertIn("large=on", asked.split("&"))
        hrefs = self.driver.execute_script(
            "return fetch('/api/sheet?' + new URLSearchParams(new FormData("
            "document.getElementById('sheet-form'))).toString()).then((r) => r.json())"
            ".then((s) => [s.files.sheet_pdf.href, s.files.key_pdf.href])")
        for href in hrefs:
            self.assertIn("large=on", href.split("?", 1)[1].split("&"), href)
        # Back to the classic look: the boxes are disabled and not sent, so
        # the sheet is made rather than refused.
        asked = self.after(lambda: look("classic").click())
        self.assertFalse(steps.is_enabled())
        self.assertNotIn("steps=", asked)
        self.assertFalse(large.is_enabled())
        self.assertNotIn("large=", asked)
        self.assertTrue(self.driver.find_element(By.ID, "status").text.startswith("Sheet # "))
        # A kind the classic page does not print takes the typeset look, and
        # the steps with it.
        self.after(lambda: Select(self.driver.find_element(By.ID, "kind")).select_by_value("line"),
                   lambda: self.preview()["title"].startswith("Equations of Lines"))
        self.assertFalse(look("classic").is_enabled())
        self.assertEqual(self.driver.find_element(By.ID, "why-look").text,
                         "(Equations of Lines: typeset only)")
        self.assertTrue(steps.is_enabled())

    # one browser: form
    def test_the_page_loads_nothing_from_outside_and_breaks_no_policy(self):
        self.assertEqual([entry for entry in self.load_log if entry["level"] in ("SEVERE", "WARNING")], [])
        resources = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)")
        for name in resources:
            self.assertTrue(name.startswith(self.server.url), name)

    # one browser: layout
    def test_zz_screenshot(self):
        """The README's picture at a desktop width, and a phone's first
        screen beside it (web-page.png, web-page-phone.png)."""
        for name, width, height in [("web-page.png", 1280, 1000), ("web-page-phone.png", 390, 844)]:
            with self.subTest(name=name):
                self.driver.set_window_size(width, height)
                self.driver.get(self.server.url +
                                "?kind=quadratic&roots=fractional&level=3&count=12&sheet=314&look=typeset")
                self.wait(lambda: "Fractional" in self.driver.find_element(By.ID, "sheet-title").text
                          and self.sheet_number().startswith("Sheet 314 "))
                self.wait_for_problems(12)
                time.sleep(0.3)
                path = os.path.join(OUTPUT, name)
                self.driver.save_screenshot(path)
                self.assertTrue(os.path.getsize(path) > 10000)


class NoScriptPageTest(unittest.TestCase):
    """With JavaScript off there is no preview, but the form still downloads."""

    def test_the_form_downloads_without_javascript(self):
        with Server("--quiet", site=b"HCMS0417Hillcrest Middle School\r\n") as server, \
                tempfile.TemporaryDirectory(prefix="vordane-downloads-") as downloads:
            driver = start_chromium(downloads, javascript=False)
            try:
                driver.get(server.url)
                self.assertIn("needs JavaScript", driver.find_element(By.ID, "status").text)
                Select(driver.find_element(By.ID, "kind")).select_by_value("quadratic")
                Select(driver.find_element(By.ID, "roots")).select_by_value("complex")
                Select(driver.find_element(By.ID, "level")).select_by_value("2")
                # The key is in the menu of the other files, which opens
                # without the script too.
                driver.find_element(By.CSS_SELECTOR, "#more-files summary").click()
                driver.find_element(By.CSS_SELECTOR, "button[data-file=key_pdf]").click()
                pattern = os.path.join(downloads, "quadratic-complex-L2-sheet*-key.pdf")
                WebDriverWait(driver, 30, poll_frequency=0.1).until(lambda d: glob.glob(pattern))
                key = glob.glob(pattern)[0]
                text = subprocess.run(["pdftotext", "-layout", key, "-"], capture_output=True).stdout.decode()
                self.assertIn("ANSWER KEY - COMPLEX ROOTS", text)
                # The sheet drawn at random; sheet 1000 prints as 100.
                number = int(key.split("sheet")[1][:4])
                self.assertRegex(text, r"SHEET #\s+%d\n" % (100 if number == 1000 else number))
            finally:
                driver.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
