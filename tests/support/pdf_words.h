#ifndef VORDANE_TESTS_SUPPORT_PDF_WORDS_H_
#define VORDANE_TESTS_SUPPORT_PDF_WORDS_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/run_command.h"

namespace vordane::testing {

// A word of a PDF page as `pdftotext -bbox` finds it, in points from the
// page's top-left corner. A formula comes back as one word: its linear
// text, spaces and all.
struct PdfWord {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string text;
  double middle() const { return (y0 + y1) / 2; }
  double centre() const { return (x0 + x1) / 2; }
};
struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

inline std::string UnescapedXml(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, std::string_view(entity).size(), plain);
    }
  }
  return text;
}

// Every page's size and words as poppler finds them.
inline std::vector<PdfPage> ReadPdfPages(const std::string& pdf) {
  const CommandResult bbox = RunCommand({"pdftotext", "-bbox", pdf, "-"});
  EXPECT_EQ(bbox.status, 0) << bbox.output;
  std::vector<PdfPage> pages;
  static const std::regex kPage(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex kWord(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*)</word>)re");
  std::istringstream lines(bbox.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kPage)) {
      pages.push_back(PdfPage{std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, kWord) && !pages.empty()) {
      pages.back().words.push_back(PdfWord{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                                           std::stod(m[4]), UnescapedXml(m[5])});
    }
  }
  return pages;
}

// The size of every run of text, as poppler reads it from the page's text
// state (pdftohtml's font sizes in whole units, at its largest zoom to
// keep a third of a point): the size the words are set in, whatever a
// font's ascent and descent make of their boxes.
inline constexpr double kTextRunZoom = 3;
struct PdfTextRun {
  double size;
  std::string text;
};
inline std::vector<PdfTextRun> PdfTextRuns(const std::string& pdf) {
  const CommandResult xml =
      RunCommand({"pdftohtml", "-xml", "-stdout", "-i", "-q", "-zoom", "3", pdf});
  EXPECT_EQ(xml.status, 0) << xml.output;
  std::vector<PdfTextRun> runs;
  std::vector<double> sizes;
  static const std::regex kFontspec(R"re(<fontspec id="(\d+)" size="(-?[0-9.]+)")re");
  static const std::regex kText(R"re(<text [^>]*font="(\d+)">(.*)</text>)re");
  std::istringstream lines(xml.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kFontspec)) {
      const size_t id = std::stoul(m[1]);
      if (sizes.size() <= id) sizes.resize(id + 1, 0);
      sizes[id] = std::stod(m[2]) / kTextRunZoom;
    } else if (std::regex_search(line, m, kText)) {
      const size_t id = std::stoul(m[1]);
      runs.push_back(PdfTextRun{id < sizes.size() ? sizes[id] : 0, m[2]});
    }
  }
  return runs;
}

// Words as a line of text, in the order given.
inline std::string JoinedWords(const std::vector<PdfWord>& words) {
  std::string text;
  for (const PdfWord& w : words) text += (text.empty() ? "" : " ") + w.text;
  return text;
}

// One problem of a typeset answer key found on its page: the key sets each
// problem with its answer beside it or under it, in columns read down one
// after another. An item starts at its label "k." and ends where the next
// item of its column starts, or at the foot of the page. It may reach above
// its label (a stacked fraction's numerator, a system labelled on its
// middle equation): its top is the highest of the words that reach up from
// the label, each within kKeyItemTouch points of the one under it; the
// items of a column stand further apart than that. Each word belongs to the
// item whose region holds its middle.
struct KeyItem {
  int number = 0;
  size_t page = 0;
  PdfWord label;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::vector<PdfWord> words;  // the label's excepted
  bool Holds(const PdfWord& w) const {
    return left <= w.centre() && w.centre() < right && top <= w.middle() && w.middle() < bottom;
  }
};
inline constexpr double kKeyItemTouch = 3;
inline constexpr double kKeyFoot = 60;  // above the bottom edge: the page number

inline bool IsItemLabel(const PdfWord& w) {
  static const std::regex kLabel("[0-9]+\\.");
  return std::regex_match(w.text, kLabel);
}

// Every item of a key's pages in reading order: page by page, each
// column's items top to bottom, the columns left to right.
inline std::vector<KeyItem> KeyItems(const std::vector<PdfPage>& pages) {
  std::vector<KeyItem> items;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<PdfWord> labels, others;
    for (const PdfWord& w : pages[p].words) (IsItemLabel(w) ? labels : others).push_back(w);
    std::vector<KeyItem> here;
    for (const PdfWord& label : labels) {
      KeyItem item;
      item.number = std::stoi(label.text);
      item.page = p;
      item.label = label;
      // The labels stand right-aligned: their right ends make the column.
      item.left = label.x1;
      item.right = 1e9;
      for (const PdfWord& l : labels) {
        if (l.x1 > label.x1 + 20) item.right = std::min(item.right, l.x0);
      }
      double top = label.y0;
      for (bool grew = true; grew;) {
        grew = false;
        for (const PdfWord& w : others) {
          if (w.centre() < item.left || w.centre() >= item.right) continue;
          if (w.y0 < top && w.y1 >= top - kKeyItemTouch && w.middle() < label.y1) {
            top = w.y0;
            grew = true;
          }
        }
      }
      item.top = top - 1;
      item.bottom = pages[p].height - kKeyFoot;
      here.push_back(std::move(item));
    }
    std::sort(here.begin(), here.end(), [](const KeyItem& a, const KeyItem& b) {
      return a.left != b.left ? a.left < b.left : a.top < b.top;
    });
    for (KeyItem& item : here) {
      for (const KeyItem& other : here) {
        if (std::abs(other.label.x1 - item.label.x1) < 2 && other.top > item.top) {
          item.bottom = std::min(item.bottom, other.top);
        }
      }
    }
    for (const PdfWord& w : others) {
      for (KeyItem& item : here) {
        if (!item.Holds(w)) continue;
        item.words.push_back(w);
        break;
      }
    }
    items.insert(items.end(), std::make_move_iterator(here.begin()),
                 std::make_move_iterator(here.end()));
  }
  return items;
}

// Why `item` does not show the word `problem` with the word `answer` beside
// it (to its right, on its lines) or under it; empty when it does.
inline std::string AnswerPlaced(const KeyItem& item, const std::string& problem,
                                const std::string& answer) {
  const PdfWord* asked = nullptr;
  const PdfWord* answered = nullptr;
  int found = 0;
  for (const PdfWord& w : item.words) {
    if (w.text == problem && !asked) {
      asked = &w;
      ++found;
    } else if (w.text == answer && !answered) {
      answered = &w;
      ++found;
    }
  }
  if (found != 2) {
    return "item " + std::to_string(item.number) + " reads \"" + JoinedWords(item.words) +
           "\", not \"" + problem + "\" with \"" + answer + "\"";
  }
  const bool beside =
      answered->x0 >= asked->x1 && answered->y0 < asked->y1 && answered->y1 > asked->y0;
  const bool under = answered->y0 >= asked->y1 - 1 && answered->x0 < asked->x1;
  if (!beside && !under) {
    return "item " + std::to_string(item.number) + ": the answer \"" + answer +
           "\" is neither beside nor under its problem";
  }
  return {};
}

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_PDF_WORDS_H_
