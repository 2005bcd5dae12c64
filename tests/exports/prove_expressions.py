#!/usr/bin/env python3
"""Reads the files Vordane writes for problems whose answers are
expressions (factoring, product, radical) and proves every answer in them.

An independent checker: it knows only what the files say and the
mathematics. Each problem and answer is read from the JSON's machine form
`ascii` and, again, from the typeset PDF's drawing (its glyphs, fraction
bars and root signs as `mutool trace` gives them); sympy (Debian's
python3-sympy) proves them:
  factoring  the answer's factors are those of the problem's unique
             factorisation over the integers (sympy's factor_list): every
             factor irreducible, their product the problem; "prime" only
             for a problem that is itself irreducible;
  product    the answer is the problem multiplied out, in standard form
             (terms c·x^k, powers descending, none of them 0);
  radical    the answer equals the problem (x, y positive), no root holds a
             square factor, no denominator a root, each fraction is in
             lowest terms and like radicals are combined.
When the JSON gives the worked steps, every step's expressions are proved
equal to the problem (and a pair of numbers to have the product ac and the
sum b). The quiz files' accepted answers (GIFT as gift-pegjs parsed it,
Moodle XML, the unpacked QTI package) must each read back as the answer
itself, factors in any order, and cover the documented ways of typing it;
a Moodle answer may hold no * that Moodle would read as "any text".

  prove_expressions.py FOLDER [FOLDER ...]
      each FOLDER holding sheets.json, sheets.gift.json, sheets.xml, qti/
      and sheet.trace (the typeset PDF of the first sheet, traced)

Prints one summary line per folder; exits 1 with the faults when anything
fails.
"""

import collections
import itertools
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from fractions import Fraction

import sympy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from key_items import key_items  # noqa: E402

faults = []
X, Y = sympy.symbols("x y", positive=True)
SUPERSCRIPTS = {c: str(i) for i, c in enumerate("\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079")}


def fault(where, what):
    faults.append(f"{where}: {what}")


# ---- Reading expressions as typed ------------------------------------------
#
# One reader for the machine form, the text read off the PDF and what a
# student types: numbers, x and y, + - * / ^ and superscript digits,
# parentheses, sqrt() and √, multiplication by juxtaposition. The tree is
# tuples: ("num", Fraction), ("var", name), ("add", [terms]), ("neg", e),
# ("mul", [factors]), ("div", a, b), ("pow", base, n), ("sqrt", e),
# ("words", text).

TOKEN = re.compile(r"\s*(?:(\d+)|(sqrt)|(prime)|([a-z])|([\u2070\u00b9\u00b2\u00b3\u2074-\u2079]+)|(.))")


def tokenize(text):
    tokens = []
    for m in TOKEN.finditer(text):
        number, sqrt, prime, letter, sup, other = m.groups()
        if number:
            tokens.append(("num", number))
        elif sqrt:
            tokens.append(("sqrt", sqrt))
        elif prime:
            tokens.append(("words", prime))
        elif letter:
            tokens.append(("var", letter))
        elif sup:
            tokens.append(("sup", "".join(SUPERSCRIPTS[c] for c in sup)))
        elif other and not other.isspace():
            tokens.append(("op", "\u221a" if other == "\u221a" else other))
    return tokens


