#!/usr/bin/env python3
"""Reads Vordane's exported files back and proves every answer in them.

An independent checker: it knows only what the files say. Each equation is
read from its exported text (plain Unicode, or LaTeX), each answer from its
exported values, and the answer is proved to solve the equation in exact
rational arithmetic (Gaussian rationals for complex roots). The quiz forms'
numbers are checked against the tolerance rule: whole numbers exactly,
fractions within 0.0005 (the value written to six places), decimals within
half a unit of their last shown place.

  prove_exports.py csv FILE.csv
  prove_exports.py json FILE.json
  prove_exports.py gift PARSED.json      (gift-pegjs's questions as JSON)
  prove_exports.py xml FILE.xml          (Moodle XML)
  prove_exports.py qti FOLDER            (an unpacked QTI package)
  prove_exports.py pdf PAGES.txt FILE.json  (the PDF's problems, as pdftotext
                                          gives them, against the export's)
  prove_exports.py each JOBS             (many of the above, one a line of
                                          JOBS, their words apart by tabs)

Before any of them, --catalog FILE.mo names the compiled catalogue of the
language the files are written in (English without it), and --decimal-mark
point|comma the mark their numbers were asked for in place of the
language's: the checker's own English patterns are translated through the
catalogue (with Python's gettext), and numbers are read in the language's
marks.

Prints one summary line; exits 1 with the faults when anything fails. With
each, the checks run in parallel (forked workers, Python started once; the
checks of one folder's files in one worker), and each check's own status and
summary come out in the order of JOBS, each after a line "@@ INDEX STATUS
BYTES"; the status is then 0 when every check passed.
"""

import contextlib
import csv
import functools
import gc
import gettext
import html
import io
import json
import math
import multiprocessing
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from fractions import Fraction

MINUS = "\u2212"
faults = []

# A number's text as a Fraction. The same few thousand numbers come back
# in every file, and Fraction's own reading of text is slow; Fractions are
# immutable, so one may be shared.
fraction_of = functools.lru_cache(maxsize=None)(Fraction)
ZERO, ONE = Fraction(0), Fraction(1)


def fault(where, what):
    faults.append(f"{where}: {what}")


class Words:
    """The language the files are written in: English, or the translations
    of a compiled catalogue, and how its numbers are written."""

    def __init__(self, catalog=None, mark=None):
        self.source, self.mark = catalog, mark
        if catalog:
            with open(catalog, "rb") as file:
                self.catalog = gettext.GNUTranslations(file)
        else:
            self.catalog = gettext.NullTranslations()
        self.decimal = {"point": ".", "comma": ","}.get(mark) or self.text(".", "decimal mark")
        group = self.text("none", "digit group separator")
        self.group = "" if group == "none" else group
        if self.group == self.decimal:
            self.group = "\u202f"
        which = "comma" if self.decimal == "," else "point"
        self.list = self.text("; " if which == "comma" else ", ",
                              f"list separator with a decimal {which}")
        self.either = " " + self.text("or", "between alternatives") + " "

    def text(self, msgid, context=None):
        if context:
            return self.catalog.pgettext(context, msgid)
        return self.catalog.gettext(msgid)

    def plain(self, text):
        """Text with its numbers written as Python reads them: no digit
        groups, a decimal point."""
        if self.group:
            text = text.replace(self.group, "")
        return text.replace(self.decimal, ".") if self.decimal != "." else text

    def pattern(self, msgid, context=None, number=r"(\d+)"):
        """A translated message as a regular expression, each %d or %s a
        group: numbers for %d, anything for %s."""
        parts = re.split(r"(%(?:\d+\$)?[sd])", self.text(msgid, context))
        return "".join(number if p.endswith("d") and p.startswith("%") else
                       "(.*?)" if p.endswith("s") and p.startswith("%") else re.escape(p)
                       for p in parts)


WORDS = Words()


# ---- Reading equations ------------------------------------------------------

