"""The page against WCAG 2.1 A and AA: axe-core's rules run inside Debian's
headless chromium on the real `vordane serve`, in each state of the page,
and the keyboard path, the focus ring and the announcements read from the
browser's accessibility tree."""

import json
import os
import sys
import unittest

from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_test import start_chromium  # noqa: E402
from vordane_server import Server  # noqa: E402

AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "node", "node_modules",
                   "axe-core", "axe.min.js")
WCAG_21_AA = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]

# Runs axe-core on the page: the violations, and what it could not judge
# (its "incomplete" results), each as [rule, [target, what it says, whether
# it is part of a formula]...].
AXE_SCRIPT = """
const done = arguments[arguments.length - 1];
const summary = (results) => results.map((r) => [r.id, r.nodes.map((n) =>
  [n.target.join(' '), n.failureSummary || n.any.map((a) => a.message).join('; '),
   Boolean(n.element && n.element.closest('math'))])]);
axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, elementRef: true})
  .then((r) => done({violations: summary(r.violations), incomplete: summary(r.incomplete)}))
  .catch((e) => done({error: String(e)}));
"""

# Every element that is drawn lies within the page's width (a formula wider
# than the page within a line that scrolls, which the keyboard reaches), and
# the page does not scroll sideways: [scroll overflow, [elements out of
# bounds]].
BOUNDS_SCRIPT = """
const width = document.documentElement.clientWidth;
const out = [];
for (const e of document.body.querySelectorAll('*')) {
  if (!e.checkVisibility({visibilityProperty: true})) continue;
  const scroller = e.parentElement.closest('.formula.scrolls');
  if (scroller && scroller.tabIndex === 0) continue;
  const r = e.getBoundingClientRect();
  if (r.width === 0 && r.height === 0) continue;
  if (r.left < -1 || r.right > width + 1) {
    out.push((e.id || e.tagName) + ' ' + Math.round(r.left) + '..' + Math.round(r.right) + ' of ' + width);
  }
}
return [document.documentElement.scrollWidth - width, out.slice(0, 10)];
"""

# Records, for each element that takes focus, where it is and how its focus
# is drawn: its outline, and the contrast of the outline's colour against
# the first opaque background behind the element.
FOCUS_SCRIPT = """
function rgb(text) { return text.match(/[\\d.]+/g).map(Number); }
function luminance(c) {
  const [r, g, b] = c.slice(0, 3).map(v => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
function background(element) {
  for (let e = element.parentElement; e; e = e.parentElement) {
    const c = rgb(getComputedStyle(e).backgroundColor);
    if (c.length < 4 || c[3] > 0) return c;
  }
  return [255, 255, 255];
}
window.focusPath = [];
document.addEventListener('focusin', (event) => {
  const e = event.target;
  const style = getComputedStyle(e);
  const r = e.getBoundingClientRect();
  const ring = luminance(rgb(style.outlineColor));
  const behind = luminance(background(e));
  window.focusPath.push({
    element: e,
    name: e.id || e.dataset.file || e.getAttribute('href') || e.value || e.textContent.trim(),
    top: r.top + scrollY, bottom: r.bottom + scrollY, left: r.left, right: r.right,
    outline: style.outlineStyle, width: parseFloat(style.outlineWidth),
    contrast: (Math.max(ring, behind) + 0.05) / (Math.min(ring, behind) + 0.05)});
});
"""

# The controls a keyboard reaches, in the page's order: what is drawn and
# enabled, one radio button a group (the checked one).
TABBABLE_SCRIPT = """
const seen = new Set();
return [...document.querySelectorAll('a[href], button, input, select, textarea, summary, [tabindex]')]
  .filter((e) => e.checkVisibility({visibilityProperty: true}) && !e.disabled && e.tabIndex >= 0)
  .filter((e) => {
    if (e.type !== 'radio') return true;
    if (seen.has(e.name)) return false;
    const checked = document.querySelector('input[name=' + e.name + ']:checked');
    if (checked && checked !== e) return false;
    seen.add(e.name);
    return true;
  });
"""

# Each text the status line (the one live region) takes, as it takes it.
ANNOUNCEMENT_SCRIPT = """
window.announced = [];
const status = document.getElementById('status');
new MutationObserver(() => window.announced.push(status.textContent))
  .observe(status, {childList: true, characterData: true, subtree: true});
"""