class Reader:
    def __init__(self, text):
        self.tokens = tokenize(text)
        self.at = 0

    def peek(self):
        return self.tokens[self.at] if self.at < len(self.tokens) else (None, None)

    def take(self, value=None):
        token = self.peek()
        if value is not None and token[1] != value:
            raise ValueError(f"{value!r} expected at token {self.at}")
        self.at += 1
        return token

    def whole(self):
        if self.peek()[0] == "words":
            words = self.take()[1]
            if self.at != len(self.tokens):
                raise ValueError("text after the words")
            return ("words", words)
        tree = self.expression()
        if self.at != len(self.tokens):
            raise ValueError(f"unread text from token {self.at}")
        return tree

    def expression(self):
        terms = []
        negative = False
        if self.peek()[1] in ("-", "+"):
            negative = self.take()[1] == "-"
        while True:
            term = self.term()
            terms.append(("neg", term) if negative else term)
            if self.peek()[1] not in ("+", "-"):
                break
            negative = self.take()[1] == "-"
        return terms[0] if len(terms) == 1 else ("add", terms)

    def starts_factor(self):
        kind, value = self.peek()
        return kind in ("num", "var", "sqrt") or value in ("(", "\u221a")

    def term(self):
        tree = self.power()
        while True:
            kind, value = self.peek()
            if value == "*":
                self.take()
                tree = ("mul", [tree, self.power()])
            elif value == "/":
                self.take()
                tree = ("div", tree, self.power())
            elif self.starts_factor():
                tree = ("mul", [tree, self.power()])
            else:
                return tree

    def power(self):
        base = self.atom()
        kind, value = self.peek()
        if kind == "sup":
            self.take()
            return ("pow", base, int(value))
        if value == "^":
            self.take()
            if self.peek()[1] == "(":
                self.take("(")
                exponent = int(self.take()[1])
                self.take(")")
            else:
                exponent = int(self.take()[1])
            return ("pow", base, exponent)
        return base

    def atom(self):
        kind, value = self.take()
        if kind == "num":
            return ("num", Fraction(int(value)))
        if kind == "var":
            return ("var", value)
        if kind == "sqrt":
            self.take("(")
            inner = self.expression()
            self.take(")")
            return ("sqrt", inner)
        if value == "\u221a":
            return ("sqrt", self.atom())
        if value == "(":
            inner = self.expression()
            self.take(")")
            return inner
        if value == "-":
            return ("neg", self.power())
        raise ValueError(f"unexpected {value!r}")


def read(text):
    return Reader(text).whole()


def flat_factors(tree):
    if tree[0] == "mul":
        return [f for child in tree[1] for f in flat_factors(child)]
    return [tree]


def norm(tree):
    """The tree as a comparable value: products flattened with their factors
    in a fixed order, numbers folded, so the same expression written with
    its factors in another order or its parentheses otherwise reads alike."""
    kind = tree[0]
    if kind == "neg":
        inner = norm(tree[1])
        if inner[0] == "div":
            # −(a/b) is (−a)/b, as a fraction is drawn with its sign above.
            top = inner[1]
            return ("div", ("num", -top[1]) if top[0] == "num" else ("neg", top), inner[2])
        return ("num", -inner[1]) if inner[0] == "num" else ("neg", inner)
    if kind == "mul":
        factors = [norm(f) for f in flat_factors(tree)]
        return ("mul", tuple(sorted(factors, key=repr)))
    if kind == "add":
        return ("add", tuple(norm(t) for t in tree[1]))
    if kind == "div":
        a, b = norm(tree[1]), norm(tree[2])
        if a[0] == "num" and b[0] == "num":
            return ("num", a[1] / b[1])
        return ("div", a, b)
    if kind == "pow":
        return ("pow", norm(tree[1]), tree[2])
    if kind == "sqrt":
        return ("sqrt", norm(tree[1]))
    return tree


def to_sympy(tree):
    kind = tree[0]
    if kind == "num":
        return sympy.Rational(tree[1].numerator, tree[1].denominator)
    if kind == "var":
        return {"x": X, "y": Y}[tree[1]]
    if kind == "add":
        return sympy.Add(*[to_sympy(t) for t in tree[1]])
    if kind == "neg":
        return -to_sympy(tree[1])
    if kind == "mul":
        return sympy.Mul(*[to_sympy(f) for f in tree[1]])
    if kind == "div":
        return to_sympy(tree[1]) / to_sympy(tree[2])
    if kind == "pow":
        return to_sympy(tree[1]) ** tree[2]
    if kind == "sqrt":
        return sympy.sqrt(to_sympy(tree[1]))
    raise ValueError(f"no value for {kind}")


def equal(a, b):
    difference = sympy.expand(a - b)
    return difference == 0 or sympy.simplify(difference) == 0


# ---- The proofs --------------------------------------------------------------