TERM = re.compile(r"([+-]?)(\d+(?:\.\d+)?(?:/\d+)?)?([xy])?(\u00b2)?")


@functools.lru_cache(maxsize=None)
def parse_side(text):
    """A side such as "3x² − 5x + 2" as {(variable, power): coefficient}.
    Each text is read once; the dictionary returned is shared, not to be
    changed."""
    compact = text.replace(MINUS, "-").replace(" ", "")
    if not compact:
        raise ValueError("an empty side")
    terms = {}
    position = 0
    while position < len(compact):
        match = TERM.match(compact, position)
        if not match or match.end() == position or not (match.group(2) or match.group(3)):
            raise ValueError(f"unreadable term at {compact[position:]!r}")
        if position > 0 and not match.group(1):
            raise ValueError(f"a term without its sign at {compact[position:]!r}")
        sign, digits, variable, square = match.groups()
        if digits is not None and variable and fraction_of(digits) == 1:
            raise ValueError("a coefficient of 1 written out")
        coefficient = fraction_of(digits) if digits else ONE
        if sign == "-":
            coefficient = -coefficient
        key = (variable, 2 if square else (1 if variable else 0))
        if key in terms:
            raise ValueError(f"{key} written twice")
        terms[key] = coefficient
        position = match.end()
    return terms