LONG_HEADING = ("Hillcrest Middle School \u2014 Algebra I, Period 3, Ms. Ram\u00edrez\u2019s class \u2014 "
                "https://hillcrest.example.org/classes/algebra-one/period-three/worksheets-and-keys"
                "-for-the-autumn-term")[:200]


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(AXE):
            raise AssertionError("axe-core is missing: run scripts/install-deps.sh test "
                                 "(npm ci in tests/node)")
        with open(AXE, encoding="utf-8") as f:
            cls.axe_source = f.read()
        cls.server = Server("--quiet", site=b"HCMS0417Hillcrest Middle School\r\n")
        cls.downloads_folder = os.path.join(cls.server.folder.name, "downloads")
        os.mkdir(cls.downloads_folder)
        cls.driver = start_chromium(cls.downloads_folder)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.set_window_size(1200, 900)
        self.load()

    def load(self, query=""):
        self.driver.get(self.server.url + query)
        self.wait(lambda: self.status().startswith(("Sheet # ", "Not made")))

    def wait(self, condition, timeout=15):
        # A condition read while the page replaces the nodes it reads (the
        # preview remade) is read again.
        return WebDriverWait(self.driver, timeout, poll_frequency=0.05,
                             ignored_exceptions=[StaleElementReferenceException]).until(
                                 lambda d: condition())

    def status(self):
        return self.driver.find_element(By.ID, "status").text

    def set_field(self, field, value):
        element = self.driver.find_element(By.ID, field)
        element.clear()
        element.send_keys(str(value))

    def viewport(self, width, height):
        """A viewport of `width` × `height` CSS pixels: 320 × 256 is a
        1280 × 1024 screen at 400 % zoom."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1280 / width, "mobile": False})
        self.wait(lambda: self.driver.execute_script(
            "return document.documentElement.clientWidth") <= width)

    def ax_node(self, selector):
        """The accessibility tree's node of the element `selector` finds."""
        document = self.driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})
        node = self.driver.execute_cdp_cmd("DOM.querySelector", {
            "nodeId": document["root"]["nodeId"], "selector": selector})["nodeId"]
        nodes = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "nodeId": node, "fetchRelatives": False})["nodes"]
        found = nodes[0]
        found["props"] = {p["name"]: p["value"].get("value") for p in found.get("properties", [])}
        return found

    def check_axe(self, state, covered=False):
        """No WCAG 2.1 A or AA violation; and nothing left for a person to
        judge but the contrast of a formula's tokens (a minus sign, a digit:
        axe does not read MathML's tokens as text; page_test measures the
        formulas' contrast) and, when a menu is open (`covered`), of the
        text it covers."""
        if not self.driver.execute_script("return typeof axe !== 'undefined'"):
            self.driver.execute_script(self.axe_source)
        results = self.driver.execute_async_script(AXE_SCRIPT, WCAG_21_AA)
        self.assertNotIn("error", results)
        self.assertEqual(results["violations"], [], "%s:\n%s" % (
            state, json.dumps(results["violations"], indent=1, ensure_ascii=False)))
        for rule, nodes in results["incomplete"]:
            for target, message, in_formula in nodes:
                judged = in_formula or covered and "overlapped" in message
                self.assertTrue(rule == "color-contrast" and judged,
                                "%s: %s %s: %s" % (state, rule, target, message))

    def check_fits(self, state):
        overflow, out = self.driver.execute_script(BOUNDS_SCRIPT)
        self.assertLessEqual(overflow, 0, state)
        self.assertEqual(out, [], state)

    def check_kinds(self, first, last):
        """The kinds from `first` to `last` (places in the catalogue), each
        in its turn."""
        catalog = self.driver.execute_script(
            "return JSON.parse(document.getElementById('kind-catalog').textContent)")
        kind = Select(self.driver.find_element(By.ID, "kind"))
        self.assertGreater(len(catalog[first:last]), 0)
        for entry in catalog[first:last]:
            with self.subTest(kind=entry["name"]):
                kind.select_by_value(entry["name"])
                self.wait(lambda: self.driver.find_element(By.ID, "sheet-title").text
                          .startswith(entry["words"]) and self.status().startswith("Sheet # "))
                self.check_axe(entry["name"])

    # WCAG 2.1 AA in each state of the page, in groups that ctest runs side
    # by side.
    # one browser: axe_kinds
    def test_the_first_six_kinds_meet_wcag_21_aa(self):
        self.check_kinds(0, 6)

    # one browser: axe_more_kinds
    def test_the_other_kinds_meet_wcag_21_aa(self):
        self.check_kinds(6, None)

    # one browser: axe_more_kinds
    def test_the_typeset_look_with_steps_and_versions_meets_wcag_21_aa(self):
        self.load("?kind=quadratic&roots=complex&level=2&count=12&look=typeset&steps=on"
                  "&versions=3&key=apart&paper=a4")
        self.assertIn("(versions", self.driver.find_element(By.ID, "sheet-number").text)
        self.check_axe("typeset, steps, versions")

    # one browser: axe_states
    def test_refusals_meet_wcag_21_aa(self):
        self.set_field("count", 7)
        self.wait(lambda: self.status().startswith("Not made"))
        self.check_axe("a refused count")
        self.load("?kind=quadratic&roots=whole&level=1&count=100&distinct=on&sheet=329")
        self.assertTrue(self.status().startswith("Not made: Every problem of a sheet differs"))
        self.check_axe("a refused check box")

    def check_states(self, states, menu=True):
        """Each (name, width, height, query): the page fits and meets WCAG
        2.1 AA, with the menu of the other files closed and (`menu`) open."""
        for state, width, height, query in states:
            with self.subTest(state=state):
                self.viewport(width, height)
                self.load(query)
                if "heading" in query:
                    self.assertEqual(self.driver.find_element(By.ID, "sheet-heading").text,
                                     LONG_HEADING)
                self.check_fits(state)
                self.check_axe(state)
                if not menu:
                    continue
                # The menu of the other files opens inside the page.
                self.driver.find_element(By.CSS_SELECTOR, "#more-files summary").click()
                self.wait(lambda: self.driver.find_element(
                    By.CSS_SELECTOR, "button[data-file=json]").is_displayed())
                self.check_fits(state + ", menu open")
                self.check_axe(state + ", menu open", covered=True)

    # one browser: axe_narrow
    def test_a_narrow_or_zoomed_page_fits_and_meets_wcag_21_aa(self):
        self.check_states([("320 px wide", 320, 800, ""), ("400 % zoom", 320, 256, "")])

    # one browser: axe_formulas
    def test_formulas_wider_than_a_narrow_page_scroll_in_their_line(self):
        self.check_states([
            ("systems of three at 320 px", 320, 800, "?kind=systems3&roots=fractional&level=3"),
            ("products at 320 px", 320, 800, "?kind=product&roots=fractional&level=5"),
            ("inequalities at 320 px", 320, 800,
             "?kind=inequality&roots=fractional&level=5&sheet=7")], menu=False)
        # Each answer of a sheet of inequalities joined by "or" is wider than
        # the page; each formula that scrolls is a stop of the keyboard's.
        scrolling = self.driver.find_elements(By.CSS_SELECTOR, ".formula.scrolls")
        self.assertTrue(scrolling)
        for formula in scrolling:
            self.assertEqual(formula.get_attribute("tabindex"), "0")

    # one browser: axe_states
    def test_a_long_heading_fits_and_meets_wcag_21_aa(self):
        self.check_states([
            ("a long heading at 320 px", 320, 800, "?heading=" + LONG_HEADING),
            ("a long heading at 1200 px", 1200, 900, "?heading=" + LONG_HEADING)])

    # one browser: keyboard
    def test_the_keyboard_follows_the_page_and_its_focus_is_always_seen(self):
        for width, height in [(1200, 900), (390, 844), (320, 256)]:
            with self.subTest(width=width, height=height):
                self.viewport(width, height)
                self.load()
                self.driver.execute_script(FOCUS_SCRIPT)
                tabbable = self.driver.execute_script(TABBABLE_SCRIPT)
                keys = ActionChains(self.driver)
                for _ in tabbable:
                    keys.send_keys(Keys.TAB)
                keys.perform()
                path = self.driver.execute_script("return window.focusPath")
                # Every control once, in the page's own order: nothing is
                # skipped, hidden or reordered.
                self.assertEqual([step["element"] for step in path], tabbable,
                                 [step["name"] for step in path])
                names = [step["name"] for step in path]
                for name in ["sheet_pdf", "print", "kind", "count", "sheet", "new-sheet", "paper"]:
                    self.assertIn(name, names)
                # Where the page is read from: each control under the one
                # before, or to its right (the next in a row, or the next
                # column).
                for before, after in zip(path, path[1:]):
                    self.assertTrue(after["top"] >= before["bottom"] - 2 or
                                    after["left"] >= before["right"] - 2,
                                    "%s then %s" % (before["name"], after["name"]))
                # A focus ring of at least 2 px at 3:1 against what is
                # behind it.
                for step in path:
                    self.assertNotEqual(step["outline"], "none", step["name"])
                    self.assertGreaterEqual(step["width"], 2, step["name"])
                    self.assertGreaterEqual(step["contrast"], 3, "%s: %.2f" % (step["name"], step["contrast"]))
                # Each control has its name in the accessibility tree.
                for step in path:
                    node = self.ax_node("#" + step["element"].get_attribute("id")) \
                        if step["element"].get_attribute("id") else None
                    if node:
                        self.assertTrue(node["name"]["value"].strip(), step["name"])

    # one browser: keyboard
    def test_the_menu_of_files_works_by_keyboard(self):
        summary = self.driver.find_element(By.CSS_SELECTOR, "#more-files summary")
        summary.send_keys(Keys.ENTER)
        self.wait(lambda: self.driver.find_element(By.ID, "more-files").get_attribute("open"))
        self.assertEqual(self.ax_node("#more-files summary")["props"].get("expanded"), True)
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("data-file"), "key_pdf")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.wait(lambda: not self.driver.find_element(By.ID, "more-files").get_attribute("open"))
        self.assertEqual(self.driver.switch_to.active_element, summary)

    # one browser: announcements
    def test_the_preview_and_the_refusals_are_announced_once_and_tied_to_their_field(self):
        self.driver.execute_script(ANNOUNCEMENT_SCRIPT)
        status = self.ax_node("#status")
        self.assertEqual(status["role"]["value"], "status")
        self.assertEqual(status["props"].get("live"), "polite")
        self.assertEqual(status["props"].get("atomic"), True)
        # The one live region of the page: nothing is said twice.
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        roots = [n for n in tree if any(p["name"] == "live" for p in n.get("properties", []))]
        self.assertEqual(len(roots), 1, roots)

        # A new preview says its sheet number and count.
        self.set_field("count", 8)
        self.wait(lambda: self.driver.execute_script("return window.announced").count(self.status()) == 1
                  and self.status().endswith(": 8 problems"))
        self.assertRegex(self.status(), r"^Sheet # \d+: 8 problems$")
        # The heading leaves the sheet as it is: nothing new to say.
        said = len(self.driver.execute_script("return window.announced"))
        self.set_field("heading", "Room 14")
        self.wait(lambda: self.driver.find_element(By.ID, "sheet-heading").text == "Room 14")
        self.assertEqual(len(self.driver.execute_script("return window.announced")), said)

        # A refusal: said once, in words, and tied to its field.
        self.set_field("count", 7)
        words = "Number of problems: an even number from 2 to 100"
        self.wait(lambda: self.status() == "Not made: " + words)
        count = self.ax_node("#count")
        self.assertEqual(count["props"].get("invalid"), "true")
        self.assertEqual(count["description"]["value"], words)
        # A check box refused.
        self.load("?kind=quadratic&roots=whole&level=1&count=100&distinct=on&sheet=329")
        distinct = self.ax_node("#distinct")
        self.assertEqual(distinct["props"].get("invalid"), "true")
        self.assertTrue(distinct["description"]["value"].startswith(
            "Every problem of a sheet differs: this sheet has too few"), distinct["description"])
        Select(self.driver.find_element(By.ID, "level")).select_by_value("3")
        self.wait(lambda: self.status().startswith("Sheet # "))
        self.assertEqual(self.ax_node("#distinct")["props"].get("invalid"), "false")

    # one browser: announcements
    def test_every_formula_speaks_and_the_page_has_its_language(self):
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")
        for query in ["?kind=quadratic&roots=complex&level=2&count=6&sheet=17",
                      "?kind=systems&roots=fractional&level=1&count=6&sheet=17"]:
            with self.subTest(query=query):
                self.load(query)
                sheet = json.loads(self.driver.execute_script(
                    "return fetch('/api/sheet" + query + "').then((r) => r.text())"))
                spoken = [p["spoken"] for p in sheet["problems"]] + \
                    [p["answer"]["spoken"] for p in sheet["problems"]]
                # The spoken form, not the plain text: "x squared plus …".
                for words in spoken:
                    self.assertRegex(words, r"\b(equals|and)\b")
                maths = self.driver.find_elements(By.CSS_SELECTOR, "#problems math, #answers math")
                self.assertEqual([m.get_attribute("alttext") for m in maths], spoken)
                tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                names = [n["name"]["value"] for n in tree
                         if n.get("role", {}).get("value") == "MathMLMath"]
                self.assertEqual(names, spoken)


if __name__ == "__main__":
    unittest.main(verbosity=2)
