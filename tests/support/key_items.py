"""The items of a typeset answer key, found on its pages by their boxes.

The key sets each problem with its answer beside it or under it, in columns
read down one after another: an item starts at its label "k." and ends where
the next item of its column starts, or at the foot of the page. An item may
reach above its label (a stacked fraction's numerator, a system whose label
stands on its middle equation): its top is the highest of the words that
reach up from its label, each within `touch` points of the one under it.
The items of a column are further apart than that.

Words are (x0, y0, x1, y1, text, ...) tuples in points from the top-left
corner; the provers each read them with their own tools.
"""

import re

LABEL = re.compile(r"\d+\.")
# From the foot of the page up, where no item reaches (the page number).
FOOT = 60


class Item:
    """One problem of the key: its number, page, label, region and words."""

    def __init__(self, number, page, label, left, top, right, bottom):
        self.number = number
        self.page = page
        self.label = label
        self.left, self.top, self.right, self.bottom = left, top, right, bottom
        self.words = []

    def holds(self, x, y):
        return self.left <= x < self.right and self.top <= y < self.bottom


def key_items(pages, page_height, touch=3.0):
    """Every item of the key's pages (a list of each page's words), in
    reading order: page by page, each column's items top to bottom, the
    columns left to right. Each word goes to the item whose region holds
    its middle."""
    items = []
    for page, words in enumerate(pages):
        labels = [w for w in words if LABEL.fullmatch(w[4])]
        others = [w for w in words if not LABEL.fullmatch(w[4])]
        here = []
        for label in labels:
            # The labels stand right-aligned: their right ends make the column.
            right = min([l[0] for l in labels if l[2] > label[2] + 20] + [10000.0])
            strip = [w for w in others if label[2] <= (w[0] + w[2]) / 2 < right]
            top = label[1]
            while True:
                higher = [w[1] for w in strip if w[1] < top and w[3] >= top - touch and
                          (w[1] + w[3]) / 2 < label[3]]
                if not higher:
                    break
                top = min(higher)
            here.append(Item(int(label[4][:-1]), page, label, label[2], top - 1, right,
                             page_height - FOOT))
        here.sort(key=lambda item: (item.left, item.top))
        for item in here:
            below = [other.top for other in here
                     if abs(other.label[2] - item.label[2]) < 2 and other.top > item.top]
            if below:
                item.bottom = min(below)
        for w in others:
            x, y = (w[0] + w[2]) / 2, (w[1] + w[3]) / 2
            owner = next((item for item in here if item.holds(x, y)), None)
            if owner is not None:
                owner.words.append(w)
        items += here
    return items

def answer_placed(item, problem_text, answer_text):
    """Why the item does not show `problem_text` with `answer_text` beside
    it (to its right, on its lines) or under it; None when it does."""
    problem = [w for w in item.words if w[4] == problem_text]
    answer = [w for w in item.words if w[4] == answer_text]
    if len(problem) != 1 or len(answer) != 1:
        return (f"the item holds the problem {len(problem)} times and the answer "
                f"{len(answer)} times: {[w[4] for w in item.words]}")
    p, a = problem[0], answer[0]
    beside = a[0] >= p[2] and a[1] < p[3] and a[3] > p[1]
    under = a[1] >= p[3] - 1 and a[0] < p[2]
    if not (beside or under):
        return f"the answer {answer_text!r} is neither beside nor under its problem"
    return None