class Equation:
    """An equation left − right = 0 as its terms, {(variable, power):
    coefficient} (Fractions, none zero), which equations are compared by;
    and as `whole`, the same with every coefficient times the least common
    multiple of their denominators, which the proofs compute with in plain
    integers: a positive factor changes neither an equation's solutions nor
    which of its coefficients are zero. Shared by every reader of its text,
    not to be changed."""

    __slots__ = ("terms", "whole")

    def __init__(self, terms):
        self.terms = terms
        multiple = math.lcm(*(value.denominator for value in terms.values()))
        self.whole = {key: value.numerator * (multiple // value.denominator)
                      for key, value in terms.items()}

    def __eq__(self, other):
        return isinstance(other, Equation) and self.terms == other.terms

    __hash__ = None

    def __repr__(self):
        return repr(self.terms)


@functools.lru_cache(maxsize=None)
def parse_equation(text):
    """An equation's text as an Equation. The same texts come back in every
    form of a sheet (and in several places of one form), so each is read
    once; an unreadable one raises ValueError each time."""
    sides = text.split("=")
    if len(sides) != 2:
        raise ValueError(f"not one equation: {text!r}")
    left, right = parse_side(sides[0].strip()), parse_side(sides[1].strip())
    difference = dict(left)
    for key, value in right.items():
        difference[key] = difference.get(key, ZERO) - value
    return Equation({key: value for key, value in difference.items() if value != 0})


@functools.lru_cache(maxsize=None)
def latex_to_plain(latex):
    """The LaTeX the exports write, as plain text (numbers with a decimal
    point and no digit groups)."""
    text = latex.replace("\\begin{cases}", "").replace("\\end{cases}", "")
    text = text.replace("{,}", ".").replace("\\,", "")
    text = re.sub(r"\\frac\{(\d+)\}\{(\d+)\}", r"\1/\2", text)
    text = text.replace("^{2}", "\u00b2").replace("-", MINUS)
    if re.search(r"[\\{}^]", text.replace("\\\\", ";")):
        raise ValueError(f"LaTeX the checker does not read: {latex!r}")
    return "; ".join(part.strip() for part in text.split("\\\\"))


def parse_problem(text):
    return [parse_equation(part) for part in text.split(";")]


def parse_written_problem(text):
    """A problem's text as the language writes it."""
    return parse_problem(WORDS.plain(text))


def solves(equation, x, y=ZERO):
    """Whether x (and y), Fractions, make the equation's left side zero.
    Exact, in integers: the sum of its terms over the common denominator
    (x's denominator squared times y's squared; no power is above 2)."""
    xn, xd, yn, yd = x.numerator, x.denominator, y.numerator, y.denominator
    xd2, yd2 = xd * xd, yd * yd
    total = 0
    for (variable, power), coefficient in equation.whole.items():
        if variable == "x":
            total += coefficient * xn**power * xd ** (2 - power) * yd2
        elif variable == "y":
            total += coefficient * yn**power * yd ** (2 - power) * xd2
        else:
            total += coefficient * xd2 * yd2
    return total == 0


# ---- Proofs -----------------------------------------------------------------

def prove(where, kind, equations, form, values):
    """Proves that `values` (Fractions) answer the problem. The equations'
    whole coefficients are used: a positive factor changes no determinant's,
    discriminant's or value's being zero, nor a solution."""
    expected_forms = {"linear": ("root",), "quadratic": ("two_roots", "complex_roots"),
                      "systems": ("pair",)}
    if kind and form not in expected_forms.get(kind, ()):
        fault(where, f"a {form} answer for a {kind} problem")
    if form == "pair":
        if len(equations) != 2 or len(values) != 2:
            return fault(where, "a system needs two equations and a pair")
        x, y = values
        first, second = equations[0].whole, equations[1].whole
        determinant = (first.get(("x", 1), 0) * second.get(("y", 1), 0) -
                       first.get(("y", 1), 0) * second.get(("x", 1), 0))
        if determinant == 0:
            fault(where, "the system has no single solution")
        for equation in equations:
            if not solves(equation, x, y):
                fault(where, f"x = {x}, y = {y} does not solve {equation}")
        return
    if len(equations) != 1:
        return fault(where, "one equation expected")
    equation = equations[0]
    if any(variable == "y" for variable, _ in equation.whole):
        return fault(where, "y in an equation of x")
    a = equation.whole.get(("x", 2), 0)
    b = equation.whole.get(("x", 1), 0)
    c = equation.whole.get((None, 0), 0)
    if form == "root":
        if a != 0 or b == 0 or len(values) != 1:
            return fault(where, "not a linear equation with one root")
        if not solves(equation, values[0]):
            fault(where, f"x = {values[0]} does not solve it")
    elif form == "two_roots":
        if a == 0 or len(values) != 2:
            return fault(where, "not a quadratic with two roots")
        for root in values:
            if not solves(equation, root):
                fault(where, f"x = {root} does not solve it")
        if values[0] == values[1] and b * b - 4 * a * c != 0:
            fault(where, "a double root of an equation with two roots")
    elif form == "complex_roots":
        if a == 0 or len(values) != 2:
            return fault(where, "not a quadratic with complex roots")
        re_part, im_part = values
        if im_part <= 0:
            fault(where, "the imaginary part is not positive")
        # a(re + im·i)² + b(re + im·i) + c, its real and imaginary parts,
        # with re = p/q and im = r/s: the real part times q²s², the
        # imaginary part times qs.
        p, q, r, s = re_part.numerator, re_part.denominator, im_part.numerator, im_part.denominator
        real = a * (p * p * s * s - r * r * q * q) + b * p * q * s * s + c * q * q * s * s
        imaginary = 2 * a * p * r + b * r * q
        if real != 0 or imaginary != 0:
            fault(where, f"x = {re_part} ± {im_part}i does not solve it")
    else:
        fault(where, f"an unknown answer form {form!r}")


@functools.lru_cache(maxsize=None)
def exact(text):
    """A number's text (− or - for minus, in the language's marks) as a
    Fraction, shared."""
    return Fraction(WORDS.plain(text).replace(MINUS, "-"))


def decimal_places(text):
    digits = WORDS.plain(text).replace(MINUS, "").replace("-", "")
    return len(digits.split(".")[1]) if "." in digits else None


def rounded(value, places):
    """value rounded half away from zero to `places` places."""
    scale = 10**places
    whole, rest = divmod(abs(value.numerator) * scale, value.denominator)
    if 2 * rest >= value.denominator:
        whole += 1
    return Fraction(whole if value.numerator >= 0 else -whole, scale)


def within(answer, value, tolerance):
    """|answer − value| ≤ tolerance, for Fractions, in integers."""
    an, ad, vn, vd = answer.numerator, answer.denominator, value.numerator, value.denominator
    return abs(an * vd - vn * ad) * tolerance.denominator <= tolerance.numerator * ad * vd


def check_shown(where, shown, value, places, approximate):
    """A value as the key shows it (plain text) against its exact value."""
    if places is None:
        if exact(shown) != value or decimal_places(shown) is not None:
            fault(where, f"{shown} shown for {value}")
        return
    if decimal_places(shown) != places:
        fault(where, f"{shown} does not have {places} places")
    if exact(shown) != rounded(value, places):
        fault(where, f"{shown} is not {value} rounded to {places} places")
    if approximate != (rounded(value, places) != value):
        fault(where, f"{shown} marked approximate={approximate}")


NUMBER = r"\u2212?[\d.,/\u202f]+?"
ANSWER_VALUE = rf"(?:=|\u2248) ({NUMBER})"


def read_plain_answer(text, form):
    """The shown values of a plain answer text, in order."""
    either, pair = re.escape(WORDS.either), re.escape(WORDS.list)
    patterns = {
        "root": rf"^x {ANSWER_VALUE}$",
        "two_roots": rf"^x {ANSWER_VALUE}{either}x {ANSWER_VALUE}$",
        "complex_roots": rf"^x = ({NUMBER}) \u00b1 ([\d.,/\u202f]*?)i$",
        "pair": rf"^x {ANSWER_VALUE}{pair}y {ANSWER_VALUE}$",
    }
    match = re.match(patterns.get(form, "$^"), text)
    if not match:
        return None
    return [group if group else "1" for group in match.groups()]


# ---- The data forms -----------------------------------------------------------

CSV_HEADER = ["sheet", "problem", "kind", "root_type", "level", "places", "equation", "answer",
              "answer_form", "exact_1", "exact_2"]


def check_csv(path):
    with open(path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file, strict=True))
    if not rows or rows[0] != CSV_HEADER:
        return fault(path, f"header {rows[:1]}")
    proved = 0
    for row in rows[1:]:
        if len(row) != len(CSV_HEADER):
            fault(path, f"a row of {len(row)} fields")
            continue
        fields = dict(zip(CSV_HEADER, row))
        where = f"{path}: sheet {fields['sheet']} problem {fields['problem']}"
        try:
            equations = parse_written_problem(fields["equation"])
            values = [exact(v) for v in (fields["exact_1"], fields["exact_2"]) if v]
        except ValueError as error:
            fault(where, str(error))
            continue
        prove(where, fields["kind"], equations, fields["answer_form"], values)
        shown = read_plain_answer(fields["answer"], fields["answer_form"])
        if shown is None or len(shown) != len(values):
            fault(where, f"answer text {fields['answer']!r}")
        else:
            places = int(fields["places"]) if fields["root_type"] == "decimal" else None
            if fields["kind"] == "linear" and fields["root_type"] == "decimal":
                places = 4
            for text, value in zip(shown, values):
                approximate = places is not None and rounded(value, places) != value
                check_shown(where, text, value, places, approximate)
        proved += 1
    return proved