def prove_factoring(where, problem, answer):
    p = to_sympy(problem)
    content, factors = sympy.factor_list(sympy.expand(p), X)
    if answer == ("words", "prime"):
        if len(factors) != 1 or factors[0][1] != 1 or abs(content) != 1:
            fault(where, f"called prime, but it factors: {content} {factors}")
        return
    # The answer's own number and factors, each made primitive with a
    # positive leading coefficient.
    sign, tree = (-1, answer[1]) if answer[0] == "neg" else (1, answer)
    number = sympy.Integer(sign)
    found = collections.Counter()
    for factor in flat_factors(tree):
        base, power = (factor[1], factor[2]) if factor[0] == "pow" else (factor, 1)
        if base[0] == "num":
            if base[1].denominator != 1:
                fault(where, "a fraction in the factored form")
            number *= sympy.Integer(base[1].numerator) ** power
            continue
        poly = sympy.Poly(to_sympy(base), X)
        if poly.degree() < 1 or any(c.q != 1 for c in poly.all_coeffs()):
            return fault(where, f"a factor that is not a polynomial over the integers: {base}")
        c, primitive = poly.primitive()
        if primitive.LC() < 0:
            c, primitive = -c, -primitive
        number *= c ** power
        found[primitive.as_expr()] += power
    expected = collections.Counter()
    for f, m in factors:
        poly = sympy.Poly(f, X)
        if poly.LC() < 0:
            content, poly = -content, -poly
        expected[poly.as_expr()] += m
    if found != expected or number != content:
        fault(where, f"not the complete factorisation: {number} {dict(found)}, "
                     f"but {content} {dict(expected)}")


def polynomial_terms(tree):
    """The terms of a standard form: [(coefficient, power)]; None when a term
    is not c·x^k."""
    terms = []
    for term in tree[1] if tree[0] == "add" else [tree]:
        sign = 1
        if term[0] == "neg":
            sign, term = -1, term[1]
        coefficient, power = Fraction(sign), 0
        for factor in flat_factors(term):
            factor = norm(factor)
            if factor[0] == "num" and power == 0:
                coefficient *= factor[1]
            elif factor == ("var", "x") and power == 0:
                power = 1
            elif factor[0] == "pow" and factor[1] == ("var", "x") and power == 0:
                power = factor[2]
            else:
                return None
        terms.append((coefficient, power))
    return terms


def prove_product(where, problem, answer):
    if not equal(sympy.expand(to_sympy(problem)), to_sympy(answer)):
        return fault(where, "the answer is not the problem multiplied out")
    terms = polynomial_terms(answer)
    if terms is None:
        return fault(where, "the answer is not a sum of terms c·x^k")
    powers = [p for _, p in terms]
    if any(c == 0 for c, _ in terms) or powers != sorted(set(powers), reverse=True):
        fault(where, f"not in standard form: powers {powers}")


def square_free(n):
    return n >= 2 and all(n % (p * p) for p in range(2, math.isqrt(n) + 1))


def radical_faults(tree, in_denominator=False):
    """The faults of a simplified form's roots, found by walking its tree."""
    kind = tree[0]
    found = []
    if kind == "sqrt":
        if in_denominator:
            found.append("a root in a denominator")
        factors = [norm(f) for f in flat_factors(tree[1])]
        numbers = [f[1] for f in factors if f[0] == "num"]
        letters = [f[1] for f in factors if f[0] == "var"]
        if len(numbers) + len(letters) != len(factors) or len(set(letters)) != len(letters) or \
                len(numbers) > 1 or any(n.denominator != 1 or not square_free(n.numerator)
                                        for n in numbers):
            found.append(f"a square left under a root: {tree}")
        return found
    for i, child in enumerate(tree[1] if kind in ("add", "mul") else tree[1:]):
        if isinstance(child, tuple):
            found += radical_faults(child, in_denominator or (kind == "div" and i == 1))
    return found


