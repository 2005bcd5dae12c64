#!/usr/bin/env python3
"""Proves the problems, answers and worked steps of Vordane's kinds of
linear problems (multistep, inequality, absolute, systems3, line) from the
files the program writes, and the figures of their typeset keys.

An independent checker: it knows only the files and the mathematics. Every
problem, answer and step is read from its machine form (`ascii` in the
JSON), parsed by SymPy, and solved here: sets of real numbers are built
exactly from the linear relations (an absolute value split into its two
cases), systems are solved by elimination in Fractions, lines are compared as sets
of points. The typeset key's number lines and grids are read back from the
PDF: the labels' positions with `pdftotext -bbox`, the drawn circles,
discs and lines from its page contents (uncompressed by `qpdf --qdf`).

  prove_kinds.py json FILE.json...          every problem, answer and step
  prove_kinds.py figures FILE.json KEY.pdf [FILE.json KEY.pdf]...
                                            the keys' figures against the answers

Prints one summary line per command; exits 1 with the faults when anything
fails.
"""

import html
import json
import math
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

import sympy
from sympy.parsing.sympy_parser import parse_expr, standard_transformations

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from key_items import answer_placed, key_items  # noqa: E402

X, Y, Z, M = sympy.symbols("x y z m")
NAMES = {"x": X, "y": Y, "z": Z, "m": M, "abs": sympy.Abs, "sqrt": sympy.sqrt}
MINUS = "\u2212"
faults = []


def fault(where, what):
    faults.append(f"{where}: {what}")


# ---- Reading the machine form ---------------------------------------------

_expressions = {}


def expression(text):
    """An expression of the machine form, exactly (numbers stay rational)."""
    if text not in _expressions:
        if not re.fullmatch(r"[0-9xyzm+\-*/^()., a-z]*", text):
            raise ValueError(f"not the machine form: {text!r}")
        _expressions[text] = parse_expr(text.replace("^", "**"), local_dict=NAMES,
                                        transformations=standard_transformations, evaluate=True)
    return _expressions[text]


RELATIONS = {"<=": "le", ">=": "ge", "<": "lt", ">": "gt", "=": "eq"}
RELATION_SPLIT = re.compile(r" (<=|>=|<|>|=) ")


def matching(text):
    """Whether text is one parenthesised whole: "(a or b)"."""
    if not text.startswith("("):
        return False
    depth = 0
    for i, c in enumerate(text):
        depth += c == "("
        depth -= c == ")"
        if depth == 0:
            return i == len(text) - 1
    return False