def check_json(path):
    with open(path, encoding="utf-8") as file:
        document = json.load(file)
    if document.get("format") != "vordane-sheets" or document.get("version") != 1:
        return fault(path, "not vordane-sheets version 1")
    proved = 0
    for sheet in document["sheets"]:
        if len(sheet["problems"]) != sheet["count"]:
            fault(path, f"sheet {sheet['sheet_number']}: {len(sheet['problems'])} problems")
        for problem in sheet["problems"]:
            where = f"{path}: sheet {sheet['sheet_number']} problem {problem['number']}"
            answer = problem["answer"]
            try:
                equations = [parse_equation(WORDS.plain(e["text"])) for e in problem["equations"]]
                from_latex = [parse_equation(latex_to_plain(e["latex"]))
                              for e in problem["equations"]]
                whole = parse_problem(latex_to_plain(problem["latex"]))
                if from_latex != equations or whole != equations:
                    fault(where, "the LaTeX says another equation than the text")
                if parse_written_problem(problem["text"]) != equations:
                    fault(where, "the problem's text says another equation")
                for markup in [e["mathml"] for e in problem["equations"]] + [answer["mathml"]]:
                    root = ElementTree.fromstring(markup)
                    if root.tag != "{http://www.w3.org/1998/Math/MathML}math":
                        fault(where, "MathML without its math element")
                values = [Fraction(v["numerator"], v["denominator"]) for v in answer["values"]]
                if [exact(v["exact"]) for v in answer["values"]] != values:
                    fault(where, "exact and numerator/denominator differ")
            except (ValueError, ElementTree.ParseError, KeyError) as error:
                fault(where, str(error))
                continue
            prove(where, sheet["kind"], equations, answer["form"], values)
            for v, value in zip(answer["values"], values):
                check_shown(where, v["shown"], value, v["places"], v["approximate"])
            if read_plain_answer(answer["text"], answer["form"]) != [
                    v["shown"] for v in answer["values"]]:
                fault(where, f"answer text {answer['text']!r} is not its values")
            proved += 1
    return proved


