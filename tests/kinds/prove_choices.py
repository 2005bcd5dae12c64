#!/usr/bin/env python3
"""Proves the choices of Vordane's multiple-choice sheets from the files the
program writes.

An independent checker: it knows only the files, the mathematics and the
mistakes as the README names and describes them. Every problem is read from
its machine form (`ascii` in the JSON) and solved here in exact fractions;
every choice is read back the same way. Of each problem's choices exactly
one must be the problem's answer, and every other one must differ from it
and from every other choice as a value. Each wrong choice names a mistake:
this checker applies that mistake to the problem with its own code and must
get that very choice; it also works out which mistakes the problem offers
(in the order of the kind's table, each kept when it gives a new value), and
the near misses that follow them when the mistakes give too few.

  prove_choices.py run JOBS     the jobs of the file JOBS, one a line, their
                                words apart by tabs:
    json FILE.json                  every problem's choices
    same WITH.json WITHOUT.json     the same problems with choices and without
    pdf FILE.json SHEETS.pdf KEYS.pdf GRID
                                    the typeset worksheets' choices and answer
                                    grids (GRID "page": each on a page of its
                                    own, "end": anywhere after the problems),
                                    the keys' letters and their tables of
                                    mistakes, against the JSON's
    gift PARSED.json FILE.json      GIFT read by gift-pegjs (its questions as
                                    JSON): each problem one multiple choice
    xml FILE.xml FILE.json          Moodle XML multichoice questions
    qti FOLDER FILE.json            an unpacked QTI package's items
    csv FILE.csv FILE.json          the CSV's choices and mistakes

Prints one summary line; exits 1 with the faults when anything fails.
"""

import html
import json
import math
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from key_items import key_items  # noqa: E402

MINUS = "\u2212"
faults = []


class Counts:
    problems = 0
    choices = 0
    mistakes = 0
    slips = 0
    pdf_problems = 0
    grid_rows = 0
    quiz_questions = 0


def fault(where, what):
    faults.append(f"{where}: {what}")


# ---- Reading the machine form: polynomials in exact fractions --------------
# A polynomial is a dict {(power of x, of y, of z, of m, of w): Fraction};
# w stands for an absolute value the caller took out.

VARIABLES = "xyzmw"
TOKEN = re.compile(r"\s*(\d+(?:\.\d+)?|[xyzmwi]|\*|/|\^|\+|-|\(|\))")


def tokens(text):
    out, at = [], 0
    text = text.strip()
    while at < len(text):
        m = TOKEN.match(text, at)
        if not m:
            raise ValueError(f"unreadable at {text[at:]!r}")
        out.append(m.group(1))
        at = m.end()
    return out


def constant(value):
    return {(0, 0, 0, 0, 0): Fraction(value)} if value != 0 else {}


def add(p, q, sign=1):
    r = dict(p)
    for k, v in q.items():
        r[k] = r.get(k, Fraction(0)) + sign * v
        if r[k] == 0:
            del r[k]
    return r


def multiply(p, q):
    r = {}
    for k1, v1 in p.items():
        for k2, v2 in q.items():
            k = tuple(a + b for a, b in zip(k1, k2))
            r[k] = r.get(k, Fraction(0)) + v1 * v2
            if r[k] == 0:
                del r[k]
    return r


def as_number(p):
    if any(k != (0, 0, 0, 0, 0) for k in p):
        raise ValueError("not a number")
    return p.get((0, 0, 0, 0, 0), Fraction(0))


class Parser:
    def __init__(self, text):
        self.t = tokens(text)
        self.i = 0

    def peek(self):
        return self.t[self.i] if self.i < len(self.t) else None

    def take(self, want=None):
        token = self.peek()
        if token is None or (want is not None and token != want):
            raise ValueError(f"expected {want!r}, found {token!r}")
        self.i += 1
        return token

    def expression(self):
        value = self.term()
        while self.peek() in ("+", "-"):
            sign = 1 if self.take() == "+" else -1
            value = add(value, self.term(), sign)
        return value

    def term(self):
        value = self.factor()
        while self.peek() in ("*", "/"):
            if self.take() == "*":
                value = multiply(value, self.factor())
            else:
                divisor = as_number(self.factor())
                value = {k: v / divisor for k, v in value.items()}
        return value

    def factor(self):
        if self.peek() == "-":
            self.take()
            return {k: -v for k, v in self.factor().items()}
        base = self.atom()
        if self.peek() == "^":
            self.take()
            power = int(self.take())
            result = constant(1)
            for _ in range(power):
                result = multiply(result, base)
            return result
        return base

    def atom(self):
        token = self.take()
        if token == "(":
            value = self.expression()
            self.take(")")
            return value
        if token in VARIABLES:
            key = [0] * 5
            key[VARIABLES.index(token)] = 1
            return {tuple(key): Fraction(1)}
        if token == "i":
            raise ValueError("i outside a complex answer")
        return constant(Fraction(token))


def polynomial(text):
    parser = Parser(text)
    value = parser.expression()
    if parser.peek() is not None:
        raise ValueError(f"left over in {text!r}")
    return value


def linear(text, names="xyz"):
    """A linear expression as its coefficients of `names` and its constant."""
    p = polynomial(text)
    out = []
    for v in names:
        key = [0] * 5
        key[VARIABLES.index(v)] = 1
        out.append(p.pop(tuple(key), Fraction(0)))
    c = p.pop((0, 0, 0, 0, 0), Fraction(0))
    if p:
        raise ValueError(f"not linear: {text!r}")
    return out, c


def split_top(text, separator):
    parts, depth, start, i = [], 0, 0, 0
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


RELATION = re.compile(r" (<=|>=|<|>|=) ")


def relation(text):
    """"a < b <= c" as ([sides], [relations])."""
    pieces = RELATION.split(text.strip())
    if len(pieces) < 3:
        raise ValueError(f"no relation in {text!r}")
    return pieces[0::2], pieces[1::2]


# ---- Sets of real numbers ---------------------------------------------------
# A set is a sorted tuple of disjoint intervals (low, low closed, high, high
# closed), None for an infinite end.

REALS = ((None, False, None, False),)
EMPTY = ()


def normal(intervals):
    kept = []
    for lo, lc, hi, hc in intervals:
        lc = lc and lo is not None
        hc = hc and hi is not None
        if lo is not None and hi is not None and (hi < lo or (lo == hi and not (lc and hc))):
            continue
        kept.append((lo, lc, hi, hc))
    kept.sort(key=lambda i: (i[0] is not None, i[0] if i[0] is not None else 0, not i[1]))
    out = []
    for lo, lc, hi, hc in kept:
        if out:
            plo, plc, phi, phc = out[-1]
            if phi is None or lo is None or lo < phi or (lo == phi and (phc or lc)):
                if phi is None:
                    continue
                if hi is None or hi > phi:
                    out[-1] = (plo, plc, hi, hc)
                elif hi == phi:
                    out[-1] = (plo, plc, phi, phc or hc)
                continue
        out.append((lo, lc, hi, hc))
    return tuple(out)


def union(a, b):
    return normal(list(a) + list(b))


def intersection(a, b):
    out = []
    for lo1, lc1, hi1, hc1 in a:
        for lo2, lc2, hi2, hc2 in b:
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
            out.append((lo, lc, hi, hc))
    return normal(out)


def points(values):
    return normal([(v, True, v, True) for v in values])


def half_line(rel, boundary):
    """x rel boundary."""
    if rel == "=":
        return points([boundary])
    closed = rel in ("<=", ">=")
    if rel in ("<", "<="):
        return ((None, False, boundary, closed),)
    return ((boundary, closed, None, False),)


FLIP = {"<": ">", "<=": ">=", ">": "<", ">=": "<=", "=": "="}
HOLDS = {"<": lambda a, b: a < b, "<=": lambda a, b: a <= b, ">": lambda a, b: a > b,
         ">=": lambda a, b: a >= b, "=": lambda a, b: a == b}


def linear_set(p, q, rel, r, s, turn="right", added=False):
    """The x with p x + q rel r x + s, as a student finds them who divides by
    n = p − r and turns the sign when n < 0 ("right"), never or always; with
    `added` the number q is moved across without its sign."""
    n = p - r
    if n == 0:
        return REALS if HOLDS[rel](q, s) else EMPTY
    boundary = ((s + q) if added else (s - q)) / n
    turned = turn == "always" or (turn == "right" and n < 0)
    return half_line(FLIP[rel] if turned else rel, boundary)


def toggled(intervals):
    return normal([(lo, not lc, hi, not hc) for lo, lc, hi, hc in intervals])


# ---- Answers as values ------------------------------------------------------
# ("set", intervals): the solutions of an equation or inequality in x (points
# for the roots); ("complex", re, im); ("pair", (x, y)); ("triple", (x, y,
# z)); ("slope", m or None); ("line", (a, b, c)) scaled so that the first of
# a and b that is not 0 is 1. With the places of a decimal sheet, every
# number compared as its rounding.

WORDS = {"no solution": EMPTY, "all real numbers": REALS}


def rounded(value, places):
    scaled = value * 10 ** places
    magnitude = (abs(scaled.numerator) * 2 + scaled.denominator) // (2 * scaled.denominator)
    return Fraction(-magnitude if scaled < 0 else magnitude, 10 ** places)


def line_key(a, b, c):
    first = a if a != 0 else b
    return (a / first, b / first, c / first)


def key(value, places):
    """The value as it is compared: a decimal sheet's numbers as written."""
    if not places:
        return value
    r = lambda v: None if v is None else rounded(v, places)
    kind = value[0]
    if kind == "set":
        return ("set", normal([(r(lo), lc, r(hi), hc) for lo, lc, hi, hc in value[1]]))
    if kind in ("pair", "triple"):
        return (kind, tuple(r(v) for v in value[1]))
    return value


class Written:
    """A choice read from its machine form: its value, and its numbers in
    the order it writes them (what the near-miss rule moves)."""

    def __init__(self, value, numbers=None, extra=None):
        self.value = value
        self.numbers = numbers or []
        self.extra = extra or {}


def read_assignments(text, names):
    parts = split_top(text, " and ")
    values = []
    for part, name in zip(parts, names):
        left, right = part.split(" = ")
        if left.strip() != name:
            raise ValueError(f"{part!r} is not {name} = …")
        values.append(as_number(polynomial(right)))
    if len(parts) != len(names):
        raise ValueError(f"{text!r} has not {len(names)} values")
    return values


