"""The page in a real browser: Debian's headless chromium, driven through
chromedriver by python3-selenium, against the real `vordane serve`."""

import glob
import os
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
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
        width: first ? first.getBoundingClientRect().width : 0};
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
    # a folder of the test's own, removed when the test ends.
    scratch = tempfile.TemporaryDirectory(prefix="vordane-chromium-")
    service = Service("/usr/bin/chromedriver", env={**os.environ, "TMPDIR": scratch.name})
    driver = webdriver.Chrome(service=service, options=options)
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
        return WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(lambda d: condition())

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
                self.assertNotIn(shown["first"], seen)
                seen.add(shown["first"])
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
        english = [m.get_attribute("aria-label") for m in self.maths("#answers")]
        self.assertRegex(english[0], r"^x (=|\u2248) \u2212?\d+\.\d{4}$")
        Select(self.driver.find_element(By.ID, "language")).select_by_value("fr")
        self.wait(lambda: self.sheet_number().startswith("Fiche 537 \u00b7 Niveau 3"))
        # The classic page is English: the look is typeset, classic not offered.
        typeset = self.driver.find_element(By.CSS_SELECTOR, "input[name=look][value=typeset]")
        classic = self.driver.find_element(By.CSS_SELECTOR, "input[name=look][value=classic]")
        self.assertTrue(typeset.is_selected())
        self.assertFalse(classic.is_enabled())
        self.assertEqual(self.driver.find_element(By.ID, "sheet-title").text,
                         "\u00c9quations du premier degr\u00e9 \u2014 Solutions d\u00e9cimales")
        self.assertEqual(self.driver.find_element(By.ID, "sheet-directions").text,
                         "R\u00e9sous chaque \u00e9quation.")
        # The preview speaks French; the page around it stays English.
        for page in ("sheet-page", "key-page"):
            self.assertEqual(self.driver.find_element(By.ID, page).get_attribute("lang"), "fr")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")
        self.assertTrue(self.driver.find_element(By.ID, "key-title").text.startswith("Corrig\u00e9"))
        # The same problems; the same answers with a decimal comma.
        french = [m.get_attribute("aria-label") for m in self.maths("#answers")]
        self.assertEqual([a.replace(",", ".").replace("\u202f", "") for a in french], english)
        Select(self.driver.find_element(By.ID, "decimal_mark")).select_by_value("point")
        # French still groups the digits of long numbers, with a narrow space.
        self.wait(lambda: [m.get_attribute("aria-label").replace("\u202f", "")
                           for m in self.maths("#answers")] == english)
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
        # Two decimal places in every answer: "x = 0.83, y = −1.40".
        for answer in self.maths("#answers"):
            self.assertRegex(answer.get_attribute("aria-label"), r"^x = \u2212?\d+\.\d\d, y = \u2212?\d+\.\d\d$")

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
        first_problem = self.maths("#problems")[0].get_attribute("aria-label")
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
        # The first problem as printed: "3X - 4 = 2" against "3x − 4 = 2".
        printed = first_problem.replace("\u2212", "-").replace(" ", "").lower()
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
        self.assertEqual(focused[0], "kind")
        for control in ["roots", "level", "count", "versions", "heading", "sheet", "paper", "distinct", "sheet_pdf", "key_pdf"]:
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
        # Every formula is read out by its plain text.
        maths = [n for n in tree if n.get("role", {}).get("value") == "MathMLMath"]
        self.assertGreaterEqual(len(maths), 40)
        for node in maths:
            # An equation, or the points a line problem gives.
            self.assertRegex(node.get("name", {}).get("value", ""),
                             r"^(\u2212?[xym\d].* [=\u2248] |\(.*\) and \(|the slope is undefined)", node)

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
                if width < 600:
                    self.assertGreaterEqual(preview["y"], form["y"] + form["height"] - 1)
                else:
                    self.assertGreaterEqual(preview["x"], form["x"] + form["width"])

    # one browser: form
    def test_the_page_loads_nothing_from_outside_and_breaks_no_policy(self):
        self.assertEqual([entry for entry in self.load_log if entry["level"] in ("SEVERE", "WARNING")], [])
        resources = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)")
        for name in resources:
            self.assertTrue(name.startswith(self.server.url), name)

    # one browser: layout
    def test_zz_screenshot(self):
        self.driver.set_window_size(1200, 1200)
        self.set_number("sheet", 314)
        Select(self.driver.find_element(By.ID, "kind")).select_by_value("quadratic")
        Select(self.driver.find_element(By.ID, "roots")).select_by_value("fractional")
        Select(self.driver.find_element(By.ID, "level")).select_by_value("3")
        self.wait(lambda: "Fractional" in self.driver.find_element(By.ID, "sheet-title").text and
                  self.sheet_number().startswith("Sheet 314 "))
        self.wait_for_problems(20)
        time.sleep(0.3)
        path = os.path.join(OUTPUT, "web-page.png")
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