# ---- The quiz forms -------------------------------------------------------------

# The prompts of the blanks, in English.
PROMPTS = {
    "x = ?": "x",
    "y = ?": "y",
    "x = ? (the smaller root)": "smaller",
    "x = ? (the larger root)": "larger",
    "x = ? (the double root)": "double",
    "x = a \u00b1 bi: the real part a = ?": "real",
    "x = a \u00b1 bi: the imaginary part b = ? (b > 0)": "imaginary",
}
FORMS = {("x",): "root", ("smaller", "larger"): "two_roots", ("double",): "two_roots",
         ("real", "imaginary"): "complex_roots", ("x", "y"): "pair"}


def role_of(prompt):
    """The role of a blank by its prompt (HTML) in the files' language."""
    roles = {WORDS.text(english): role for english, role in PROMPTS.items()}
    return roles.get(html.unescape(prompt))


def feedback_pattern():
    exactly = WORDS.pattern("(exactly %s)")
    return re.compile(rf"^[xyab] (=|\u2248) ({NUMBER})(?: {exactly})?$")


@functools.lru_cache(maxsize=None)
def half_unit(places):
    """Half a unit of the last of `places` decimal places."""
    return Fraction(5, 10 ** (places + 1))


FRACTION_TOLERANCE = Fraction(5, 10000)  # a fraction's answer is written to six places
SIX_PLACES = Fraction(5, 10**7)


def check_blank(where, answer, tolerance, feedback):
    """The exact value behind one quiz blank, its number and tolerance
    (Fractions) checked."""
    match = feedback_pattern().match(feedback)
    if not match:
        fault(where, f"feedback {feedback!r}")
        return None
    relation, shown, exactly = match.groups()
    value = exact(exactly) if exactly else exact(shown)
    if (relation == "\u2248") != (exactly is not None):
        fault(where, f"feedback {feedback!r} mixes = and ≈")
    places = decimal_places(shown)
    if places is not None:
        if tolerance != half_unit(places) or answer != exact(shown):
            fault(where, f"decimal {shown} answered {answer} within {tolerance}")
        if rounded(value, places) != exact(shown):
            fault(where, f"{shown} is not {value} rounded")
    elif value.denominator == 1:
        if tolerance != 0 or answer != value:
            fault(where, f"whole {value} answered {answer} within {tolerance}")
    else:
        if tolerance != FRACTION_TOLERANCE or not within(answer, value, SIX_PLACES):
            fault(where, f"fraction {value} answered {answer} within {tolerance}")
    if not within(answer, value, tolerance):
        fault(where, f"the exact value {value} is not accepted")
    return value