def prove_radical(where, problem, answer):
    a = to_sympy(answer)
    if not equal(to_sympy(problem), a):
        return fault(where, "the answer is not equal to the problem")
    for what in radical_faults(answer):
        fault(where, what)
    terms = answer[1] if answer[0] == "add" else [answer]
    if len(sympy.Add.make_args(sympy.expand(a))) != len(terms):
        fault(where, "like radicals not combined")
    for term in terms:
        term = term[1] if term[0] == "neg" else term
        if term[0] == "div":
            numbers = [f[1] for f in flat_factors(term[1]) if f[0] == "num"]
            bottom = norm(term[2])
            if bottom[0] != "num" or (numbers and math.gcd(int(numbers[0]), int(bottom[1])) != 1):
                fault(where, f"a fraction not in lowest terms: {term}")
        numbers = [f for f in flat_factors(term[1] if term[0] == "div" else term) if f[0] == "num"]
        if len(numbers) > 1:
            fault(where, f"numbers not multiplied: {term}")


PROVERS = {"factoring": prove_factoring, "product": prove_product, "radical": prove_radical}


def prove_pairs(where, value, lefts):
    """A factoring step's numbers: the pair m·n, m + n found has the product
    ac and the sum b of the trinomial the problem leaves after its common
    factor; a list of sums m + n tried has pairs with the product ac, and
    no two integers with the product ac add up to b."""
    poly = sympy.Poly(sympy.expand(value), X)
    _, primitive = poly.primitive()
    while primitive.degree() > 2 and primitive.eval(0) == 0:
        primitive = sympy.Poly(sympy.cancel(primitive.as_expr() / X), X)
    if primitive.LC() < 0:
        primitive = -primitive
    if primitive.degree() != 2:
        return fault(where, "numbers for no trinomial")
    a, b, c = (int(k) for k in primitive.all_coeffs())
    def pair(tree):
        factors = [norm(f) for f in (tree[1] if tree[0] in ("add", "mul") else [])]
        numbers = [f[1] for f in factors if f[0] == "num"]
        return numbers if len(numbers) == 2 and len(factors) == 2 else None
    if len(lefts) == 2 and lefts[0][0] == "mul":
        m, n = pair(lefts[1]) or (None, None)
        if m is None or m * n != a * c or m + n != b:
            fault(where, f"the pair {m}, {n} has not the product {a * c} and the sum {b}")
        return
    for left in lefts:
        numbers = pair(left)
        if numbers is None or numbers[0] * numbers[1] != a * c:
            fault(where, f"a pair tried without the product {a * c}: {left}")
    for d in range(1, abs(a * c) + 1):
        if (a * c) % d == 0 and b in (d + a * c // d, -d - a * c // d):
            fault(where, f"{d} and {a * c // d} have the product ac: it factors")


def prove_steps(where, kind, problem, steps):
    """Every expression of every step is the problem's; a pair of numbers
    has the product ac and the sum b of the trinomial being factored, and
    numbers tried add up to their sums. The count of steps proved."""
    value = to_sympy(problem)
    for i, step in enumerate(steps[:-1]):
        text = step["ascii"]
        if step["role"] == "identity":
            for side in text.split(" = "):
                if not equal(to_sympy(read(side)), value):
                    fault(where, f"step {i + 1} ({step['words']}): {side} is not the problem")
        elif step["role"] == "arithmetic":
            parts = [part.split(" = ") for part in text.split(" and ")]
            for left, right in parts:
                if to_sympy(read(left)) != to_sympy(read(right)):
                    fault(where, f"step {i + 1}: {left} = {right} is false")
            if kind == "factoring":
                prove_pairs(f"{where}: step {i + 1}", value, [read(left) for left, _ in parts])
        else:
            fault(where, f"step {i + 1} has the role {step['role']}")
    return len(steps)


# ---- The JSON ----------------------------------------------------------------

def check_json(folder):
    with open(os.path.join(folder, "sheets.json"), encoding="utf-8") as file:
        sheets = json.load(file)["sheets"]
    answers = {}
    count = 0
    steps = 0
    for sheet in sheets:
        kind = sheet["kind"]
        for p in sheet["problems"]:
            where = f"{folder}: sheet {sheet['sheet_number']} problem {p['number']}"
            try:
                problem = read(p["equations"][0]["ascii"])
                answer = read(p["answer"]["ascii"])
            except ValueError as error:
                fault(where, f"unreadable: {error}")
                continue
            if (answer == ("words", "prime")) != (p["answer"]["form"] == "prime"):
                fault(where, "the form and the answer disagree about prime")
            PROVERS[kind](where, problem, answer)
            if "steps" in p:
                steps += prove_steps(where, kind, problem, p["steps"])
                if norm(read(p["steps"][-1]["ascii"])) != norm(answer):
                    fault(where, "the last step is not the answer")
            answers[(sheet["sheet_number"], p["number"])] = (problem, answer)
            count += 1
    return sheets, answers, count, steps


# ---- The typeset PDF, read from its drawing ----------------------------------

Glyph = collections.namedtuple("Glyph", "text x y size width bold")
# A parenthesis drawn as a curve around a tall body: "(" or ")", the
# leftmost x of its curve, the middle of its height.
Bar = collections.namedtuple("Bar", "x0 y0 x1 y1")


def trace_pages(path):
    """Each page's glyphs (tall parentheses among them, as drawn curves),
    thin bars and root signs as mutool traced them, in page coordinates
    with y downwards (each element's transform applied)."""
    root = ElementTree.parse(path).getroot()
    pages = []

    def transform_of(element):
        a, b, c, d, e, f = (float(v) for v in element.get("transform", "1 0 0 1 0 0").split())
        return lambda x, y: (a * x + c * y + e, b * x + d * y + f)

    def black(element):
        return all(float(v) == 0 for v in element.get("color", "0").split())

    for page in root.iter("page"):
        height = float(page.get("mediabox").split()[3])
        glyphs, bars, roots = [], [], []
        for text in page.iter("fill_text"):
            at = transform_of(text)
            for span in text.iter("span"):
                size = abs(float(span.get("trm").split()[0]))
                bold = "Bold" in span.get("font")
                for g in span.iter("g"):
                    x, y = at(float(g.get("x")), float(g.get("y")))
                    glyphs.append(Glyph(g.get("unicode"), x, y, size, float(g.get("adv")) * size,
                                        bold))
        for path_element in page.iter("fill_path"):
            if not black(path_element):
                continue
            at = transform_of(path_element)
            points = []
            for step in path_element:
                if step.tag in ("moveto", "lineto"):
                    points.append(at(float(step.get("x")), float(step.get("y"))))
                elif step.tag == "closepath" and len(points) == 4:
                    xs, ys = [p[0] for p in points], [p[1] for p in points]
                    bars.append(Bar(min(xs), min(ys), max(xs), max(ys)))
                    points = []
        for path_element in page.iter("stroke_path"):
            at = transform_of(path_element)
            points = [at(float(s.get("x")), float(s.get("y"))) for s in path_element
                      if s.tag in ("moveto", "lineto")]
            curves = [s for s in path_element if s.tag == "curveto"]
            if len(points) == 4 and not curves:
                roots.append(points)
            elif len(points) == 1 and len(curves) == 1:
                # A tall parenthesis: bowed left it opens, bowed right it
                # closes.
                start_x, start_y = points[0]
                bow, _ = at(float(curves[0].get("x1")), float(curves[0].get("y1")))
                _, end_y = at(float(curves[0].get("x3")), float(curves[0].get("y3")))
                glyphs.append(Glyph("(" if bow < start_x else ")", min(start_x, bow),
                                    (start_y + end_y) / 2, 0, abs(start_x - bow), False))
        pages.append((glyphs, bars, roots, height))
    return pages


def linear_text(glyphs, bars, roots):
    """The mathematics of one region written on a line: stacked fractions as
    (a)/(b), roots as sqrt(…), raised digits as ^(…)."""
    items = [("glyph", g.x, g) for g in glyphs if g.text.strip()]
    root_bars = set()
    for points in roots:
        end_x, end_y = points[-1]
        bar = min(bars, key=lambda b: abs(b.x0 - end_x) + abs(b.y0 - end_y), default=None)
        if bar is not None and abs(bar.x0 - end_x) < 1 and abs(bar.y0 - end_y) < 1.5:
            root_bars.add(bar)
            items.append(("root", points[0][0], bar))
    for bar in bars:
        if bar not in root_bars:
            items.append(("fraction", bar.x0, bar))
    items.sort(key=lambda item: item[1])
    text = []
    main = max((g.size for g in glyphs), default=0)
    sizes = [round(g.y, 1) for g in glyphs if g.size == main]
    baseline = collections.Counter(sizes).most_common(1)[0][0] if sizes else 0
    used = set()

    def inside(bar, below):
        chosen = ([g for g in glyphs if bar.x0 - 0.5 <= g.x and g.x + g.width <= bar.x1 + 0.5 and
                   (g.y > bar.y1 if below else g.y < bar.y0)],
                  [b for b in bars if b != bar and bar.x0 - 0.5 <= b.x0 and b.x1 <= bar.x1 + 0.5 and
                   ((b.y0 > bar.y1) if below else (b.y1 < bar.y0))],
                  [r for r in roots if bar.x0 - 0.5 <= r[0][0] <= bar.x1 and
                   ((r[-1][1] > bar.y1) if below else (r[-1][1] < bar.y0))])
        for group in chosen:
            used.update(id(item) for item in group)
        return chosen

    for kind, _, item in items:
        if id(item) in used:
            continue
        used.add(id(item))
        if kind == "fraction":
            top = inside(item, False)
            bottom = inside(item, True)
            text.append("(" + linear_text(*top) + ")/(" + linear_text(*bottom) + ")")
        elif kind == "root":
            used.update(id(r) for r in roots if r[0][0] == item.x0)
            text.append("sqrt(" + linear_text(*inside(item, True)) + ")")
        else:
            character = {"\u2212": "-", "\u22c5": "*", "\u00b7": "*"}.get(item.text, item.text)
            if 0 < item.size < 0.85 * main and item.y < baseline - 0.2 * main and character.isdigit():
                if text and text[-1].startswith("^("):
                    text[-1] = text[-1][:-1] + character + ")"
                else:
                    text.append("^(" + character + ")")
            else:
                text.append(character)
    return "".join(text)


def bold_labels(glyphs):
    """The labels "k." of a page: runs of bold glyphs, (number, left, right,
    baseline, size)."""
    labels = []
    bold = sorted((g for g in glyphs if g.bold), key=lambda g: (round(g.y), g.x))
    word = []
    for g in bold + [None]:
        # A run ends where the next glyph does not follow on (labels of
        # columns whose baselines differ by less than a point sort
        # together).
        if word and (g is None or abs(g.y - word[-1].y) > 0.5 or
                     abs(g.x - (word[-1].x + word[-1].width)) > 0.5):
            text = "".join(w.text for w in word)
            if re.fullmatch(r"\d+\.", text):
                labels.append((int(text[:-1]), word[0].x, word[-1].x + word[-1].width, word[0].y,
                               word[0].size))
            word = []
        if g is not None:
            word.append(g)
    return labels


def box_of(element):
    """The box an element of the drawing covers: (x0, y0, x1, y1)."""
    if isinstance(element, Glyph):
        return (element.x, element.y - 0.75 * element.size, element.x + element.width,
                element.y + 0.25 * element.size)
    if isinstance(element, Bar):
        return element
    xs, ys = [p[0] for p in element], [p[1] for p in element]
    return (min(xs), min(ys), max(xs), max(ys))


def split_at_gap(elements, axis, least):
    """The elements parted where the widest gap along `axis` (0 across, 1
    down) of at least `least` points lies between them; None when there is
    no such gap."""
    spans = sorted(((box_of(e)[axis], box_of(e)[axis + 2], i) for i, e in enumerate(elements)))
    reach = None
    best = None
    for start, end, i in spans:
        if reach is not None and start - reach >= least and (best is None or start - reach > best[0]):
            best = (start - reach, start)
        reach = end if reach is None else max(reach, end)
    if best is None:
        return None
    cut = best[1]
    return ([e for e in elements if box_of(e)[axis] < cut],
            [e for e in elements if box_of(e)[axis] >= cut])


def linear_text_of(elements):
    return linear_text([e for e in elements if isinstance(e, Glyph)],
                       [e for e in elements if isinstance(e, Bar)],
                       [e for e in elements if isinstance(e, list)])


def pdf_cells(pages):
    """{(page kind, number): linear text} for every numbered problem cell of
    the worksheet, and {("key", number): (problem's text, answer's text)}
    for every item of the key, its answer beside or under its problem."""
    cells = {}
    for glyphs, bars, roots, height in pages:
        document = "key" if any(g.text == "K" and g.bold for g in glyphs) or \
            "Answer Key" in "".join(g.text for g in glyphs) else "sheet"
        labels = bold_labels(glyphs)
        if document == "sheet":
            for number, _, right, baseline, _ in labels:
                end = min([x for n, x, _, y, _ in labels if abs(y - baseline) < 30 and x > right + 5] +
                          [600])
                box = lambda x, y: right < x < end and baseline - 24 < y < baseline + 18
                cells[(document, number)] = linear_text(
                    [g for g in glyphs if box(g.x, g.y) and not g.bold],
                    [b for b in bars if box(b.x0, b.y0) and b.y1 - b.y0 < 1.5],
                    [r for r in roots if box(r[0][0], r[0][1])])
            continue
        # The key's items, found by the same rule as from pdftotext's words:
        # each element of the drawing a word without text.
        elements = [g for g in glyphs if not g.bold] + \
            [b for b in bars if b.y1 - b.y0 < 1.5] + [r for r in roots]
        words = [box_of(e) + ("",) for e in elements]
        label_words = [(x0, baseline - 0.75 * size, x1, baseline + 0.25 * size, f"{number}.")
                       for number, x0, x1, baseline, size in labels]
        for item in key_items([words + label_words], height):
            held = {id(w) for w in item.words}
            mine = [e for e, w in zip(elements, words) if id(w) in held]
            # Beside: a gap wider than any within a formula; else under.
            parts = split_at_gap(mine, 0, 12) or split_at_gap(mine, 1, 2.5)
            cells[("key", item.number)] = tuple(linear_text_of(p) for p in parts) if parts else \
                (linear_text_of(mine), "")
    return cells


def check_pdf(folder, sheets, answers):
    path = os.path.join(folder, "sheet.trace")
    cells = pdf_cells(trace_pages(path))
    sheet = sheets[0]
    checked = 0
    for p in sheet["problems"]:
        where = f"{path}: problem {p['number']}"
        problem, answer = answers[(sheet["sheet_number"], p["number"])]
        key = cells.get(("key", p["number"]))
        shown_on = {"sheet": cells.get(("sheet", p["number"]))}
        if key is not None:
            # The key's item: its problem, then its answer.
            shown_on["key problem"], shown_on["key"] = key
        for document, expected in (("sheet", problem), ("key problem", problem), ("key", answer)):
            shown = shown_on.get(document)
            if shown is None:
                fault(where, f"no cell on the {document}")
                continue
            try:
                tree = read(shown)
            except ValueError as error:
                fault(where, f"the {document} shows {shown!r}, unreadable: {error}")
                continue
            if norm(tree) != norm(expected):
                fault(where, f"the {document} shows {shown!r}, the JSON {expected}")
            elif document == "key":
                PROVERS[sheet["kind"]](where + " (as drawn)", problem, tree)
            checked += 1
    return checked


# ---- The quiz files' accepted answers ------------------------------------------

def check_accepted(where, accepted, answer, moodle):
    """Every accepted text reads as the answer (factors in any order), and
    the documented ways of typing it are there."""
    if not accepted:
        return fault(where, "no accepted answer")
    texts = []
    for text in accepted:
        if moodle:
            if re.search(r"(?<!\\)\*", text):
                fault(where, f"{text!r} has a * that Moodle reads as any text")
            text = text.replace("\\*", "*")
        texts.append(text)
        try:
            if norm(read(text)) != norm(answer):
                fault(where, f"accepts {text!r}, which is not {answer}")
        except ValueError as error:
            fault(where, f"accepts {text!r}, unreadable: {error}")
    # The documented ways: blanks or none, * or none, ^ or superscripts,
    # √ or sqrt(), and for a factored form every order of its factors.
    first = texts[0]
    variants = {first.replace(" ", "")}
    if "^" in first:
        variants.add(re.sub(r"\^(\d+)", lambda m: "".join("\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079"[int(d)] for d in m.group(1)), first))
    if "\u221a" in first:
        variants.add(re.sub(r"\u221a(\d+|[xy])", r"sqrt(\1)", first).replace("\u221a(", "sqrt("))
    if "(" in first and answer[0] in ("mul", "neg"):
        variants.add(re.sub(r"(?<=[\dxy)])\(", "*(", first))
    for variant in variants:
        if variant not in texts:
            fault(where, f"does not accept {variant!r} (from {first!r})")
    groups = re.findall(r"\([^()]*\)(?:\^\d+)?", first)
    if len(groups) > 1 and not first.startswith("("):
        head = first[:first.index(groups[0])]
        for order in itertools.permutations(groups):
            if head + "".join(order) not in texts:
                fault(where, f"does not accept the factors in the order {order}")


def quiz_answers(folder):
    """{(sheet, problem): (accepted texts, Moodle's escapes)} of each form."""
    forms = collections.defaultdict(dict)
    with open(os.path.join(folder, "sheets.gift.json"), encoding="utf-8") as file:
        for q in json.load(file):
            if q["type"] == "Short":
                sheet, number = re.fullmatch(r"Sheet (\d+) \u00b7 (\d+)", q["title"]).groups()
                forms["gift"][(int(sheet), int(number))] = [c["text"]["text"] for c in q["choices"]
                                                            if c["isCorrect"]]
    for q in ElementTree.parse(os.path.join(folder, "sheets.xml")).getroot():
        if q.get("type") == "shortanswer":
            sheet, number = re.fullmatch(r"Sheet (\d+) \u00b7 (\d+)", q.find("name/text").text).groups()
            forms["xml"][(int(sheet), int(number))] = [
                a.find("text").text for a in q.findall("answer") if a.get("fraction") == "100"]
    qti = os.path.join(folder, "qti")
    namespace = "{http://www.imsglobal.org/xsd/ims_qtiasiv1p2}"
    for entry, _, names in os.walk(qti):
        for name in names:
            if not name.endswith(".xml") or name == "imsmanifest.xml":
                continue
            for item in ElementTree.parse(os.path.join(entry, name)).getroot().iter(namespace + "item"):
                sheet, number = re.fullmatch(r"Sheet (\d+) \u00b7 (\d+)", item.get("title")).groups()
                kind = [f.find(namespace + "fieldentry").text
                        for f in item.iter(namespace + "qtimetadatafield")
                        if f.find(namespace + "fieldlabel").text == "question_type"]
                if kind != ["short_answer_question"]:
                    continue
                forms["qti"][(int(sheet), int(number))] = [
                    v.text for v in item.iter(namespace + "varequal")]
    return forms


def check_quizzes(folder, answers):
    forms = quiz_answers(folder)
    checked = 0
    for form in ("gift", "xml", "qti"):
        found = forms.get(form, {})
        if sorted(found) != sorted(answers):
            fault(f"{folder}/{form}", f"{len(found)} short answers for {len(answers)} problems")
        for key, accepted in found.items():
            if key in answers:
                check_accepted(f"{folder}/{form}: sheet {key[0]} problem {key[1]}", accepted,
                               answers[key][1], form != "qti")
                checked += 1
    return checked


def main(folders):
    for folder in folders:
        before = len(faults)
        try:
            sheets, answers, proved, steps = check_json(folder)
            drawn = check_pdf(folder, sheets, answers)
            quizzes = check_quizzes(folder, answers)
        except (OSError, ValueError, KeyError, ElementTree.ParseError) as error:
            fault(folder, f"cannot be read: {error!r}")
            continue
        status = "ok" if len(faults) == before else "FAULTS"
        print(f"{folder}: {status}: {proved} problems proved from the JSON with their {steps} "
              f"steps, {drawn} read off the PDF, {quizzes} quiz questions' accepted answers")
    for line in faults[:40]:
        print(line)
    if len(faults) > 40:
        print(f"... and {len(faults) - 40} more")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