def read_complex(text):
    """"x = re + im*i or x = re - im*i"."""
    parts = split_top(text, " or ")
    if len(parts) != 2:
        return None
    seen = []
    for part in parts:
        m = re.fullmatch(r"x = (.+?) ([+-]) (?:(.+)\*)?i", part.strip())
        if not m:
            return None
        re_part = as_number(polynomial(m.group(1)))
        im = as_number(polynomial(m.group(3))) if m.group(3) else Fraction(1)
        seen.append((re_part, im if m.group(2) == "+" else -im))
    (r1, i1), (r2, i2) = seen
    if r1 != r2 or i1 != -i2 or i1 <= 0:
        raise ValueError(f"{text!r} is not re ± im·i")
    return Written(("complex", r1, i1), [r1, i1])


def read_solutions(text):
    """Roots, no solution, every number, or an inequality's solution set."""
    text = text.strip()
    if text in WORDS:
        return Written(("set", WORDS[text]), [], {"words": text})
    if "*i" in text or text.endswith(" i") or " i or" in text:
        return read_complex(text)
    result = EMPTY
    numbers = []
    intervals = []
    for part in split_top(text, " or "):
        sides, relations = relation(part)
        if len(sides) == 2 and sides[0].strip() == "x":
            bound = as_number(polynomial(sides[1]))
            numbers.append(bound)
            piece = half_line(relations[0], bound)
        elif len(sides) == 3 and sides[1].strip() == "x":
            lo, hi = as_number(polynomial(sides[0])), as_number(polynomial(sides[2]))
            numbers += [lo, hi]
            piece = ((lo, relations[0] == "<=", hi, relations[1] == "<="),)
        else:
            raise ValueError(f"{part!r} is not a relation of x")
        intervals += list(piece)
        result = union(result, piece)
    return Written(("set", result), numbers, {"intervals": intervals})


def read_line(text):
    """A line's equation, or the two of a point-slope answer (the same line
    twice): its value, and its point-slope point."""
    parts = split_top(text, " and ")
    lines = []
    for part in parts:
        left, right = part.split(" = ")
        (a, b), c = linear(left + " - (" + right + ")", "xy")
        if a == 0 and b == 0:
            raise ValueError(f"{part!r} is no line")
        lines.append(line_key(a, b, -c))
    if len(set(lines)) != 1:
        raise ValueError(f"{text!r}: two different lines")
    extra = {"parts": len(parts), "text": parts[0]}
    if len(parts) == 2:
        m = re.fullmatch(r"y(?: ([+-]) (\S+))? = .*", parts[0].strip())
        y0 = Fraction(0)
        if m and m.group(1):
            y0 = Fraction(m.group(2)) * (1 if m.group(1) == "-" else -1)
        inner = re.search(r"\(x ([+-]) ([^)]+)\)", parts[0])
        x0 = Fraction(0)
        if inner:
            x0 = Fraction(inner.group(2)) * (1 if inner.group(1) == "-" else -1)
        extra["point"] = (x0, y0)
    return Written(("line", lines[0]), [], extra)


def read_slope(text):
    text = text.strip()
    if text == "the slope is undefined":
        return Written(("slope", None), [])
    left, right = text.split(" = ")
    if left != "m":
        raise ValueError(f"{text!r} is no slope")
    m = as_number(polynomial(right))
    return Written(("slope", m), [m])


# ---- The kinds: each problem read back and solved ---------------------------

def sides_of(text):
    sides, relations = relation(text)
    return sides, relations


class Problem:
    """A problem as its kind reads it: `data` for the mistakes, `truth` its
    answer, `read` how its answers are read, `places` of a decimal sheet."""


def linear_terms(side):
    """A side's top-level terms with their signs: "3/2*(x + 6) - 2" is
    [(+1, "3/2*(x + 6)"), (-1, "2")]."""
    side = side.strip()
    terms = []
    for i, part in enumerate(split_top(side, " + ")):
        for j, piece in enumerate(split_top(part, " - ")):
            terms.append((1 if j == 0 else -1, piece.strip()))
    return terms


GROUP = re.compile(r"(-)?(?:(\d+(?:/\d+)?)\*)?\(x ([+-]) (\d+(?:/\d+)?)\)")


def first_term_only(side):
    """The side as read by a student who multiplies only the first term in
    parentheses: k(x + b) as kx + b. Its form p x + q."""
    p = q = Fraction(0)
    for sign, term in linear_terms(side):
        m = GROUP.fullmatch(term)
        if m:
            k = Fraction(m.group(2) or 1) * (-1 if m.group(1) else 1) * sign
            p += k
            q += Fraction(m.group(4)) * (1 if m.group(3) == "+" else -1)
        else:
            (c,), d = linear(term, "x")
            p += sign * c
            q += sign * d
    return p, q