def prove_quiz(where, latex, blanks):
    """Proves the blanks of one problem: [(role, value)] against its LaTeX."""
    try:
        equations = parse_problem(latex_to_plain(html.unescape(latex)))
    except ValueError as error:
        return fault(where, str(error))
    roles = tuple(role for role, _ in blanks)
    values = [value for _, value in blanks]
    form = FORMS.get(roles)
    if form is None or None in values:
        return fault(where, f"blanks {roles}")
    if roles == ("double",):
        values = values * 2
    if roles == ("smaller", "larger") and not values[0] < values[1]:
        fault(where, "the smaller root is not smaller")
    prove(where, None, equations, form, values)


def stem_pattern():
    """A question's text: its problem's number, the sheet's directions, the
    problem's LaTeX and the blank's prompt."""
    number = WORDS.pattern("Problem %d.")
    return re.compile(rf"^<p>{number} ([^<]*)</p><p>\\\( (.*) \\\)</p><p>(.*)</p>")


def title_pattern():
    """A question's title: its sheet's number, its problem's and its blank."""
    return re.compile("^" + WORDS.pattern("Sheet %d") + r" \u00b7 (\d+)([ab]?)$")


def stem_parts(text):
    """(problem number, LaTeX, prompt) of a question's text, or None."""
    match = stem_pattern().match(text)
    return (match.group(1), match.group(3), match.group(4)) if match else None


def check_gift(path):
    with open(path, encoding="utf-8") as file:
        questions = json.load(file)
    problems = {}
    headings = []
    for question in questions:
        if question["type"] in ("Category", "Description"):
            if question["type"] == "Description":
                headings.append(question["stem"]["text"])
            continue
        where = f"{path}: {question.get('title')}"
        title = title_pattern().match(question.get("title") or "")
        stem = stem_parts(question["stem"]["text"])
        if question["type"] != "Numerical" or not title or not stem:
            fault(where, f"a {question['type']} question {question['stem']['text']!r}")
            continue
        if title.group(2) != stem[0]:
            fault(where, "title and text number different problems")
        choices = question["choices"]
        if len(choices) != 1 or not choices[0]["isCorrect"] or choices[0]["text"]["type"] != "range":
            fault(where, "not one correct number with a tolerance")
            continue
        number = choices[0]["text"]
        feedback = choices[0]["feedback"]["text"] if choices[0]["feedback"] else ""
        value = check_blank(where, fraction_of(repr(number["number"])),
                            fraction_of(repr(number["range"])), feedback)
        key = (title.group(1), title.group(2))
        latex, blanks = problems.setdefault(key, (stem[1], []))
        if latex != stem[1]:
            fault(where, "the blanks of one problem show different equations")
        blanks.append((role_of(stem[2]), value))
    for (sheet, number), (latex, blanks) in problems.items():
        prove_quiz(f"{path}: sheet {sheet} problem {number}", latex, blanks)
    print("headings: " + json.dumps(headings, ensure_ascii=False))
    return len(problems)


CLOZE = re.compile(r"<p>([^<]*) \{1:NUMERICAL:=([-\d.]+):([\d.]+)#((?:\\.|[^\\}])*)\}</p>")


def unescape_cloze(text):
    return re.sub(r"\\(.)", r"\1", text).replace("&gt;", ">").replace("&lt;", "<")


def check_moodle_xml(path):
    root = ElementTree.parse(path).getroot()
    proved = 0
    for question in root.findall("question"):
        if question.get("type") == "category":
            continue
        name = question.findtext("name/text")
        where = f"{path}: {name}"
        markup = question.findtext("questiontext/text") or ""
        number = WORDS.pattern("Problem %d.")
        match = re.match(rf"^<p>{number} ([^<]*)</p><p>\\\( (.*?) \\\)</p>", markup)
        if question.get("type") != "cloze" or not match or not title_pattern().match(name or ""):
            fault(where, "not a Cloze question of a problem")
            continue
        blanks = []
        for prompt, answer, tolerance, feedback in CLOZE.findall(markup[match.end():]):
            value = check_blank(where, fraction_of(answer), fraction_of(tolerance),
                                unescape_cloze(feedback))
            blanks.append((role_of(prompt), value))
        prove_quiz(where, match.group(3), blanks)
        proved += 1
    return proved