def split_top(text, separator):
    parts, depth, start = [], 0, 0
    i = 0
    while i < len(text):
        c = text[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif depth == 0 and text.startswith(separator, i):
            parts.append(text[start:i])
            i += len(separator)
            start = i
            continue
        i += 1
    parts.append(text[start:])
    return parts


INTERVAL = re.compile(r"([\[(])([^,]+), ([^)\]]+)([\])])")


def statement(text):
    """A statement of the machine form as a tree: ("or", parts), ("and",
    parts), ("rel", sides, relations), ("set", intervals) or ("words", text)."""
    text = text.strip()
    if matching(text) and (" or " in text or " and " in text) and not INTERVAL.fullmatch(text):
        return statement(text[1:-1])
    for join in ("or", "and"):
        parts = split_top(text, f" {join} ")
        if len(parts) > 1:
            return (join, [statement(p) for p in parts])
    if text in ("no solution", "all real numbers", "the slope is undefined"):
        return ("words", text)
    pieces = split_top(text, " U ")
    if all(INTERVAL.fullmatch(p) for p in pieces):
        return ("set", [interval_of(p) for p in pieces])
    pieces = RELATION_SPLIT.split(text)
    if len(pieces) < 3:
        raise ValueError(f"no relation in {text!r}")
    sides = [expression(p) for p in pieces[0::2]]
    return ("rel", sides, [RELATIONS[r] for r in pieces[1::2]])


def fraction(value):
    value = sympy.nsimplify(value)
    if not value.is_Rational:
        raise ValueError(f"not a rational number: {value}")
    return Fraction(int(value.p), int(value.q))


def exact_text(text):
    """A number as the JSON's exact strings and interval ends write it."""
    return Fraction(text.replace(MINUS, "-"))


# ---- Sets of real numbers, exactly -----------------------------------------
# A set is a sorted list of disjoint intervals (low, low_closed, high,
# high_closed); None stands for an infinite end.

REALS = [(None, False, None, False)]
EMPTY = []


def below(a, b):
    """Whether the end a (low or high) is left of b, None being -inf."""
    return a is not None and (b is None or a < b)


def intersect(a, b):
    out = []
    for lo1, lc1, hi1, hc1 in a:
        for lo2, lc2, hi2, hc2 in b:
            # the larger low end, the smaller high end
            if lo1 is None or (lo2 is not None and lo2 > lo1):
                lo, lc = lo2, lc2
            elif lo2 is None or lo1 > lo2:
                lo, lc = lo1, lc1
            else:
                lo, lc = lo1, lc1 and lc2
            if hi1 is None or (hi2 is not None and hi2 < hi1):
                hi, hc = hi2, hc2
            elif hi2 is None or hi1 < hi2:
                hi, hc = hi1, hc1
            else:
                hi, hc = hi1, hc1 and hc2
            if lo is not None and hi is not None and (lo > hi or (lo == hi and not (lc and hc))):
                continue
            out.append((lo, lc, hi, hc))
    return normal(out)


def union(a, b):
    return normal(a + b)


def normal(intervals):
    """Sorted, with touching and overlapping intervals joined."""
    def key(i):
        lo, lc, _, _ = i
        return (lo is not None, lo if lo is not None else 0, not lc)
    result = []
    for lo, lc, hi, hc in sorted(intervals, key=key):
        if result:
            plo, plc, phi, phc = result[-1]
            if phi is None or lo is None or lo < phi or (lo == phi and (phc or lc)):
                if phi is None or (hi is not None and hi < phi):
                    result[-1] = (plo, plc, phi, phc)
                elif hi is None or hi > phi:
                    result[-1] = (plo, plc, hi, hc)
                else:
                    result[-1] = (plo, plc, phi, phc or hc)
                continue
        result.append((lo, lc, hi, hc))
    return result


def linear_set(expr, relation):
    """The real x with expr(x) relation 0, expr linear in x."""
    poly = sympy.Poly(sympy.expand(expr), X)
    if poly.degree() > 1:
        raise ValueError(f"not linear: {expr}")
    coefficients = poly.all_coeffs()
    a = fraction(coefficients[0]) if poly.degree() == 1 else Fraction(0)
    b = fraction(coefficients[-1])
    if a == 0:
        holds = {"eq": b == 0, "lt": b < 0, "le": b <= 0, "gt": b > 0, "ge": b >= 0}[relation]
        return REALS if holds else EMPTY
    root = -b / a
    if relation == "eq":
        return [(root, True, root, True)]
    # a x + b rel 0: with a < 0 the direction turns.
    less = relation in ("lt", "le")
    if a < 0:
        less = not less
    closed = relation in ("le", "ge")
    return [(None, False, root, closed)] if less else [(root, closed, None, False)]


def relation_set(left, relation, right):
    """The real x with left relation right, an absolute value of a linear
    expression split into its two cases."""
    expr = left - right
    absolutes = [a for a in expr.atoms(sympy.Abs)]
    if not absolutes:
        return linear_set(expr, relation)
    inner = absolutes[0].args[0]
    non_negative = intersect(relation_set(expr.subs(absolutes[0], inner), relation, 0),
                             linear_set(inner, "ge"))
    negative = intersect(relation_set(expr.subs(absolutes[0], -inner), relation, 0),
                         linear_set(inner, "lt"))
    return union(non_negative, negative)


def solution_set(tree):
    kind = tree[0]
    if kind == "or":
        result = EMPTY
        for part in tree[1]:
            result = union(result, solution_set(part))
        return result
    if kind == "and":
        result = REALS
        for part in tree[1]:
            result = intersect(result, solution_set(part))
        return result
    if kind == "words":
        return {"no solution": EMPTY, "all real numbers": REALS}[tree[1]]
    if kind == "set":
        return normal(tree[1])
    sides, relations = tree[1], tree[2]
    result = REALS
    for i, relation in enumerate(relations):
        result = intersect(result, relation_set(sides[i], relation, sides[i + 1]))
    return result


def interval_of(text):
    m = INTERVAL.fullmatch(text)
    if not m:
        raise ValueError(f"not an interval: {text!r}")
    open_, low, high, close = m.groups()
    lo = None if low.strip() in ("-inf", MINUS + "\u221e") else exact_text(low)
    hi = None if high.strip() in ("inf", "\u221e") else exact_text(high)
    return (lo, open_ == "[" and lo is not None, hi, close == "]" and hi is not None)


def shown_set(intervals):
    return "; ".join(("[" if lc else "(") + ("-inf" if lo is None else str(lo)) + ", " +
                     ("inf" if hi is None else str(hi)) + ("]" if hc else ")")
                     for lo, lc, hi, hc in intervals) or "empty"


# ---- The kinds ---------------------------------------------------------------

def value_type_holds(root_type, value):
    if root_type == "whole":
        return value.denominator == 1 and value > 0
    if root_type == "integer":
        return value.denominator == 1 and value != 0
    return value.denominator != 1  # fractional, decimal


def rounded(value, places):
    scaled = value * 10 ** places
    magnitude = (abs(scaled.numerator) * 2 + scaled.denominator) // (2 * scaled.denominator)
    return Fraction(-magnitude if scaled < 0 else magnitude, 10 ** places)


class Counts:
    problems = 0
    steps = 0


def prove_one_unknown(where, sheet, problem):
    """multistep, inequality, absolute: sets of x."""
    kind = sheet["kind"]
    equations = problem["equations"]
    if len(equations) != 1:
        fault(where, "one statement expected")
        return
    truth = solution_set(statement(equations[0]["ascii"]))
    answer = problem["answer"]
    claimed = solution_set(statement(answer["ascii"]))
    if claimed != truth:
        fault(where, f"the answer {answer['ascii']!r} is {shown_set(claimed)}, "
                     f"the problem's solutions {shown_set(truth)}")
    ends = [e for lo, _, hi, _ in truth for e in (lo, hi) if e is not None]
    if kind == "inequality":
        # The interval notation of the key's text says the same.
        text = answer["text"]
        notation = text[text.rfind(", (") + 2:] if ", (" in text else text[text.rfind(", [") + 2:]
        notation = notation.replace(" \u222a ", " U ")
        try:
            shown = normal([interval_of(p) for p in notation.split(" U ")])
            if shown != truth:
                fault(where, f"interval notation {notation!r} is not {shown_set(truth)}")
        except ValueError as error:
            fault(where, f"unreadable interval notation {notation!r}: {error}")
        if not truth or truth == REALS:
            fault(where, "an inequality of this kind has a boundary")
    elif truth and truth != REALS:
        if any(lo != hi for lo, _, hi, _ in truth):
            fault(where, "an equation with an interval of solutions")
    for e in ends:
        if not value_type_holds(sheet["root_type"], e):
            fault(where, f"the value {e} is not a {sheet['root_type']} one")
    if kind == "multistep" and sheet["root_type"] == "decimal" and ends:
        shown = answer["values"][0]
        if Fraction(shown["exact"]) != ends[0]:
            fault(where, "the exact value differs")
        digits = shown["shown"].replace(MINUS, "-")
        if Fraction(digits) != rounded(ends[0], 4) or shown["places"] != 4:
            fault(where, f"{digits} is not {ends[0]} to 4 places")
    if truth == EMPTY or truth == REALS:
        if not (kind == "multistep" and sheet["level"] == 5) and not (kind == "absolute" and truth == EMPTY):
            fault(where, "no solution / every number where the level has none")
    for i, step in enumerate(problem["steps"]):
        Counts.steps += 1
        at = f"{where} step {i + 1} ({step['ascii']})"
        tree = statement(step["ascii"])
        role = step["role"]
        if role == "rounded":
            if not (len(truth) == 1 and tree[0] == "rel" and tree[1][0] == X and
                    Fraction(str(tree[1][1])) == truth[0][0]):
                fault(at, "not the root, exactly, as its rounded form stands for")
            continue
        if role != "equivalent":
            fault(at, f"a step of role {role}")
            continue
        if solution_set(tree) != truth:
            fault(at, f"has the solutions {shown_set(solution_set(tree))}, not {shown_set(truth)}")
    if not problem["steps"]:
        fault(where, "no steps")


def linear_row(tree):
    """a x + b y + c z = d as (a, b, c, d)."""
    if tree[0] != "rel" or tree[2] != ["eq"]:
        raise ValueError("not an equation")
    expr = sympy.expand(tree[1][0] - tree[1][1])
    poly = sympy.Poly(expr, X, Y, Z)
    if poly.total_degree() > 1:
        raise ValueError("not linear")
    return [fraction(poly.coeff_monomial(v)) for v in (X, Y, Z)] + [-fraction(poly.coeff_monomial(1))]


def rank(rows):
    """The rank of rows of Fractions, by elimination."""
    rows = [list(r) for r in rows]
    found = 0
    for column in range(len(rows[0]) if rows else 0):
        pivot = next((i for i in range(found, len(rows)) if rows[i][column] != 0), None)
        if pivot is None:
            continue
        rows[found], rows[pivot] = rows[pivot], rows[found]
        for i in range(len(rows)):
            if i != found and rows[i][column] != 0:
                k = rows[i][column] / rows[found][column]
                rows[i] = [a - k * b for a, b in zip(rows[i], rows[found])]
        found += 1
    return found


def solve3(rows):
    """The one solution of three rows a, b, c | d, by elimination; None
    when the system is singular."""
    m = [list(r) for r in rows]
    for column in range(3):
        pivot = next((i for i in range(column, 3) if m[i][column] != 0), None)
        if pivot is None:
            return None
        m[column], m[pivot] = m[pivot], m[column]
        for i in range(3):
            if i != column and m[i][column] != 0:
                k = m[i][column] / m[column][column]
                m[i] = [a - k * b for a, b in zip(m[i], m[column])]
    return [m[i][3] / m[i][i] for i in range(3)]


def prove_system(where, sheet, problem):
    rows = [linear_row(statement(e["ascii"])) for e in problem["equations"]]
    if len(rows) != 3:
        fault(where, "three equations expected")
        return
    solution = solve3(rows)
    if solution is None:
        fault(where, "a singular system")
        return
    answer = statement(problem["answer"]["ascii"])
    given = {}
    for part in answer[1] if answer[0] == "and" else [answer]:
        given[str(part[1][0])] = fraction(part[1][1])
    if [given.get(n) for n in "xyz"] != solution:
        fault(where, f"the answer {problem['answer']['ascii']!r} is not {solution}")
    for v in solution:
        if not value_type_holds(sheet["root_type"], v):
            fault(where, f"{v} is not a {sheet['root_type']} solution")
    zeros = sum(1 for r in rows for v in r[:3] if v == 0)
    level = sheet["level"]
    if (level == 1 and zeros != 3) or (level == 3 and zeros != 0) or (level == 2 and zeros > 2):
        fault(where, f"{zeros} zero coefficients at level {level}")
    most = {1: 3, 2: 6, 3: 9}[level]
    if any(abs(v) > most for r in rows for v in r[:3]):
        fault(where, f"a coefficient above {most}")
    known = list(rows)
    for i, step in enumerate(problem["steps"][:-1]):
        Counts.steps += 1
        at = f"{where} step {i + 1} ({step['ascii']})"
        if step["role"] != "implied":
            fault(at, f"role {step['role']}")
            continue
        row = linear_row(statement(step["ascii"]))
        value = sum(c * s for c, s in zip(row[:3], solution))
        if value != row[3]:
            fault(at, "does not hold at the solution")
        # A combination of the system's equations, not a new fact.
        if rank(rows + [row]) != 3:
            fault(at, "not a combination of the system's equations")
        known.append(row)
    last = statement(problem["steps"][-1]["ascii"])
    Counts.steps += 1
    if last != answer:
        fault(where, "the last step is not the answer")


def line_of_equation(tree):
    """A linear equation in x and y as (a, b, c) of a x + b y = c."""
    if tree[0] != "rel" or tree[2] != ["eq"]:
        raise ValueError("not an equation")
    expr = sympy.expand(tree[1][0] - tree[1][1])
    poly = sympy.Poly(expr, X, Y)
    if poly.total_degree() > 1:
        raise ValueError("not linear")
    a, b = fraction(poly.coeff_monomial(X)), fraction(poly.coeff_monomial(Y))
    if a == 0 and b == 0:
        raise ValueError("no line")
    return (a, b, -fraction(poly.coeff_monomial(1)))


def same_line(p, q):
    return p[0] * q[1] == p[1] * q[0] and p[0] * q[2] == p[2] * q[0] and p[1] * q[2] == p[2] * q[1]


def slope_of(line):
    a, b, _ = line
    return None if b == 0 else -a / b


def through(point, slope):
    x0, y0 = point
    if slope is None:
        return (Fraction(1), Fraction(0), x0)
    return (slope, Fraction(-1), slope * x0 - y0)


def prove_line(where, sheet, problem):
    given = problem["given"]
    points = [(Fraction(p["x"]), Fraction(p["y"])) for p in given["points"]]
    level = sheet["level"]
    text = problem["equations"][0]["ascii"]
    for x, y in points:
        if f"({x}, {y})" not in text:
            fault(where, f"the point ({x}, {y}) is not in the problem's text")
    # The slope the answer must have, from what is given.
    if len(points) == 2:
        (x1, y1), (x2, y2) = points
        slope = None if x1 == x2 else (y2 - y1) / (x2 - x1)
    elif "slope" in given:
        slope = Fraction(given["slope"])
    else:
        relation = "parallel_to" if "parallel_to" in given else "perpendicular_to"
        other = given[relation]
        other_line = (Fraction(other["a"]), Fraction(other["b"]), Fraction(other["c"]))
        if not same_line(other_line, line_of_equation(statement(other["ascii"]))):
            fault(where, "the given line's equation is not its data")
        s = slope_of(other_line)
        if relation == "parallel_to":
            slope = s
        else:
            slope = Fraction(0) if s is None else (None if s == 0 else -1 / s)
    expected = through(points[0], slope)
    if sheet["root_type"] == "integer" and slope is not None and slope.denominator != 1:
        fault(where, f"the slope {slope} is not whole")
    if sheet["root_type"] == "fractional" and slope is not None and slope.denominator == 1 and level <= 3:
        fault(where, f"the slope {slope} is not a fraction")
    answer = statement(problem["answer"]["ascii"])
    if level == 1:
        if slope is None:
            if answer != ("words", "the slope is undefined"):
                fault(where, "a vertical line's slope is undefined")
        elif not (answer[0] == "rel" and answer[1][0] == M and fraction(answer[1][1]) == slope):
            fault(where, f"the answer is not m = {slope}")
    else:
        parts = answer[1] if answer[0] == "and" else [answer]
        for part in parts:
            if not same_line(line_of_equation(part), expected):
                fault(where, f"{problem['answer']['ascii']!r} is not the line through "
                             f"{points[0]} with slope {slope}")
        first = parts[0]
        if level in (2, 4) or (level == 3 and len(parts) == 2):
            form = parts[-1]
            if slope is not None and not (form[1][0] == Y and not form[1][1].has(Y)):
                fault(where, "not in the form y = mx + b")
        if level == 3 and slope is not None and slope != 0:
            x0, y0 = points[0]
            if len(parts) != 2 or sympy.expand(first[1][0] - (Y - sympy.Rational(y0.numerator, y0.denominator))) != 0:
                fault(where, "the point-slope form does not start from the given point")
        if level == 5:
            a, b, c = line_of_equation(first)
            if first[1][1].has(X) or first[1][1].has(Y):
                fault(where, "the standard form's right side has an unknown")
            whole = all(v.denominator == 1 for v in (a, b, c))
            if not whole or math.gcd(math.gcd(int(a), int(b)), int(c)) != 1 or a < 0 or (a == 0 and b <= 0):
                fault(where, f"{a}x + {b}y = {c} is not the standard form")
    for i, step in enumerate(problem["steps"]):
        Counts.steps += 1
        at = f"{where} step {i + 1} ({step['ascii']})"
        tree = statement(step["ascii"])
        role = step["role"]
        if role == "arithmetic":
            values = {fraction(s) for s in tree[1]} if tree[0] == "rel" and not any(
                s.free_symbols for s in tree[1]) else None
            if values is None or len(values) != 1:
                fault(at, "not a chain of equal numbers")
            elif len(points) == 2 and i == 0:
                (x1, y1), (x2, y2) = points
                want = (x2 - x1) if slope is None else slope
                if values != {want}:
                    fault(at, f"is not the slope {slope} (or the run)")
        elif role == "slope":
            if not (tree[0] == "rel" and tree[1][0] == M and fraction(tree[1][1]) == slope):
                fault(at, f"the slope is {slope}")
        elif role == "equivalent":
            if tree == ("words", "the slope is undefined") and slope is None:
                continue
            if tree[0] == "rel" and tree[1][0] == M:
                if fraction(tree[1][1]) != slope:
                    fault(at, "not the slope")
                continue
            for part in tree[1] if tree[0] == "and" else [tree]:
                if not same_line(line_of_equation(part), expected):
                    fault(at, "is not the answer's line")
        else:
            fault(at, f"role {role}")


def prove_json(path):
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    for sheet in document["sheets"]:
        for problem in sheet["problems"]:
            where = (f"{os.path.basename(path)} {sheet['kind']} {sheet['root_type']} level "
                     f"{sheet['level']} sheet {sheet['sheet_number']} problem {problem['number']}")
            Counts.problems += 1
            try:
                if sheet["kind"] == "systems3":
                    prove_system(where, sheet, problem)
                elif sheet["kind"] == "line":
                    prove_line(where, sheet, problem)
                else:
                    prove_one_unknown(where, sheet, problem)
            except (ValueError, KeyError, TypeError, IndexError, sympy.SympifyError) as error:
                fault(where, f"unreadable: {error!r}")


# ---- Figures ----------------------------------------------------------------

def words_of(pdf):
    """The words of every page, with their boxes (points from the top)."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    pages = []
    for page in re.findall(r"<page[^>]*>(.*?)</page>", out, re.S):
        words = []
        for x0, y0, x1, y1, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', page):
            words.append((float(x0), float(y0), float(x1), float(y1), html.unescape(word)))
        pages.append(words)
    return pages


NUMBER_TOKEN = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|/?[A-Za-z]+\*?|\[|\]|<<|>>")


def shapes_of(pdf, heights):
    """The circles and strokes drawn on every page, in points from the top:
    ("circle", cx, cy, r, filled_grey, stroked) and ("stroke", width, grey,
    points)."""
    with tempfile.TemporaryDirectory() as folder:
        qdf = os.path.join(folder, "qdf.pdf")
        subprocess.run(["qpdf", "--qdf", "--object-streams=disable", pdf, qdf], check=True)
        data = open(qdf, "rb").read().decode("latin-1")
    # Each page's content stream, in page order.
    streams = re.findall(r"%% Contents for page (\d+)\n%% Original object ID: [^\n]*\n\d+ 0 obj\n<<.*?>>\nstream\n(.*?)endstream", data, re.S)
    pages = []
    for (number, content), height in zip(streams, heights):
        shapes = []
        stack = []
        ctm = (1, 0, 0, 1, 0, 0)
        fill = stroke_grey = 0.0
        width = 1.0
        path = []
        operands = []
        # Text and strings are skipped: only paths matter here; so are the
        # marked-content tags of the tagged PDF and their property lists
        # (which hold strings: a formula's ActualText).
        content = re.sub(r"BT.*?ET", " ", content, flags=re.S)
        content = re.sub(r"/[A-Za-z]+\s*<<.*?>>\s*BDC", " ", content, flags=re.S)
        for token in NUMBER_TOKEN.findall(content):
            if re.fullmatch(r"[-+]?(?:\d+\.?\d*|\.\d+)", token):
                operands.append(float(token))
                continue
            op = token
            if op == "q":
                stack.append((ctm, fill, stroke_grey, width))
            elif op == "Q":
                ctm, fill, stroke_grey, width = stack.pop()
            elif op == "cm":
                a, b, c, d, e, f = operands[-6:]
                A, B, C, D, E, F = ctm
                ctm = (a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D,
                       e * A + f * C + E, e * B + f * D + F)
            elif op == "w":
                width = operands[-1] * math.hypot(ctm[0], ctm[1])
            elif op in ("rg", "RG", "g", "G"):
                grey = operands[-1]
                if op in ("rg", "g"):
                    fill = grey
                else:
                    stroke_grey = grey
            elif op in ("m", "l"):
                x, y = operands[-2:]
                path.append((op, [(x, y)]))
            elif op == "c":
                v = operands[-6:]
                path.append(("c", [(v[0], v[1]), (v[2], v[3]), (v[4], v[5])]))
            elif op == "re":
                x, y, w, h = operands[-4:]
                path.append(("re", [(x, y), (x + w, y + h)]))
            elif op in ("S", "f", "f*", "B", "b", "n", "s", "B*", "b*"):
                device = []
                for kind, pts in path:
                    device.append((kind, [(ctm[0] * x + ctm[2] * y + ctm[4],
                                           height - (ctm[1] * x + ctm[3] * y + ctm[5])) for x, y in pts]))
                curves = [p for p in device if p[0] == "c"]
                # A circle: a closed path of curves alone (cairo draws a
                # small one with two).
                closed = device and abs(device[0][1][0][0] - device[-1][1][-1][0]) < 0.01 and \
                    abs(device[0][1][0][1] - device[-1][1][-1][1]) < 0.01
                if len(curves) >= 2 and closed and all(p[0] in ("m", "c") for p in device):
                    xs = [x for _, pts in device for x, _ in pts]
                    ys = [y for _, pts in device for _, y in pts]
                    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
                    r = (max(xs) - min(xs)) / 2
                    shapes.append(("circle", cx, cy, r, fill if op in ("f", "f*", "B", "b") else None,
                                   op in ("S", "B", "b", "s")))
                elif op in ("S", "s") and all(p[0] in ("m", "l") for p in device):
                    shapes.append(("stroke", width, stroke_grey, [pt for _, pts in device for pt in pts]))
                path = []
            operands = [] if not re.fullmatch(r"[-+]?(?:\d+\.?\d*|\.\d+)", token) else operands
        pages.append(shapes)
    return pages


def label_number(word):
    text = word.replace(MINUS, "-")
    return int(text) if re.fullmatch(r"-?\d+", text) else None


def prove_figures(json_path, pdf):
    with open(json_path, encoding="utf-8") as f:
        sheets = json.load(f)["sheets"]
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    height = float(re.search(r"Page size:\s+[\d.]+ x ([\d.]+)", info).group(1))
    words = words_of(pdf)
    shapes = shapes_of(pdf, [height] * len(words))
    problems = [(s, p) for s in sheets for p in s["problems"]]
    # The key's items in reading order: a sheet's problems in order, the
    # sheets one after another.
    items = key_items(words, height)
    figures = 0
    cursor = 0
    for sheet, problem in problems:
        where = (f"{sheet['kind']} {sheet['root_type']} level {sheet['level']} sheet "
                 f"{sheet['sheet_number']} problem {problem['number']}")
        if cursor >= len(items) or items[cursor].number != problem["number"]:
            fault(where, "not the next item of the key down its columns")
            return figures
        item = items[cursor]
        cursor += 1
        # The item: its problem, its answer beside or under it, and the
        # answer's figure.
        placed = answer_placed(item, problem["text"], problem["answer"]["text"])
        if placed:
            fault(where, placed)
        cell_shapes = [s for s in shapes[item.page]
                       if item.holds(*(s[1:3] if s[0] == "circle" else s[3][0]))]
        cell_words = item.words
        answer = problem["answer"]
        if sheet["kind"] == "inequality":
            figures += 1
            prove_number_line(where, answer, cell_shapes, cell_words)
        elif sheet["kind"] == "line":
            figures += 1
            prove_grid(where, sheet, problem, cell_shapes, cell_words)
    return figures


def merged_circles(shapes):
    """The circles of a cell, each once: a circle filled and then stroked
    is painted twice. ("circle", cx, cy, r, filled black)."""
    merged = []
    for s in shapes:
        if s[0] != "circle":
            continue
        black = s[4] is not None and s[4] < 0.5
        for i, m in enumerate(merged):
            if abs(m[1] - s[1]) < 0.3 and abs(m[2] - s[2]) < 0.3:
                merged[i] = (m[0], m[1], m[2], m[3], m[4] or black)
                break
        else:
            merged.append(("circle", s[1], s[2], s[3], black))
    return merged


def clusters(items, key):
    """Items grouped by key, keys within half a point of each other together."""
    groups = []
    for item in sorted(items, key=key):
        if groups and key(item) - key(groups[-1][-1]) < 0.5:
            groups[-1].append(item)
        else:
            groups.append([item])
    return groups


def scale_of(where, pairs):
    """(value, position) pairs on one axis: the position of 0 and the
    points per unit, every pair on that line."""
    if len(pairs) < 2:
        fault(where, "fewer than two labels on an axis")
        return None
    pairs = sorted(pairs)
    (v0, p0), (v1, p1) = pairs[0], pairs[-1]
    per_unit = (p1 - p0) / (v1 - v0)
    for v, p in pairs:
        if abs(p0 + (v - v0) * per_unit - p) > 0.6:
            fault(where, f"the label {v} is not to scale")
    return p0 - v0 * per_unit, per_unit


def prove_number_line(where, answer, cell_shapes, cell_words):
    circles = merged_circles(cell_shapes)
    if not circles:
        fault(where, "no circles on the number line")
        return
    axis = sum(c[2] for c in circles) / len(circles)
    ticks = [(label_number(w[4]), (w[0] + w[2]) / 2) for w in cell_words
             if label_number(w[4]) is not None and axis + 3 < w[1] < axis + 16]
    scale = scale_of(where, ticks)
    if scale is None:
        return
    zero, per_unit = scale
    text = answer["text"].replace(" \u222a ", " U ")
    notation = text[max(text.rfind(", ("), text.rfind(", [")) + 2:]
    truth = normal([interval_of(p) for p in notation.split(" U ")])
    ends = [(lo, lc) for lo, lc, _, _ in truth if lo is not None] + \
           [(hi, hc) for _, _, hi, hc in truth if hi is not None]
    drawn = [((c[1] - zero) / per_unit, c[4]) for c in circles]
    if len(drawn) != len(ends):
        fault(where, f"{len(drawn)} circles for {len(ends)} ends")
    for value, closed in ends:
        near = [d for d in drawn if abs(d[0] - float(value)) < 0.05]
        if not near:
            fault(where, f"no circle at {value}")
        elif near[0][1] != closed:
            fault(where, f"the circle at {value} is {'filled' if near[0][1] else 'open'}")
    # The set drawn thick, from end to end or on to an arrow.
    thick = [s for s in cell_shapes if s[0] == "stroke" and s[1] > 1.5]
    for lo, _, hi, _ in truth:
        want_lo = None if lo is None else float(lo)
        want_hi = None if hi is None else float(hi)
        found = False
        for s in thick:
            xs = sorted((x - zero) / per_unit for x, _ in s[3])
            if want_lo is not None and want_hi is not None:
                found |= abs(xs[0] - want_lo) < 0.05 and abs(xs[-1] - want_hi) < 0.05
            elif want_lo is not None:
                found |= abs(xs[0] - want_lo) < 0.05 and max(xs) > want_lo
            elif want_hi is not None:
                found |= abs(xs[-1] - want_hi) < 0.05 and min(xs) < want_hi
            else:
                found = True
        if not found:
            fault(where, f"the set from {lo} to {hi} is not drawn")


def prove_grid(where, sheet, problem, cell_shapes, cell_words):
    numbers = [(label_number(w[4]), w) for w in cell_words if label_number(w[4]) is not None]
    # x labels share a row; y labels a column (their right ends).
    if not numbers:
        fault(where, "no grid labels")
        return
    x_row = [(v, (w[0] + w[2]) / 2) for v, w in max(clusters(numbers, lambda n: n[1][1]), key=len)]
    x_zero, x_unit = scale_of(where, x_row) or (0, 1)
    y_col = [(v, (w[1] + w[3]) / 2) for v, w in max(clusters(numbers, lambda n: n[1][2]), key=len)]
    y_zero, y_unit = scale_of(where, y_col) or (0, 1)
    # Screen y grows downwards, the grid's upwards.
    to_grid = lambda px, py: ((px - x_zero) / x_unit, (py - y_zero) / y_unit)
    points = [(Fraction(p["x"]), Fraction(p["y"])) for p in problem["given"]["points"]]
    discs = [to_grid(c[1], c[2]) for c in merged_circles(cell_shapes)]
    for x, y in points:
        if not any(abs(dx - float(x)) < 0.08 and abs(dy - float(y)) < 0.08 for dx, dy in discs):
            fault(where, f"the point ({x}, {y}) is not marked")
    if len(discs) != len(points):
        fault(where, f"{len(discs)} points marked, {len(points)} given")
    # The line: the one black stroke 1 pt wide or more.
    lines = [s for s in cell_shapes if s[0] == "stroke" and 1.0 < s[1] < 1.5 and s[2] < 0.5]
    if len(lines) != 1:
        fault(where, f"{len(lines)} lines drawn")
        return
    if sheet["level"] == 1:
        (x1, y1), (x2, y2) = points
        want = (y2 - y1, x1 - x2, (y2 - y1) * x1 + (x1 - x2) * y1)
    else:
        parts = statement(problem["answer"]["ascii"])
        want = line_of_equation(parts[1][-1] if parts[0] == "and" else parts)
    a, b, c = (float(v) for v in want)
    size = math.hypot(a, b)
    for px, py in lines[0][3]:
        gx, gy = to_grid(px, py)
        if abs(a * gx + b * gy - c) / size > 0.08:
            fault(where, f"the drawn line passes ({gx:.2f}, {gy:.2f}), off {want}")
        if max(abs(gx), abs(gy)) < 7.9:
            fault(where, "the drawn line ends inside the grid")


def main(argv):
    if len(argv) >= 2 and argv[0] == "json":
        for path in argv[1:]:
            prove_json(path)
        print(f"proved {Counts.problems} problems, {Counts.steps} steps")
    elif len(argv) >= 3 and len(argv) % 2 == 1 and argv[0] == "figures":
        figures = sum(prove_figures(argv[i], argv[i + 1]) for i in range(1, len(argv), 2))
        print(f"proved {figures} figures")
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for f in faults[:40]:
        print("FAULT " + f)
    if len(faults) > 40:
        print(f"FAULT … and {len(faults) - 40} more")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