def solve2(rows):
    (a1, b1, c1), (a2, b2, c2) = rows
    det = a1 * b2 - a2 * b1
    if det == 0:
        return None
    return ((c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det)


def solve3(rows):
    m = [list(r) for r in rows]
    for col in range(3):
        pivot = next((i for i in range(col, 3) if m[i][col] != 0), None)
        if pivot is None:
            return None
        m[col], m[pivot] = m[pivot], m[col]
        for i in range(3):
            if i != col and m[i][col] != 0:
                f = m[i][col] / m[col][col]
                m[i] = [a - f * b for a, b in zip(m[i], m[col])]
    return tuple(m[i][3] / m[i][i] for i in range(3))


def square_root(n):
    """The whole square root of a whole n ≥ 0 that is a square, else None."""
    if n < 0 or n.denominator != 1:
        return None
    r = math.isqrt(int(n))
    return Fraction(r) if r * r == n else None


def one_unknown_truth(statement):
    """The solutions of a statement in x: relations (chains), "or", an
    absolute value of a linear expression split into its cases."""
    parts = split_top(statement, " or ")
    if len(parts) > 1:
        result = EMPTY
        for part in parts:
            result = union(result, one_unknown_truth(part))
        return result
    sides, relations = relation(statement)
    result = REALS
    for i, rel in enumerate(relations):
        result = intersection(result, relation_truth(sides[i], rel, sides[i + 1]))
    return result


def take_absolute(side):
    """side = a·|inner| + c: (a, inner, c), or None without an abs()."""
    at = side.find("abs(")
    if at < 0:
        return None
    depth, end = 0, None
    for i in range(at + 3, len(side)):
        depth += side[i] == "("
        depth -= side[i] == ")"
        if depth == 0:
            end = i
            break
    inner = side[at + 4:end]
    (a,), c = linear(side[:at] + "w" + side[end + 1:], "w")
    return a, inner, c


def relation_truth(left, rel, right):
    absolute = take_absolute(left)
    if absolute is None:
        (p,), q = linear(left, "x")
        (r,), s = linear(right, "x")
        return linear_set(p, q, rel, r, s)
    # a|u| + c rel d, u = px + q: the cases u ≥ 0 and u < 0.
    a, inner, c = absolute
    (p,), q = linear(inner, "x")
    d = as_number(polynomial(right))
    out = EMPTY
    for sign in (1, -1):
        case = linear_set(a * sign * p, a * sign * q + c, rel, Fraction(0), d)
        where = linear_set(p, q, ">=" if sign > 0 else "<", Fraction(0), Fraction(0))
        out = union(out, intersection(case, where))
    return out


# The kinds' mistakes as the README names them, each a function of the
# problem's data giving the answer's value, or None where it does not apply.

def linear_mistakes():
    def data(e):
        (a,), b = linear(e["left"], "x")
        (_,), c = linear(e["right"], "x")
        return a, b, c
    root = lambda v: ("set", points([v]))
    return [
        ("added b", lambda d: root((d[2] + d[1]) / d[0])),
        ("sign of the answer", lambda d: root(-(d[2] - d[1]) / d[0])),
        ("divided the wrong way", lambda d: root(d[0] / (d[2] - d[1])) if d[2] != d[1] else None),
        ("divided first", lambda d: root(d[2] / d[0] - d[1])),
        ("multiplied by a", lambda d: root((d[2] - d[1]) * d[0])),
    ], data


def quadratic_mistakes():
    def data(e):
        p = polynomial(e["left"] + " - (" + e["right"] + ")")
        a = p.get((2, 0, 0, 0, 0), Fraction(0))
        b = p.get((1, 0, 0, 0, 0), Fraction(0))
        c = p.get((0, 0, 0, 0, 0), Fraction(0))
        d = b * b - 4 * a * c
        return {"a": a, "b": b, "c": c, "s": square_root(d), "t": square_root(-d)}

    def real(f):
        return lambda d: f(d) if d["s"] is not None else None

    def cplx(f):
        return lambda d: f(d) if d["s"] is None and d["t"] is not None else None

    re_ = lambda d: -d["b"] / (2 * d["a"])
    im_ = lambda d: abs(d["t"] / (2 * d["a"]))
    roots = lambda *vs: ("set", points(vs))
    return [
        ("signs of the roots", real(lambda d: roots((d["b"] + d["s"]) / (2 * d["a"]),
                                                    (d["b"] - d["s"]) / (2 * d["a"])))),
        ("b without its minus", cplx(lambda d: ("complex", -re_(d), im_(d)))),
        ("one root only", real(lambda d: roots((-d["b"] + d["s"]) / (2 * d["a"]))
                               if d["s"] != 0 else None)),
        ("a instead of 2a", lambda d: roots((-d["b"] + d["s"]) / d["a"], (-d["b"] - d["s"]) / d["a"])
         if d["s"] is not None else ("complex", 2 * re_(d), 2 * im_(d)) if d["t"] is not None
         else None),
        ("only the root over 2a", lambda d: roots(-d["b"] + d["s"] / (2 * d["a"]),
                                                  -d["b"] - d["s"] / (2 * d["a"]))
         if d["s"] is not None else ("complex", -d["b"], im_(d)) if d["t"] is not None
         else None),
        ("root of a negative as real", cplx(lambda d: roots(re_(d) - im_(d), re_(d) + im_(d)))),
    ], data


def systems_mistakes():
    def data(equations):
        rows = []
        for e in equations:
            (a, b), c0 = linear(e["left"], "xy")
            (_, _), c = linear(e["right"], "xy")
            rows.append((a, b, c - c0))
        return rows

    def both(rows):
        return next((r for r in rows if r[0] != 0 and r[1] != 0), None)

    def substitution(rows, x, y):
        r = both(rows)
        return None if r is None else ("pair", ((r[2] + r[1] * y) / r[0], y))

    def added(rows, x, y):
        (a1, b1, c1), (a2, b2, c2) = rows
        den = a1 * b2 + a2 * b1
        if b1 == 0 or b2 == 0 or den == 0:
            return None
        wx = (c1 * b2 + c2 * b1) / den
        return ("pair", (wx, (c1 - a1 * wx) / b1))

    def sign_of_x(rows, x, y):
        r = both(rows)
        if r is None or x == 0:
            return None
        return ("pair", (-x, (r[2] - r[0] * -x) / r[1]))

    return [
        ("x and y swapped", lambda d: ("pair", (d[1][1], d[1][0]))),
        ("substitution sign slip", lambda d: substitution(d[0], *d[1])),
        ("added for subtracted", lambda d: added(d[0], *d[1])),
        ("sign of x", lambda d: sign_of_x(d[0], *d[1])),
    ], data


def multistep_mistakes():
    def data(e):
        (p,), q = linear(e["left"], "x")
        (r,), s = linear(e["right"], "x")
        return {"p": p, "q": q, "r": r, "s": s, "left": e["left"], "right": e["right"]}

    root = lambda v: ("set", points([v]))

    def first_only(d):
        p, q = first_term_only(d["left"])
        r, s = first_term_only(d["right"])
        return None if p == r else root((s - q) / (p - r))

    cancels = lambda d: d["p"] == d["r"]
    return [
        ("distributed to the first term only", first_only),
        ("moved x without its sign", lambda d: root((d["s"] - d["q"]) / (d["p"] + d["r"]))
         if d["r"] != 0 and d["p"] + d["r"] != 0 else None),
        ("moved the number without its sign", lambda d: root((d["s"] + d["q"]) / (d["p"] - d["r"]))
         if d["q"] != 0 and not cancels(d) else None),
        ("sign of the answer", lambda d: root(-(d["s"] - d["q"]) / (d["p"] - d["r"]))
         if not cancels(d) else None),
        ("divided the wrong way", lambda d: root((d["p"] - d["r"]) / (d["s"] - d["q"]))
         if not cancels(d) and d["s"] != d["q"] else None),
        ("0 = 0 read as x = 0", lambda d: root(Fraction(0)) if cancels(d) else None),
        ("true and false confused", lambda d: ("set", EMPTY if d["q"] == d["s"] else REALS)
         if cancels(d) else None),
    ], data


def inequality_mistakes():
    def single(text):
        sides, relations = relation(text)
        (p,), q = linear(sides[0], "x")
        (r,), s = linear(sides[1], "x")
        return {"text": text, "left": sides[0], "right": sides[1], "rel": relations[0],
                "p": p, "q": q, "r": r, "s": s}

    def data(e):
        text = e["statement"]
        parts = split_top(text, " or ")
        if len(parts) > 1:
            return {"form": "or", "parts": [single(p) for p in parts]}
        sides, relations = relation(text)
        if len(sides) == 3:
            (a,), b = linear(sides[1], "x")
            return {"form": "chain", "lo": as_number(polynomial(sides[0])),
                    "hi": as_number(polynomial(sides[2])), "r1": relations[0],
                    "r2": relations[1], "a": a, "b": b}
        return {"form": "single", "one": single(text)}

    def solved(one, turn="right", added=False):
        return linear_set(one["p"], one["q"], one["rel"], one["r"], one["s"], turn, added)

    def chain(d, turn="right", shift="right"):
        by = {"right": -d["b"], "added": d["b"], "middle": Fraction(0)}[shift]
        e1, e2 = (d["lo"] + by) / d["a"], (d["hi"] + by) / d["a"]
        c1, c2 = d["r1"] == "<=", d["r2"] == "<="
        turned = turn == "always" or (turn == "right" and d["a"] < 0)
        if turned:
            return normal([(e2, c2, e1, c1)])
        return normal([(e1, c1, e2, c2)])

    def either(d, turn="right", added=False, both=False):
        result = REALS if both else EMPTY
        for one in d["parts"]:
            piece = solved(one, turn, added)
            result = intersection(result, piece) if both else union(result, piece)
        return result

    def not_turned(d, truth):
        if d["form"] == "single":
            return solved(d["one"], "never") if d["one"]["p"] - d["one"]["r"] < 0 else None
        if d["form"] == "chain":
            return chain(d, "never") if d["a"] < 0 else None
        return either(d, "never") if any(o["p"] - o["r"] < 0 for o in d["parts"]) else None

    def needlessly(d, truth):
        if d["form"] == "single":
            return solved(d["one"], "always") if d["one"]["p"] - d["one"]["r"] > 0 else None
        if d["form"] == "chain":
            return chain(d, "always") if d["a"] > 0 else None
        return either(d, "always") if any(o["p"] - o["r"] > 0 for o in d["parts"]) else None

    def moved(d, truth):
        if d["form"] == "single":
            return solved(d["one"], "right", True) if d["one"]["q"] != 0 else None
        if d["form"] == "chain":
            return chain(d, "right", "added") if d["b"] != 0 else None
        return either(d, "right", True) if any(o["q"] != 0 for o in d["parts"]) else None

    def middle(d, truth):
        return chain(d, "right", "middle") if d["form"] == "chain" and d["b"] != 0 else None

    def first_only(d, truth):
        if d["form"] != "single":
            return None
        one = d["one"]
        p, q = first_term_only(one["left"])
        r, s = first_term_only(one["right"])
        if (p, q, r, s) == (one["p"], one["q"], one["r"], one["s"]):
            return None
        return linear_set(p, q, one["rel"], r, s)

    def and_for_or(d, truth):
        return either(d, both=True) if d["form"] == "or" else None

    wrap = lambda f: (lambda d: (lambda v: None if v is None else ("set", v))(f(d[0], d[1])))
    return [
        ("sign not turned", wrap(not_turned)),
        ("sign turned needlessly", wrap(needlessly)),
        ("open and closed ends swapped", wrap(lambda d, truth: toggled(truth))),
        ("moved the number without its sign", wrap(moved)),
        ("number taken from the middle only", wrap(middle)),
        ("distributed to the first term only", wrap(first_only)),
        ("and for or", wrap(and_for_or)),
    ], data


def absolute_mistakes():
    def data(e):
        a, inner, c = take_absolute(e["left"])
        (p,), q = linear(inner, "x")
        d = as_number(polynomial(e["right"]))
        return {"a": a, "c": c, "p": p, "q": q, "d": d, "h": (d - c) / a}

    roots = lambda *vs: ("set", points(vs))

    def solve(p, q, h):
        return ("set", EMPTY) if h < 0 else roots((-h - q) / p, (h - q) / p)

    return [
        ("one case only", lambda d: roots((d["h"] - d["q"]) / d["p"]) if d["h"] > 0 else None),
        ("split before isolating", lambda d: roots(
            (d["d"] - d["c"] - d["a"] * d["q"]) / (d["a"] * d["p"]),
            (-d["d"] - d["c"] - d["a"] * d["q"]) / (d["a"] * d["p"]))
         if d["a"] != 1 or d["c"] != 0 else None),
        ("moved c without its sign", lambda d: solve(d["p"], d["q"], (d["d"] + d["c"]) / d["a"])
         if d["c"] != 0 else None),
        ("sign inside the bars", lambda d: solve(d["p"], -d["q"], d["h"])
         if d["q"] != 0 and d["h"] >= 0 else None),
        ("negative absolute value solved", lambda d: roots((d["h"] - d["q"]) / d["p"],
                                                           (-d["h"] - d["q"]) / d["p"])
         if d["h"] < 0 else None),
        ("|\u2026| = 0 taken as no solution", lambda d: ("set", EMPTY) if d["h"] == 0 else None),
    ], data


def systems3_mistakes():
    def data(equations):
        rows = []
        for e in equations:
            (a, b, c), k = linear(e["left"], "xyz")
            rows.append((a, b, c, as_number(polynomial(e["right"])) - k))
        return rows

    def z_carried(rows, v):
        x, y, z = v
        if z == 0:
            return None
        z = -z
        for i, j in ((0, 1), (0, 2), (1, 2)):
            p, q = rows[i], rows[j]
            xy = solve2([(p[0], p[1], p[3] - p[2] * z), (q[0], q[1], q[3] - q[2] * z)])
            if xy is not None:
                return ("triple", (xy[0], xy[1], z))
        return None

    return [
        ("x and y swapped", lambda d: ("triple", (d[1][1], d[1][0], d[1][2]))),
        ("y and z swapped", lambda d: ("triple", (d[1][0], d[1][2], d[1][1]))),
        ("sign of z carried", lambda d: z_carried(d[0], d[1])),
        ("sign of y", lambda d: ("triple", (d[1][0], -d[1][1], d[1][2]))),
    ], data


def slope_through(p, q):
    return None if p[0] == q[0] else (q[1] - p[1]) / (q[0] - p[0])


def line_through(point, slope):
    x0, y0 = point
    if slope is None:
        return line_key(Fraction(1), Fraction(0), x0)
    return line_key(slope, Fraction(-1), slope * x0 - y0)


def slope_of_key(k):
    a, b, _ = k
    return None if b == 0 else -a / b


def perpendicular(slope):
    return Fraction(0) if slope is None else (None if slope == 0 else -1 / slope)


def line_mistakes():
    def data(problem, truth_key):
        given = problem["given"]
        pts = [(Fraction(p["x"]), Fraction(p["y"])) for p in given["points"]]
        other = None
        relation_ = None
        for name in ("parallel_to", "perpendicular_to"):
            if name in given:
                g = given[name]
                other = line_key(Fraction(g["a"]), Fraction(g["b"]), Fraction(g["c"]))
                relation_ = name
        return {"points": pts, "other": other, "relation": relation_, "truth": truth_key}

    L = lambda pt, m: ("line", line_through(pt, m))

    def slope_value(d):
        if d["truth"][0] == "slope":
            return d["truth"][1]
        return slope_of_key(d["truth"][1])

    def run_over_rise(d):
        if d["truth"][0] != "slope":
            return None
        (x1, y1), (x2, y2) = d["points"]
        return ("slope", None if y2 == y1 else (x2 - x1) / (y2 - y1))

    def orders(d):
        m = slope_value(d) if d["truth"][0] == "slope" else None
        return ("slope", -m) if d["truth"][0] == "slope" and m not in (None, 0) else None

    def added_coordinates(d):
        if d["truth"][0] != "slope":
            return None
        (x1, y1), (x2, y2) = d["points"]
        return ("slope", (y1 + y2) / (x1 + x2)) if x1 + x2 != 0 else None

    def zero_undefined(d):
        if d["truth"][0] != "slope":
            return None
        m = d["truth"][1]
        if m is None:
            return ("slope", Fraction(0))
        return ("slope", None) if m == 0 else None

    def is_line(d):
        return d["truth"][0] == "line"

    def line_run_over_rise(d):
        if not is_line(d) or len(d["points"]) != 2:
            return None
        (x1, y1), (x2, y2) = d["points"]
        return L(d["points"][0], None if y2 == y1 else (x2 - x1) / (y2 - y1))

    def slope_sign(d):
        m = slope_value(d)
        return L(d["points"][0], -m) if is_line(d) and m not in (None, 0) else None

    def intercept_sign(d):
        m = slope_value(d)
        x0, y0 = d["points"][0]
        if not is_line(d) or m is None or d["form"] == "point-slope" or m * x0 == 0:
            return None
        return L((Fraction(0), y0 + m * x0), m)

    def point_signs(d):
        x0, y0 = d["points"][0]
        if not is_line(d) or d["form"] != "point-slope" or (x0 == 0 and y0 == 0):
            return None
        return L((-x0, -y0), slope_value(d))

    def point_swapped(d):
        x0, y0 = d["points"][0]
        if not is_line(d) or d["form"] != "point-slope" or x0 == y0:
            return None
        return L((y0, x0), slope_value(d))

    def confused(d):
        if not is_line(d) or d["other"] is None:
            return None
        s = slope_of_key(d["other"])
        return L(d["points"][0], perpendicular(s) if d["relation"] == "parallel_to" else s)

    def reciprocal(d):
        if not is_line(d) or d["relation"] != "perpendicular_to":
            return None
        s = slope_of_key(d["other"])
        return L(d["points"][0], 1 / s) if s not in (None, 0) else None

    def moved_x(d):
        m = slope_value(d)
        if not is_line(d) or d["form"] != "standard" or m in (None, 0):
            return None
        a, b, c = d["truth"][1]
        return L((Fraction(0), c / b), -m)

    def vertical_horizontal(d):
        if not is_line(d):
            return None
        m = slope_value(d)
        if m is None:
            return L(d["points"][0], Fraction(0))
        return L(d["points"][0], None) if m == 0 else None

    return [
        ("run over rise", run_over_rise),
        ("subtracted in different orders", orders),
        ("added the coordinates", added_coordinates),
        ("0 and undefined confused", zero_undefined),
        ("slope as run over rise", line_run_over_rise),
        ("parallel and perpendicular confused", confused),
        ("reciprocal without the minus", reciprocal),
        ("sign of the slope", slope_sign),
        ("sign of the intercept", intercept_sign),
        ("signs of the point", point_signs),
        ("coordinates of the point swapped", point_swapped),
        ("moved x without its sign", moved_x),
        ("vertical and horizontal confused", vertical_horizontal),
    ], data


# ---- The expression kinds: values in SymPy, x and y taken as positive -------

_sympy = None


def sym():
    """SymPy and the unknowns, loaded when an expression kind needs them."""
    global _sympy
    if _sympy is None:
        import sympy
        from sympy.parsing.sympy_parser import parse_expr
        x, y = sympy.symbols("x y", positive=True)
        _sympy = (sympy, parse_expr, x, y)
    return _sympy


_parsed = {}


def expr(text):
    if text not in _parsed:
        sympy, parse_expr, x, y = sym()
        _parsed[text] = parse_expr(text.replace("^", "**"),
                                   local_dict={"x": x, "y": y, "sqrt": sympy.sqrt})
    return _parsed[text]


def expr_key(e):
    sympy = sym()[0]
    return ("expr", sympy.srepr(sympy.expand(e)))


def top_terms(text):
    """A sum's top-level terms with their signs (a leading minus the first
    term's)."""
    text = text.strip()
    out, depth, start, sign = [], 0, 0, 1
    i = 0
    if text.startswith("-"):
        sign, start, i = -1, 1, 1
    while i < len(text):
        c = text[i]
        depth += c == "("
        depth -= c == ")"
        if depth == 0 and text.startswith(" + ", i) or depth == 0 and text.startswith(" - ", i):
            out.append((sign, text[start:i]))
            sign = 1 if text[i + 1] == "+" else -1
            i += 3
            start = i
            continue
        i += 1
    out.append((sign, text[start:]))
    return out


def product_parts(text):
    """A product as FactoredNode and the product sheets write it: the number
    in front (a leading minus in it), the power of x, and each factor in
    parentheses (or a lone sum) with its power, in written order."""
    sympy, _, x, _ = sym()
    text = text.strip()
    constant = Fraction(1)
    if len(top_terms(text)) > 1:
        return constant, 0, [(expr(text), 1)]
    if text.startswith("-"):
        constant, text = -constant, text[1:]
    if text.startswith("(") and matching_close(text, 0) == len(text) - 1 and \
            len(top_terms(text[1:-1])) > 1:
        pass
    pieces, depth, start = [], 0, 0
    for i, c in enumerate(text):
        depth += c == "("
        depth -= c == ")"
        if c == "*" and depth == 0:
            pieces.append(text[start:i])
            start = i + 1
    pieces.append(text[start:])
    power_of_x, factors = 0, []
    for piece in pieces:
        power = 1
        m = re.fullmatch(r"(.*)\^(\d+)", piece)
        base = piece
        if m and (m.group(1).endswith(")") or m.group(1) == "x"):
            base, power = m.group(1), int(m.group(2))
        if base == "x":
            power_of_x += power
        elif base.startswith("("):
            factors.append((expr(base[1:-1]), power))
        else:
            constant *= Fraction(base)
    return constant, power_of_x, factors


def matching_close(text, at):
    depth = 0
    for i in range(at, len(text)):
        depth += text[i] == "("
        depth -= text[i] == ")"
        if depth == 0:
            return i
    return -1


def coefficients(f):
    """A polynomial in x as its coefficients, [c0, c1, …]."""
    sympy, _, x, _ = sym()
    poly = sympy.Poly(f, x)
    return [Fraction(int(c.p), int(c.q)) for c in reversed(poly.all_coeffs())]


def from_coefficients(cs):
    sympy, _, x, _ = sym()
    return sum(sympy.Rational(c.numerator, c.denominator) * x ** i for i, c in enumerate(cs))


def factored_value(constant, power_of_x, factors):
    sympy, _, x, _ = sym()
    value = sympy.Rational(constant.numerator, constant.denominator) * x ** power_of_x
    for f, power in factors:
        value *= f ** power
    return value


def factoring_mistakes():
    def data(problem, right_ascii):
        return {"statement": problem["equations"][0]["ascii"], "right": right_ascii}

    def spread(d):
        constant, px, factors = product_parts(d["right"])
        out = []
        for f, power in factors:
            out += [coefficients(f)] * power
        return constant, px, out

    def value(constant, px, spread_factors):
        return expr_key(factored_value(constant, px, [(from_coefficients(c), 1) for c in spread_factors]))

    def linear(fs):
        return [i for i, c in enumerate(fs) if len(c) == 2 and c[0] != 0]

    def turned(c):
        return [-c[0]] + c[1:]

    def difference_as_square(d):
        if d["right"] == "prime":
            return None
        k, px, fs = spread(d)
        lin = linear(fs)
        for a in range(len(lin)):
            for b in range(a + 1, len(lin)):
                if turned(fs[lin[a]]) == fs[lin[b]]:
                    fs[lin[b]] = fs[lin[a]]
                    return value(k, px, fs)
        return None

    def square_as_difference(d):
        if d["right"] == "prime":
            return None
        k, px, fs = spread(d)
        lin = linear(fs)
        for a in range(len(lin) - 1):
            if fs[lin[a]] == fs[lin[a + 1]]:
                fs[lin[a + 1]] = turned(fs[lin[a + 1]])
                return value(k, px, fs)
        return None

    def factor_signs(d):
        if d["right"] == "prime":
            return None
        k, px, fs = spread(d)
        lin = linear(fs)
        if not lin:
            return None
        for i in lin:
            fs[i] = turned(fs[i])
        return value(k, px, fs)

    def last_sign(d):
        if d["right"] == "prime":
            return None
        k, px, fs = spread(d)
        lin = linear(fs)
        if len(lin) < 2:
            return None
        fs[lin[-1]] = turned(fs[lin[-1]])
        return value(k, px, fs)

    def swapped(d):
        if d["right"] == "prime":
            return None
        k, px, fs = spread(d)
        lin = linear(fs)
        if len(lin) != 2:
            return None
        a, b = lin
        fs[a], fs[b] = [fs[b][0], fs[a][1]], [fs[a][0], fs[b][1]]
        return value(k, px, fs)

    def common_left_out(d):
        if d["right"] == "prime":
            return None
        k, px, fs = spread(d)
        if (abs(k) == 1 and px == 0) or not fs:
            return None
        return value(Fraction(1), 0, fs)

    def last_not_divided(d):
        if d["right"] == "prime":
            return None
        k, px, fs = spread(d)
        if abs(k) == 1 or px != 0 or len(fs) != 1 or fs[0][0] == 0:
            return None
        fs[0] = [fs[0][0] + fs[0][0] * (k - 1)] + fs[0][1:]
        return value(k, px, fs)

    def pair(d, turn):
        if d["right"] != "prime":
            return None
        cs = coefficients(expr(d["statement"]))
        if len(cs) != 3 or any(v.denominator != 1 for v in cs) or cs[0] == 0:
            return None
        c, b, a = (int(v) for v in cs)
        best = None
        for m in range(-abs(c), abs(c) + 1):
            if m == 0 or c % m != 0:
                continue
            n = c // m
            distance = abs(n + a * m - b)
            if best is None or distance < best[0]:
                best = (distance, m, n)
        _, m, n = best
        if turn:
            m, n = -m, -n
        return value(Fraction(1), 0, [[Fraction(m), Fraction(1)], [Fraction(n), Fraction(a)]])

    return [
        ("difference of squares as a square", difference_as_square),
        ("perfect square as a difference of squares", square_as_difference),
        ("signs in the factors", factor_signs),
        ("one sign wrong", last_sign),
        ("numbers on the wrong factors", swapped),
        ("common factor left out", common_left_out),
        ("last term not divided", last_not_divided),
        ("pair with the wrong sum", lambda d: pair(d, False)),
        ("signs of the pair turned", lambda d: pair(d, True)),
    ], data


def product_mistakes():
    def data(problem, right_ascii):
        return {"statement": problem["equations"][0]["ascii"]}

    def parts(d):
        return product_parts(d["statement"])

    def power_of_each_term(d):
        k, px, fs = parts(d)
        sympy, _, x, _ = sym()
        changed, out = False, []
        for f, power in fs:
            terms = sympy.Add.make_args(sympy.expand(f))
            if power >= 2 and len(terms) == 2:
                out.append((sum(t ** power for t in terms), 1))
                changed = True
            else:
                out.append((f, power))
        return expr_key(factored_value(k, px, out)) if changed else None

    def two_binomials(d):
        k, px, fs = parts(d)
        if k != 1 or px != 0 or len(fs) != 2 or any(p != 1 for _, p in fs):
            return None
        cs = [coefficients(f) for f, _ in fs]
        if any(len(c) != 2 for c in cs):
            return None
        (a, p), (b, r) = cs
        return p, a, r, b

    def quadratic(first, middle, last):
        return expr_key(from_coefficients([last, middle, first]))

    def middle_sign(d):
        t = two_binomials(d)
        return None if t is None else quadratic(t[0] * t[2], -(t[0] * t[3] + t[1] * t[2]), t[1] * t[3])

    def first_and_last(d):
        t = two_binomials(d)
        return None if t is None else quadratic(t[0] * t[2], Fraction(0), t[1] * t[3])

    def last_sign(d):
        k, px, fs = parts(d)
        cs = coefficients(factored_value(k, px, fs))
        if cs[0] == 0:
            return None
        cs[0] = -cs[0]
        return expr_key(from_coefficients(cs))

    def first_term_only(d):
        k, px, fs = parts(d)
        sympy, _, x, _ = sym()
        front = k != 1 or px > 0
        if not fs or (not front and len(fs) < 2):
            return None
        if front:
            multiplier = sympy.Rational(k.numerator, k.denominator) * x ** px
            nxt = 0
        else:
            multiplier = fs[0][0] ** fs[0][1]
            nxt = 1
        f, power = fs[nxt]
        cs = coefficients(f)
        terms = [(i, c) for i, c in enumerate(cs) if c != 0]
        if power != 1 or len(terms) < 2:
            return None
        # The factor's terms in written order: the highest power first.
        terms.sort(reverse=True)
        first = sympy.Rational(terms[0][1].numerator, terms[0][1].denominator) * x ** terms[0][0]
        rest = sum(sympy.Rational(c.numerator, c.denominator) * x ** i for i, c in terms[1:])
        result = multiplier * first + rest
        for g, q in fs[nxt + 1:]:
            result *= g ** q
        return expr_key(result)

    return [
        ("power of each term", power_of_each_term),
        ("sign of the middle term", middle_sign),
        ("first and last terms only", first_and_last),
        ("sign of the last term", last_sign),
        ("multiplied into the first term only", first_term_only),
    ], data


def roots_in(text):
    """Each sqrt( … ) of a text: its start, end (past the closing
    parenthesis) and radicand."""
    out, at = [], 0
    while True:
        at = text.find("sqrt(", at)
        if at < 0:
            return out
        end = matching_close(text, at + 4)
        out.append((at, end + 1, text[at + 5:end]))
        at = end + 1


def with_roots(text, change):
    """The text with each root `change` gives a text for put in its place."""
    out, last, changed = "", 0, False
    for start, end, radicand in roots_in(text):
        replaced = change(radicand)
        out += text[last:start] + ("(" + replaced + ")" if replaced is not None else text[start:end])
        changed = changed or replaced is not None
        last = end
    return out + text[last:], changed


def number_part(radicand):
    """A radicand c·x^a·y^b as (c, a, b)."""
    sympy, _, x, y = sym()
    e = sympy.expand(expr(radicand))
    c, rest = e.as_coeff_Mul()
    powers = rest.as_powers_dict()
    return Fraction(int(sympy.Rational(c).p), int(sympy.Rational(c).q)), int(powers.get(x, 0)), \
        int(powers.get(y, 0))


def largest_square_root(n):
    r = 1
    for k in range(2, math.isqrt(n) + 1):
        if n % (k * k) == 0:
            r = k
    return r


def radical_mistakes():
    def data(problem, right_ascii):
        return {"statement": problem["equations"][0]["ascii"]}

    def simplified(radicand):
        sympy = sym()[0]
        return sympy.sqrt(expr(radicand))

    def square_not_rooted(d):
        def change(radicand):
            c, a, b = number_part(radicand)
            t = largest_square_root(c.denominator)
            if c.numerator < 1 or t * t != c.denominator or \
                    (largest_square_root(c.numerator) == 1 and t == 1):
                return None
            coefficient, rest = simplified(radicand).as_coeff_Mul()
            return f"({coefficient**2})*({rest})"
        text, changed = with_roots(d["statement"], change)
        return expr_key(expr(text)) if changed else None

    def radicands_added(d):
        sympy = sym()[0]
        terms = top_terms(d["statement"])
        if len(terms) < 2:
            return None
        front, under = Fraction(0), 0
        for sign, term in terms:
            roots = roots_in(term)
            if len(roots) != 1:
                return None
            start, end, radicand = roots[0]
            c, a, b = number_part(radicand)
            if a or b or c.denominator != 1:
                return None
            front += sign * Fraction(str(sympy.nsimplify(expr(term[:start] + "1" + term[end:]))))
            under += c.numerator
        if under < 1 or front == 0:
            return None
        return expr_key(sympy.Rational(front.numerator, front.denominator) * sympy.sqrt(under))

    def swapped(d):
        def change(radicand):
            if not re.fullmatch(r"\d+", radicand):
                return None
            n = int(radicand)
            s_ = largest_square_root(n)
            r = n // (s_ * s_)
            if s_ == 1 or r == 1 or s_ == r or largest_square_root(s_) != 1:
                return None
            return f"{r}*sqrt({s_})"
        text, changed = with_roots(d["statement"], change)
        return expr_key(expr(text)) if changed else None

    def powers_not_halved(d):
        def change(radicand):
            c, a, b = number_part(radicand)
            if a // 2 == 0 and b // 2 == 0:
                return None
            return f"({simplified(radicand)})*x^{a // 2}*y^{b // 2}"
        text, changed = with_roots(d["statement"], change)
        return expr_key(expr(text)) if changed else None

    def front_left_out(d):
        # The number multiplying a root left out: with its sign where it
        # stands alone (c·√n), not the minus of a quotient (−(c·√n)/d).
        pieces, changed = [], False
        for sign, term in top_terms(d["statement"]):
            m = re.fullmatch(r"\d+\*(sqrt\(.*)", term)
            if m:
                changed = True
                quotient = re.search(r"\)/\d+$", term) is not None
                pieces.append((sign if quotient else 1, m.group(1)))
            else:
                pieces.append((sign, term))
        if not changed:
            return None
        return expr_key(sum(s_ * expr(t) for s_, t in pieces))

    def numerator_only(d):
        text = d["statement"]
        m = re.fullmatch(r"(-?\d+)/(sqrt\(.*\))", text)
        if m:
            return expr_key(expr(m.group(1)) * expr(m.group(2)))
        m = re.fullmatch(r"sqrt\((\d+)/(\d+)\)", text)
        if m:
            p_, q = int(m.group(1)), int(m.group(2))
            if math.isqrt(q) ** 2 == q:
                return None
            return expr_key(sym()[0].sqrt(p_ * q))
        return None

    return [
        ("square factor not rooted", square_not_rooted),
        ("radicands added", radicands_added),
        ("root and rest swapped", swapped),
        ("powers not halved", powers_not_halved),
        ("number in front left out", front_left_out),
        ("numerator only multiplied", numerator_only),
    ], data


def factored_near_misses(text, step):
    """The near-miss rule on a product of factors: each factor's
    coefficients from its constant term up (the factor keeping its degree),
    then the number in front."""
    constant, px, factors = product_parts(text)
    out = []
    cs_all = [(coefficients(f), power) for f, power in factors]
    for index, (cs, power) in enumerate(cs_all):
        for at in range(len(cs)):
            for sign in (1, -1):
                moved = list(cs)
                moved[at] += sign * step
                if moved[at] == 0 or (at == len(cs) - 1 and moved[at] == 0):
                    continue
                new = [(from_coefficients(c), p) for c, p in cs_all]
                new[index] = (from_coefficients(moved), power)
                out.append(expr_key(factored_value(constant, px, new)))
    for sign in (1, -1):
        if constant + sign * step != 0:
            out.append(expr_key(factored_value(constant + sign * step, px,
                                               [(from_coefficients(c), p) for c, p in cs_all])))
    return out


def polynomial_near_misses(text, step):
    """The near-miss rule on a polynomial in standard form: each term's
    coefficient from the last term back, then each root's radicand where it
    stays free of squares."""
    sympy, _, x, y = sym()
    terms = list(top_terms(text))
    out = []
    values = [(sign, expr(t)) for sign, t in terms]
    for i in reversed(range(len(values))):
        for delta in (step, -step):
            sign, t = values[i]
            c, rest = (sign * t).as_coeff_Mul()
            if c + delta == 0:
                continue
            moved = [s_ * v for s_, v in values]
            moved[i] = (c + delta) * rest
            out.append(expr_key(sum(moved)))
    for i in range(len(values)):
        sign, t = values[i]
        roots = roots_in(terms[i][1])
        if not roots:
            continue
        start, end, radicand = roots[0]
        c, a, b = number_part(radicand)
        for delta in (step, -step):
            k = c.numerator + delta
            if k <= 1 or largest_square_root(k) != 1:
                continue
            body = terms[i][1]
            new_radicand = radicand.replace(str(c.numerator), str(k), 1) if c.numerator != 1 or \
                radicand.startswith("1") else f"{k}*{radicand}"
            moved = [s_ * v for s_, v in values]
            moved[i] = sign * expr(body[:start] + "sqrt(" + new_radicand + ")" + body[end:])
            out.append(expr_key(sum(moved)))
    return out


MISTAKES = {
    "linear": linear_mistakes(),
    "quadratic": quadratic_mistakes(),
    "systems": systems_mistakes(),
    "multistep": multistep_mistakes(),
    "inequality": inequality_mistakes(),
    "absolute": absolute_mistakes(),
    "systems3": systems3_mistakes(),
    "line": line_mistakes(),
    "factoring": factoring_mistakes(),
    "product": product_mistakes(),
    "radical": radical_mistakes(),
}
NEAR_MISS = "slip"
LINE_FORMS = {2: "slope-intercept", 3: "point-slope", 4: "slope-intercept", 5: "standard"}


def equation_parts(text):
    sides, relations = relation(text)
    return {"left": sides[0], "right": sides[-1], "statement": text}


class Reader:
    """How a kind's problem is read, solved, and its choices read."""

    def __init__(self, sheet, problem):
        self.kind = sheet["kind"]
        self.sheet = sheet
        self.problem = problem
        self.places = 0
        equations = [e["ascii"] for e in problem["equations"]]
        kind = self.kind
        table, data = MISTAKES[kind]
        self.table = table
        if kind in ("linear", "multistep", "absolute", "inequality"):
            self.read = read_solutions
            self.truth = ("set", one_unknown_truth(equations[0]))
            self.data = data(equation_parts(equations[0]))
        elif kind == "quadratic":
            self.read = read_solutions
            d = data(equation_parts(equations[0]))
            if d["s"] is not None:
                self.truth = ("set", points([(-d["b"] + d["s"]) / (2 * d["a"]),
                                             (-d["b"] - d["s"]) / (2 * d["a"])]))
            elif d["t"] is not None:
                self.truth = ("complex", -d["b"] / (2 * d["a"]), abs(d["t"] / (2 * d["a"])))
            else:
                raise ValueError("roots that are not rational or Gaussian rational")
            self.data = d
        elif kind == "systems":
            self.read = lambda t: (lambda v: Written(("pair", tuple(v)), v))(
                read_assignments(t, "xy"))
            rows = data([equation_parts(e) for e in equations])
            solution = solve2(rows)
            if solution is None:
                raise ValueError("a singular system")
            self.truth = ("pair", solution)
            self.data = (rows, solution)
        elif kind == "systems3":
            self.read = lambda t: (lambda v: Written(("triple", tuple(v)), v))(
                read_assignments(t, "xyz"))
            rows = data([equation_parts(e) for e in equations])
            solution = solve3(rows)
            if solution is None:
                raise ValueError("a singular system")
            self.truth = ("triple", solution)
            self.data = (rows, solution)
        elif kind in ("factoring", "product", "radical"):
            self.read = self.read_expression
            statement = equations[0]
            value = expr(statement)
            self.truth = expr_key(value)
            if kind == "factoring":
                sympy, _, x, _ = sym()
                content, factors = sympy.factor_list(value)
                if content == 1 and len(factors) == 1 and factors[0][1] == 1 and \
                        sympy.degree(factors[0][0], x) >= 2:
                    self.truth = ("prime",)
            self.data = data(problem, problem["answer"]["ascii"])
        elif kind == "line":
            level = sheet["level"]
            self.read = read_slope if level == 1 else read_line
            self.truth = self.line_truth(level)
            self.data = data(problem, self.truth)
            self.data["form"] = LINE_FORMS.get(level)
        else:
            raise ValueError(f"no checker for the kind {kind}")
        shown = problem["answer"].get("values") or []
        if shown and shown[0]["places"] is not None:
            self.places = shown[0]["places"]

    @staticmethod
    def read_expression(text):
        if text == "prime":
            return Written(("prime",), [], {"text": text})
        return Written(expr_key(expr(text)), [], {"text": text})

    def check_right(self, text):
        """A factoring's right answer is the problem factored completely:
        the factors multiply out to it, and each is irreducible."""
        if self.kind != "factoring" or text == "prime":
            return None
        sympy, _, x, _ = sym()
        constant, px, factors = product_parts(text)
        if expr_key(factored_value(constant, px, factors)) != self.truth:
            return f"{text!r} does not multiply out to the problem"
        for f, _ in factors:
            poly = sympy.Poly(f, x)
            if poly.degree() < 1 or not poly.is_irreducible:
                return f"{text!r}: the factor {f} factors further"
        return None

    def line_truth(self, level):
        given = self.problem["given"]
        pts = [(Fraction(p["x"]), Fraction(p["y"])) for p in given["points"]]
        if len(pts) == 2:
            slope = slope_through(*pts)
        elif "slope" in given:
            slope = Fraction(given["slope"])
        else:
            name = "parallel_to" if "parallel_to" in given else "perpendicular_to"
            g = given[name]
            other = slope_of_key(line_key(Fraction(g["a"]), Fraction(g["b"]), Fraction(g["c"])))
            slope = other if name == "parallel_to" else perpendicular(other)
        if level == 1:
            return ("slope", slope)
        return ("line", line_through(pts[0], slope))

    def apply(self, index):
        name, function = self.table[index]
        if self.kind in ("systems", "systems3"):
            return function(self.data)
        if self.kind == "inequality":
            return function((self.data, self.truth[1]))
        return function(self.data)

    def near_misses(self, right, step):
        """The near-miss rule, from the right answer as it is written ("prime"
        from the first wrong choice)."""
        value = right.value
        kind = value[0]
        out = []
        if kind in ("expr", "prime"):
            text = right.extra["text"]
            if kind == "prime":
                text = self.first_wrong
                if text is None:
                    return []
            if self.kind == "factoring":
                return factored_near_misses(text, step)
            return polynomial_near_misses(text, step)
        if kind == "set" and self.kind != "inequality":
            words = right.extra.get("words")
            if words is not None:
                if step == 1:
                    out.append(("set", REALS if words == "no solution" else EMPTY))
                    out.append(("set", points([Fraction(0)])))
                out += [("set", points([Fraction(step)])), ("set", points([Fraction(-step)]))]
                return out
            numbers = right.numbers
            for i in range(len(numbers)):
                for sign in (1, -1):
                    moved = list(numbers)
                    moved[i] += sign * step
                    out.append(("set", points(moved)))
            return out
        if kind == "set":
            intervals = right.extra["intervals"]
            for i, (lo, lc, hi, hc) in enumerate(intervals):
                for end in ("lo", "hi"):
                    if (lo if end == "lo" else hi) is None:
                        continue
                    for sign in (1, -1):
                        moved = list(intervals)
                        if end == "lo":
                            moved[i] = (lo + sign * step, lc, hi, hc)
                        else:
                            moved[i] = (lo, lc, hi + sign * step, hc)
                        if len(normal(moved)) == len(moved):
                            out.append(("set", normal(moved)))
            return out
        if kind == "complex":
            re_, im = value[1], value[2]
            out += [("complex", re_ + step, im), ("complex", re_ - step, im),
                    ("complex", re_, im + step)]
            if im - step > 0:
                out.append(("complex", re_, im - step))
            return out
        if kind in ("pair", "triple"):
            for i in range(len(value[1])):
                for sign in (1, -1):
                    moved = list(value[1])
                    moved[i] += sign * step
                    out.append((kind, tuple(moved)))
            return out
        if kind == "slope":
            if value[1] is None:
                if step == 1:
                    out.append(("slope", Fraction(0)))
                return out + [("slope", Fraction(step)), ("slope", Fraction(-step))]
            return [("slope", value[1] + step), ("slope", value[1] - step)]
        if kind == "line":
            a, b, c = value[1]
            form = self.data["form"]
            for sign in (1, -1):
                by = sign * step
                if form == "standard":
                    # A x + B y = C in whole numbers: C moved by the step.
                    whole = math.lcm(a.denominator, b.denominator, c.denominator)
                    A, B, C = a * whole, b * whole, c * whole
                    g = math.gcd(int(A), int(B), int(C))
                    A, B, C = A / g, B / g, C / g
                    out.append(("line", line_key(A, B, C + by)))
                elif b == 0:
                    out.append(("line", line_key(a, b, c + a * by)))
                elif form == "point-slope":
                    # The answer's point is the given one.
                    x0, y0 = self.data["points"][0]
                    out.append(("line", line_through((x0, y0 + by), slope_of_key(value[1]))))
                else:
                    out.append(("line", line_key(a, b, c + b * by)))
            return out
        return out


def shown_value(value):
    if value[0] == "set":
        parts = []
        for lo, lc, hi, hc in value[1]:
            parts.append(("[" if lc else "(") + ("-inf" if lo is None else str(lo)) + ", " +
                         ("inf" if hi is None else str(hi)) + ("]" if hc else ")"))
        return "{" + " U ".join(parts) + "}"
    return repr(value)


def prove_problem(where, sheet, problem, seen_descriptions):
    choices = problem.get("choices")
    if not choices:
        fault(where, "no choices")
        return
    count = sheet.get("choices")
    if len(choices) != count:
        fault(where, f"{len(choices)} choices, the sheet has {count}")
    reader = Reader(sheet, problem)
    places = reader.places
    truth = key(reader.truth, places)
    written = []
    for i, choice in enumerate(choices):
        Counts.choices += 1
        at = f"{where} choice {choice['label']}"
        if choice["label"] != chr(ord("A") + i):
            fault(at, "labels not A, B, C… in order")
        try:
            w = reader.read(choice["ascii"])
            if w is None:
                raise ValueError("unreadable")
        except (ValueError, KeyError, ZeroDivisionError) as error:
            fault(at, f"unreadable {choice['ascii']!r}: {error}")
            return
        written.append(w)
        mistake = choice["mistake"]
        if choice["right"] != (mistake is None):
            fault(at, "right exactly when it has no mistake")
        if mistake is not None:
            if not mistake["description"]:
                fault(at, "a mistake without its description")
            earlier = seen_descriptions.setdefault(mistake["name"], mistake["description"])
            if earlier != mistake["description"]:
                fault(at, f"the mistake {mistake['name']!r} described two ways")
    keys = [key(w.value, places) for w in written]
    right = [i for i, c in enumerate(choices) if c["right"]]
    proved = [i for i, k in enumerate(keys) if k == truth]
    if len(right) != 1:
        fault(where, f"{len(right)} choices marked right")
        return
    if proved != right:
        fault(where, f"the choices {proved} are the answer {shown_value(truth)}, the one marked "
                     f"right is {right}")
        return
    wrong_texts = [c["ascii"] for c in choices if not c["right"]]
    reader.first_wrong = wrong_texts[0] if wrong_texts else None
    if hasattr(reader, "check_right"):
        problem_with = reader.check_right(choices[right[0]]["ascii"])
        if problem_with:
            fault(where, problem_with)
    # The right one is the problem's answer exactly, not only as written.
    if written[right[0]].value != reader.truth:
        fault(where, f"the right choice {choices[right[0]]['ascii']!r} is not exactly "
                     f"{shown_value(reader.truth)}")
    if len(set(keys)) != len(keys):
        fault(where, "two choices of the same value: " + ", ".join(c["ascii"] for c in choices))
    if sheet["kind"] == "line" and sheet["level"] >= 2:
        prove_line_forms(where, reader, choices, written)
    # The wrong choices, as this checker makes them: the kind's mistakes in
    # order, each kept when it applies and gives a value not had before,
    # then near misses.
    wanted = len(choices) - 1
    expected = []
    taken = [truth]
    for index, (name, _) in enumerate(reader.table):
        if len(expected) >= wanted:
            break
        try:
            value = reader.apply(index)
        except ZeroDivisionError:
            value = None
        if value is None:
            continue
        k = key(value, places)
        if k in taken:
            continue
        taken.append(k)
        expected.append((name, k))
    step = 1
    while len(expected) < wanted and step <= 1000:
        for value in reader.near_misses(written[right[0]], step):
            k = key(value, places)
            if len(expected) < wanted and k not in taken:
                taken.append(k)
                expected.append((NEAR_MISS, k))
        step += 1
    given = [(c["mistake"]["name"], keys[i]) for i, c in enumerate(choices) if not c["right"]]
    if given != expected:
        fault(where, "the wrong choices are " +
              "; ".join(f"{n}: {shown_value(k)}" for n, k in given) + " — the mistakes give " +
              "; ".join(f"{n}: {shown_value(k)}" for n, k in expected))
    Counts.mistakes += sum(1 for n, _ in given if n != NEAR_MISS)
    Counts.slips += sum(1 for n, _ in given if n == NEAR_MISS)


def prove_line_forms(where, reader, choices, written):
    """Every choice of a line problem is written in the form asked for."""
    form = reader.data["form"]
    for choice, w in zip(choices, written):
        at = f"{where} choice {choice['label']}"
        a, b, c = w.value[1]
        if form == "point-slope":
            if b != 0 and a != 0 and w.extra["parts"] != 2:
                fault(at, "not in point-slope form followed by y = mx + b")
        elif form == "standard":
            m = re.fullmatch(r"(.*) = (-?\d+)", w.extra["text"])
            if not m or "y" not in m.group(1) and "x" not in m.group(1):
                fault(at, "not in standard form Ax + By = C")
        elif w.extra["parts"] != 1 or not re.match(r"[xy] = ", w.extra["text"]):
            fault(at, "not in slope-intercept form")


def prove_json(path):
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    descriptions = {}
    for sheet in document["sheets"]:
        for problem in sheet["problems"]:
            where = (f"{os.path.basename(path)} {sheet['kind']} {sheet['root_type']} level "
                     f"{sheet['level']} sheet {sheet['sheet_number']} problem {problem['number']}")
            Counts.problems += 1
            try:
                prove_problem(where, sheet, problem, descriptions)
            except (ValueError, KeyError, TypeError, IndexError, ZeroDivisionError) as error:
                fault(where, f"unreadable: {error!r}")


def prove_same(with_path, without_path):
    sheets = [json.load(open(p, encoding="utf-8"))["sheets"] for p in (with_path, without_path)]
    if len(sheets[0]) != len(sheets[1]):
        fault(with_path, "not as many sheets as without choices")
        return
    for a, b in zip(*sheets):
        if a["sheet_number"] != b["sheet_number"]:
            fault(with_path, "other sheet numbers")
        problems = lambda s: [([e["ascii"] for e in p["equations"]], p["answer"]["ascii"],
                               p.get("given")) for p in s["problems"]]
        if problems(a) != problems(b):
            fault(with_path, f"sheet {a['sheet_number']}: other problems than without choices")
        if "choices" in b or any("choices" in p for p in b["problems"]):
            fault(without_path, "choices without --choices")


# ---- The typeset pages ------------------------------------------------------

WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')


def documents(pdf):
    """The words of each document of a PDF (a document's pages run from
    "Page 1 of n" to "Page n of n"), each word (page, x0, y0, x1, y1, text)."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    pages = []
    for page in re.findall(r"<page[^>]*>(.*?)</page>", out, re.S):
        words = []
        for a, b, c, d, w in WORD.findall(page):
            # A run of text with blanks comes as one word: its words apart,
            # each at its share of the run's width.
            text = html.unescape(w)
            x0, x1 = float(a), float(c)
            per = (x1 - x0) / max(1, len(text))
            at = 0
            for part in text.split(" "):
                if part:
                    words.append((x0 + at * per, float(b), x0 + (at + len(part)) * per, float(d),
                                  part))
                at += len(part) + 1
        pages.append(words)
    docs = []
    for number, words in enumerate(pages):
        texts = [w[4] for w in words]
        at = next((i for i in range(len(texts) - 3) if texts[i] == "Page" and texts[i + 2] == "of"),
                  None)
        first = at is not None and texts[at + 1] == "1"
        if first or not docs:
            docs.append([])
        docs[-1].append([(number,) + w for w in words])
    return docs


def characters(text):
    """What a choice's text is typeset with, in any order: no blanks or
    fraction slashes, and no parentheses or brackets (around a stacked
    fraction they are drawn, not set as text)."""
    return sorted(c for c in text if c not in " /;()[]")


def middle(word):
    return (word[2] + word[4]) / 2


def prove_worksheet(where, sheet, pages, shapes, grid_page):
    words = [w for page in pages for w in page]
    count = sheet["choices"]
    # The grid: from its title on.
    title = next((i for i in range(len(words) - 1)
                  if words[i][5] == "Answer" and words[i + 1][5] == "Grid"), None)
    if title is None:
        fault(where, "no answer grid")
        return
    in_grid = lambda w: (w[0], w[2]) >= (words[title][0], words[title][2] - 0.5)
    cells = [w for w in words if not in_grid(w)]
    grid = [w for w in words if in_grid(w)]
    if grid_page and any(w[0] == words[title][0] for w in cells if re.fullmatch(r"\d+\.", w[5])):
        fault(where, "the answer grid is not on a page of its own")
    labels = [w for w in cells if re.fullmatch(r"\d+\.", w[5])]
    for problem in sheet["problems"]:
        Counts.pdf_problems += 1
        at = f"{where} problem {problem['number']}"
        mine = [w for w in labels if w[5] == f"{problem['number']}."]
        if len(mine) != 1:
            fault(at, f"{len(mine)} labels on the worksheet")
            continue
        label = mine[0]
        page = label[0]
        same_row = [w for w in labels if w[0] == page and abs(middle(w) - middle(label)) < 30
                    and w[1] > label[3]]
        right_edge = min([w[1] for w in same_row] + [10000])
        below = [w[2] for w in labels if w[0] == page and w[2] > label[4] + 5 and
                 abs(w[3] - label[3]) < 3]
        bottom = min(below + [10000])
        cell = [w for w in cells if w[0] == page and label[3] <= w[1] < right_edge and
                label[2] - 15 < w[2] < bottom - 15]
        letters = [w for w in cell if re.fullmatch(r"[A-E]\.", w[5])]
        letters.sort(key=lambda w: (round(middle(w) / 4), w[1]))
        if [w[5] for w in letters] != [chr(ord("A") + i) + "." for i in range(count)]:
            fault(at, f"the choice labels read {[w[5] for w in letters]}")
            continue
        first_line = min(middle(w) for w in letters)
        for i, (letter, choice) in enumerate(zip(letters, problem["choices"])):
            band = [w for w in cell if abs(middle(w) - middle(letter)) < 11 and w[1] >= letter[3] - 0.5
                    and w is not letter and middle(w) > first_line - 11]
            following = [o[1] for o in letters if abs(middle(o) - middle(letter)) < 3 and
                         o[1] > letter[1]]
            band = [w for w in band if w[1] < min(following + [10000])]
            got = characters("".join(w[5] for w in band))
            if got != characters(choice["text"]):
                fault(at, f"choice {choice['label']} reads {''.join(got)!r}, the JSON has "
                          f"{choice['text']!r}")
    prove_grid(where, sheet, grid, shapes)


def prove_grid(where, sheet, grid, shapes):
    """Each problem's number and its letters in a row, evenly spaced, each
    letter in a drawn circle."""
    count = sheet["choices"]
    numbers = [w for w in grid if re.fullmatch(r"\d+\.", w[5])]
    for problem in sheet["problems"]:
        Counts.grid_rows += 1
        at = f"{where} answer grid {problem['number']}"
        mine = [w for w in numbers if w[5] == f"{problem['number']}."]
        if len(mine) != 1:
            fault(at, f"{len(mine)} numbers")
            continue
        number = mine[0]
        row = sorted((w for w in grid if w[0] == number[0] and re.fullmatch(r"[A-E]", w[5]) and
                      abs(middle(w) - middle(number)) < 2 and w[1] > number[3]),
                     key=lambda w: w[1])[:count]
        if [w[5] for w in row] != [chr(ord("A") + i) for i in range(count)]:
            fault(at, f"the letters read {[w[5] for w in row]}")
            continue
        centres = [(w[1] + w[3]) / 2 for w in row]
        gaps = [b - a for a, b in zip(centres, centres[1:])]
        if any(abs(g - gaps[0]) > 0.6 for g in gaps) or not 15 < gaps[0] < 25:
            fault(at, f"the letters are not evenly spaced: {gaps}")
        if not 5 < centres[0] - number[3] < 25:
            fault(at, "the first bubble is not beside the number")
        page_shapes = shapes[number[0]] if shapes is not None else []
        for centre, w in zip(centres, row):
            ring = [s for s in page_shapes if s[0] == "circle" and abs(s[1] - centre) < 1 and
                    abs(s[2] - middle(w)) < 1.5 and 5 < s[3] < 8]
            if shapes is not None and not ring:
                fault(at, f"no circle around {w[5]}")


def reading_order(pages, height):
    """A document's words line by line, top to bottom, left to right, without
    its running headers and page numbers."""
    out = []
    for page in pages:
        words = sorted((w for w in page if 75 < w[2] and w[4] < height - 65), key=lambda w: w[4])
        lines = []
        for w in words:
            if lines and w[4] - lines[-1][-1][4] < 2:
                lines[-1].append(w)
            else:
                lines.append([w])
        for line in lines:
            out += sorted(line, key=lambda w: w[1])
    return out


def sublist_at(words, part):
    """Where `part` starts as a run of `words`, or None."""
    for i in range(len(words) - len(part) + 1):
        if words[i:i + len(part)] == part:
            return i
    return None


def prove_key(where, sheet, pages, height):
    words = reading_order(pages, height)
    texts = [w[5] for w in words]
    title = next((i for i in range(len(texts)) if texts[i:i + 6] ==
                  ["What", "the", "wrong", "choices", "stand", "for"]), None)
    if title is None:
        fault(where, "no table of the wrong choices")
        return
    # Each problem's item: the problem, then its right letter and answer
    # beside it or under it, down each column in the problems' order.
    page_numbers = sorted({w[0] for w in words[:title]})
    page_words = [[w[1:] for w in words[:title] if w[0] == number] for number in page_numbers]
    items = key_items(page_words, height)
    if [item.number for item in items] != [p["number"] for p in sheet["problems"]]:
        fault(where, f"the key's items read {[item.number for item in items]} down its columns")
        return
    for problem, item in zip(sheet["problems"], items):
        at = f"{where} key {problem['number']}"
        right = next(c for c in problem["choices"] if c["right"])
        read = [w[4] for w in item.words]
        asked = problem["text"].split()
        answered = [right["label"] + "."] + right["text"].split()
        start = sublist_at(read, asked)
        if start is None:
            fault(at, f"the item reads {' '.join(read)!r}, not its problem {problem['text']!r}")
            continue
        letters = [w for w in item.words if re.fullmatch(r"[A-E]\.", w[4])]
        if len(letters) != 1 or sublist_at(read, answered) is None:
            fault(at, f"the item reads {' '.join(read)!r}, not the answer "
                      f"{' '.join(answered)!r}")
            continue
        letter = letters[0]
        asked_words = item.words[start:start + len(asked)]
        beside = letter[0] >= max(w[2] for w in asked_words) and \
            letter[1] < max(w[3] for w in asked_words) and letter[3] > min(w[1] for w in asked_words)
        under = letter[1] >= max(w[3] for w in asked_words) - 1
        if not (beside or under):
            fault(at, "the key's letter is neither beside nor under its problem")
    # The table: each problem's wrong letters and mistakes, then each
    # mistake's description.
    legend = next((i for i in range(title, len(texts) - 1)
                   if texts[i] == "The" and texts[i + 1] == "mistakes"), None)
    if legend is None:
        fault(where, "no descriptions of the mistakes")
        return
    table = texts[title + 6:legend]
    want = []
    names = {}
    for problem in sheet["problems"]:
        want.append(f"{problem['number']}.")
        for c in problem["choices"]:
            if c["right"]:
                continue
            want.append(c["label"])
            want += c["mistake"]["name"].split()
            names.setdefault(c["mistake"]["name"], c["mistake"]["description"])
    if table != want:
        fault(where, f"the table reads {' '.join(table[:40])!r}…, not {' '.join(want[:40])!r}…")
    described = []
    for name, description in names.items():
        described += (name + ":").split() + description.split()
    if texts[legend + 2:legend + 2 + len(described)] != described:
        fault(where, "the mistakes' descriptions differ from the JSON's")


def prove_pdf(json_path, sheets_pdf, keys_pdf, grid):
    sheets = json.load(open(json_path, encoding="utf-8"))["sheets"]
    worksheets = documents(sheets_pdf)
    keys = documents(keys_pdf)
    info = subprocess.run(["pdfinfo", sheets_pdf], capture_output=True, text=True,
                          check=True).stdout
    height = float(re.search(r"Page size:\s+[\d.]+ x ([\d.]+)", info).group(1))
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    shapes = None
    try:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import prove_kinds
        shapes = prove_kinds.shapes_of(sheets_pdf, [height] * pages)
    except ImportError:
        fault(sheets_pdf, "cannot read the drawn circles (prove_kinds.py)")
    if len(worksheets) != len(sheets) or len(keys) != len(sheets):
        fault(json_path, f"{len(worksheets)} worksheets and {len(keys)} keys for {len(sheets)} "
                         "sheets")
        return
    for sheet, worksheet, key_pages in zip(sheets, worksheets, keys):
        where = (f"{os.path.basename(sheets_pdf)} {sheet['kind']} {sheet['root_type']} level "
                 f"{sheet['level']} sheet {sheet['sheet_number']}")
        prove_worksheet(where, sheet, worksheet, shapes, grid == "page")
        prove_key(where, sheet, key_pages, height)


# ---- Quiz files ---------------------------------------------------------------

def json_problems(json_path):
    sheets = json.load(open(json_path, encoding="utf-8"))["sheets"]
    return [(s, p) for s in sheets for p in s["problems"]]


def feedback_of(choice):
    return choice["mistake"]["description"] if choice["mistake"] else "Right."


def choice_html(choice):
    return "\\( " + html.escape(choice["latex"], quote=False) + " \\)"


def prove_gift(parsed_path, json_path):
    questions = [q for q in json.load(open(parsed_path, encoding="utf-8"))
                 if q.get("type") == "MC"]
    problems = json_problems(json_path)
    if len(questions) != len(problems):
        fault(parsed_path, f"{len(questions)} multiple-choice questions for {len(problems)} problems")
        return
    for question, (sheet, problem) in zip(questions, problems):
        Counts.quiz_questions += 1
        at = f"{os.path.basename(parsed_path)} {question.get('title')}"
        if question.get("title") != f"Sheet {sheet['sheet_number']} \u00b7 {problem['number']}":
            fault(at, "not the problem's title")
        choices = question["choices"]
        if len(choices) != len(problem["choices"]):
            fault(at, f"{len(choices)} choices")
            continue
        for got, want in zip(choices, problem["choices"]):
            if bool(got["isCorrect"]) != want["right"]:
                fault(at, f"choice {want['label']}: right is {got['isCorrect']}")
            if html.unescape(got["text"]["text"]) != html.unescape(choice_html(want)):
                fault(at, f"choice {want['label']} reads {got['text']['text']!r}")
            feedback = got.get("feedback") or {}
            if html.unescape(feedback.get("text") or "") != feedback_of(want):
                fault(at, f"choice {want['label']}: feedback {feedback.get('text')!r}")


def text_of(element, path):
    found = element.find(path)
    return "" if found is None or found.text is None else found.text


def prove_xml(xml_path, json_path):
    root = ElementTree.parse(xml_path).getroot()
    questions = [q for q in root.findall("question") if q.get("type") == "multichoice"]
    problems = json_problems(json_path)
    if len(questions) != len(problems) or len(root.findall("question[@type='cloze']")):
        fault(xml_path, f"{len(questions)} multichoice questions for {len(problems)} problems")
        return
    for question, (sheet, problem) in zip(questions, problems):
        Counts.quiz_questions += 1
        at = f"{os.path.basename(xml_path)} {text_of(question, 'name/text')}"
        for field, want in (("single", "true"), ("shuffleanswers", "0"), ("answernumbering", "ABCD")):
            if text_of(question, field) != want:
                fault(at, f"{field} is {text_of(question, field)!r}")
        answers = question.findall("answer")
        if len(answers) != len(problem["choices"]):
            fault(at, f"{len(answers)} answers")
            continue
        for got, want in zip(answers, problem["choices"]):
            if got.get("fraction") != ("100" if want["right"] else "0"):
                fault(at, f"choice {want['label']}: fraction {got.get('fraction')}")
            if html.unescape(text_of(got, "text")) != html.unescape(choice_html(want)):
                fault(at, f"choice {want['label']} reads {text_of(got, 'text')!r}")
            if html.unescape(text_of(got, "feedback/text")) != feedback_of(want):
                fault(at, f"choice {want['label']}: feedback {text_of(got, 'feedback/text')!r}")


def prove_qti(folder, json_path):
    ns = {"q": "http://www.imsglobal.org/xsd/ims_qtiasiv1p2"}
    items = []
    for entry in sorted(os.listdir(folder)):
        path = os.path.join(folder, entry, entry + ".xml")
        if os.path.isfile(path):
            items += ElementTree.parse(path).getroot().findall(".//q:item", ns)
    problems = json_problems(json_path)
    # The items in the order of the manifest's sheets: the JSON's order
    # comes from the sheet numbers, and every file is one sheet.
    by_title = {item.get("title"): item for item in items}
    if len(items) != len(problems):
        fault(folder, f"{len(items)} items for {len(problems)} problems")
        return
    for sheet, problem in problems:
        Counts.quiz_questions += 1
        title = f"Sheet {sheet['sheet_number']} \u00b7 {problem['number']}"
        item = by_title.get(title)
        at = f"QTI {title}"
        if item is None:
            fault(at, "no item")
            continue
        fields = {text_of(f, "q:fieldlabel".replace("q:", "{%s}" % ns["q"])):
                  text_of(f, "q:fieldentry".replace("q:", "{%s}" % ns["q"]))
                  for f in item.findall(".//q:qtimetadatafield", ns)}
        if fields.get("question_type") != "multiple_choice_question":
            fault(at, f"question type {fields.get('question_type')}")
        labels = item.findall(".//q:response_label", ns)
        if [text_of(l, "q:material/q:mattext".replace("q:", "{%s}" % ns["q"])) for l in labels] != \
                [c["text"] for c in problem["choices"]]:
            fault(at, "the choices' texts differ from the JSON's")
        scored = [c.find(".//q:varequal", ns).text for c in item.findall(".//q:respcondition", ns)
                  if c.find(".//q:setvar", ns) is not None]
        right = [i for i, c in enumerate(problem["choices"]) if c["right"]]
        if scored != [labels[right[0]].get("ident")]:
            fault(at, f"scores {scored}, not the right choice")
        feedback = {f.get("ident"): text_of(f, ".//q:mattext".replace("q:", "{%s}" % ns["q"]))
                    for f in item.findall("q:itemfeedback", ns)}
        shown = {c.find(".//q:varequal", ns).text: c.find("q:displayfeedback", ns).get("linkrefid")
                 for c in item.findall(".//q:respcondition", ns)
                 if c.find("q:displayfeedback", ns) is not None}
        for label, choice in zip(labels, problem["choices"]):
            ident = label.get("ident")
            if feedback.get(shown.get(ident)) != feedback_of(choice):
                fault(at, f"choice {choice['label']}: feedback {feedback.get(shown.get(ident))!r}")


def prove_csv(csv_path, json_path):
    """The CSV's rows: each problem's right letter, and each choice's text
    and mistake as the JSON has them."""
    import csv
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    problems = json_problems(json_path)
    if len(rows) != len(problems):
        fault(csv_path, f"{len(rows)} rows for {len(problems)} problems")
        return
    for row, (sheet, problem) in zip(rows, problems):
        at = f"{os.path.basename(csv_path)} sheet {row['sheet']} problem {row['problem']}"
        right = next(c["label"] for c in problem["choices"] if c["right"])
        if row.get("right") != right:
            fault(at, f"right is {row.get('right')!r}, not {right}")
        for c in problem["choices"]:
            name = c["mistake"]["name"] if c["mistake"] else ""
            if row.get("choice_" + c["label"]) != c["text"] or row.get("mistake_" + c["label"]) != name:
                fault(at, f"choice {c['label']} reads {row.get('choice_' + c['label'])!r}, "
                          f"{row.get('mistake_' + c['label'])!r}")


COMMANDS = {"json": (prove_json, 1), "same": (prove_same, 2), "pdf": (prove_pdf, 4),
            "gift": (prove_gift, 2), "xml": (prove_xml, 2), "qti": (prove_qti, 2),
            "csv": (prove_csv, 2)}


def main(argv):
    if len(argv) != 2 or argv[0] != "run":
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        jobs = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    for job in jobs:
        command, arguments = job[0], job[1:]
        if command not in COMMANDS or len(arguments) != COMMANDS[command][1]:
            print(f"unknown job {job}", file=sys.stderr)
            return 2
        try:
            COMMANDS[command][0](*arguments)
        except (OSError, ValueError, KeyError, subprocess.CalledProcessError,
                ElementTree.ParseError) as error:
            fault(" ".join(job), f"failed: {error!r}")
    print(f"proved {Counts.problems} problems, {Counts.choices} choices "
          f"({Counts.mistakes} mistakes, {Counts.slips} near misses), "
          f"{Counts.pdf_problems} typeset problems, {Counts.grid_rows} grid rows, "
          f"{Counts.quiz_questions} quiz questions")
    for f in faults[:40]:
        print("FAULT " + f)
    if len(faults) > 40:
        print(f"FAULT … and {len(faults) - 40} more")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