QTI = "{http://www.imsglobal.org/xsd/ims_qtiasiv1p2}"


def check_qti(folder):
    manifest = ElementTree.parse(os.path.join(folder, "imsmanifest.xml")).getroot()
    namespace = "{http://www.imsglobal.org/xsd/imscp_v1p1}"
    problems = {}
    for resource in manifest.iter(namespace + "resource"):
        href = resource.find(namespace + "file").get("href")
        assessment = ElementTree.parse(os.path.join(folder, href)).getroot()
        for item in assessment.iter(QTI + "item"):
            where = f"{href}: {item.get('title')}"
            title = title_pattern().match(item.get("title") or "")
            markup = item.find(f".//{QTI}presentation/{QTI}material/{QTI}mattext").text
            stem = stem_parts(markup or "")
            if not title or not stem:
                fault(where, "not an item of a problem")
                continue
            condition = item.find(f".//{QTI}respcondition/{QTI}conditionvar")
            equal = fraction_of(condition.find(f".//{QTI}varequal").text)
            low = fraction_of(condition.find(f".//{QTI}vargte").text)
            high = fraction_of(condition.find(f".//{QTI}varlte").text)
            feedback = item.find(f".//{QTI}itemfeedback//{QTI}mattext").text
            # The answer is the middle of the range, its tolerance half the
            # range's width: in integers over the denominators' product.
            ln, ld, hn, hd = low.numerator, low.denominator, high.numerator, high.denominator
            if equal.numerator * 2 * ld * hd != (ln * hd + hn * ld) * equal.denominator:
                fault(where, "the range is not around the answer")
            value = check_blank(where, equal, Fraction(hn * ld - ln * hd, 2 * ld * hd), feedback)
            key = (href, title.group(2))
            latex, blanks = problems.setdefault(key, (stem[1], []))
            blanks.append((role_of(stem[2]), value))
    for (href, number), (latex, blanks) in problems.items():
        prove_quiz(f"{href}: problem {number}", latex, blanks)
    return len(problems)


# ---- The PDF's problems ---------------------------------------------------------

def pdf_problems(text):
    """The problems on the worksheet pages of a PDF's text: {number: [equations]}."""
    problems = {}
    for page in text.split("\f"):
        if "ANSWER KEY" in page:
            break  # the key and its continued pages follow the worksheet
        last = {}
        for line in page.split("\n"):
            # The right column starts at its problem number, or near the
            # middle of a line that continues a system.
            second = re.search(r"\s(\d+)\.\s{2,}", line[20:])
            middle = 20 + second.start() + 1 if second else 40
            for column, half in enumerate((line[:middle], line[middle:])):
                numbered = re.match(r"^\s*(\d+)\.\s+(\S.*?)\s*$", half)
                if numbered and "x" in numbered.group(2):
                    last[column] = int(numbered.group(1))
                    problems[last[column]] = [numbered.group(2)]
                elif column in last and "x" in half and "=" in half:
                    problems[last[column]].append(half.strip())
                elif half.strip():
                    last.pop(column, None)
    return problems


def classic_form(equation):
    """An equation as the classic page prints it. A number too wide for its
    printed field is marked with % there, as BASIC's PRINT USING marks it."""
    text = re.sub(r"\s+", " ", equation.replace(MINUS, "-").replace("%", "")).strip()
    return re.sub(r"(?<![\d])\.(\d)", r"0.\1", text)


def check_pdf(pages_path, json_path):
    with open(pages_path, encoding="utf-8") as file:
        printed = pdf_problems(file.read())
    with open(json_path, encoding="utf-8") as file:
        sheets = json.load(file)["sheets"]
    if len(sheets) != 1:
        return fault(json_path, "one sheet expected")
    exported = {p["number"]: [classic_form(e["text"]) for e in p["equations"]]
                for p in sheets[0]["problems"]}
    printed = {number: [classic_form(e) for e in equations]
               for number, equations in printed.items()}
    if sorted(printed) != sorted(exported):
        fault(pages_path, f"problems {sorted(printed)} printed, {sorted(exported)} exported")
    # The same equations, term by term (the classic page writes decimal
    # constants with two places, the export with the sheet's places).
    for number in sorted(exported):
        try:
            same = ([parse_equation(e) for e in printed.get(number, [])] ==
                    [parse_equation(e) for e in exported[number]])
        except ValueError as error:
            fault(pages_path, f"problem {number}: {error}")
            continue
        if not same:
            fault(pages_path, f"problem {number}: printed {printed.get(number)}, "
                              f"exported {exported[number]}")
    return len(exported)


def check_one(arguments):
    """One check on its own: its status and what it prints."""
    faults.clear()
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        status = main(arguments)
    return status, printed.getvalue()


def check_group(group):
    """Several checks in one worker, each on its own: [(status, printed)]."""
    return [check_one(arguments) for arguments in group]


def check_each(jobs_path):
    with open(jobs_path, encoding="utf-8") as file:
        jobs = [line.rstrip("\n").split("\t") for line in file if line.strip()]
    if any(job[0] == "each" for job in jobs):
        raise ValueError("each inside each")
    # The jobs on one folder's files (one sheet's forms) go to one worker
    # together: they read the same equations and numbers, which that
    # worker's caches then read once.
    groups = {}
    for index, job in enumerate(jobs):
        groups.setdefault(os.path.dirname(os.path.normpath(job[-1])), []).append(index)
    groups = list(groups.values())
    workers = max(1, min(len(groups), len(os.sched_getaffinity(0))))
    failed = 0
    done = {}
    written = 0
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        results = pool.imap(check_group, [[jobs[index] for index in group] for group in groups])
        for group, statuses in zip(groups, results):
            done.update(zip(group, statuses))
            # Each job's record in the order of JOBS, as soon as the ones
            # before it are done.
            while written in done:
                status, text = done.pop(written)
                failed += status != 0
                data = text.encode("utf-8")
                sys.stdout.buffer.write(f"@@ {written} {status} {len(data)}\n".encode() + data)
                written += 1
    sys.stdout.flush()
    return 1 if failed else 0


def main(arguments):
    global WORDS
    catalog = mark = None
    while len(arguments) >= 2 and arguments[0] in ("--catalog", "--decimal-mark"):
        if arguments[0] == "--catalog":
            catalog = arguments[1]
        else:
            mark = arguments[1]
        arguments = arguments[2:]
    if (catalog, mark) != (WORDS.source, WORDS.mark):
        WORDS = Words(catalog, mark)
        exact.cache_clear()  # it reads numbers in the language's marks
    if len(arguments) == 2 and arguments[0] == "each":
        return check_each(arguments[1])
    checks = {"csv": check_csv, "json": check_json, "gift": check_gift,
              "xml": check_moodle_xml, "qti": check_qti, "pdf": check_pdf}
    if len(arguments) < 2 or arguments[0] not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        count = checks[arguments[0]](*arguments[1:])
    except (OSError, ValueError, KeyError, TypeError, ElementTree.ParseError) as error:
        fault(" ".join(arguments), f"{type(error).__name__}: {error}")
        count = 0
    for line in faults[:50]:
        print(line)
    if faults or not count:
        print(f"FAILED: {len(faults)} faults, {count or 0} problems")
        return 1
    print(f"proved {count} problems")
    return 0


if __name__ == "__main__":
    # What the checker keeps (parsed files, dictionaries, numbers) holds no
    # reference cycles, and the collector's passes over every element of a
    # large parsed file cost a good share of its time: it is left off.
    gc.disable()
    sys.exit(main(sys.argv[1:]))
