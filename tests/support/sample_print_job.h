#ifndef VORDANE_TESTS_SUPPORT_SAMPLE_PRINT_JOB_H_
#define VORDANE_TESTS_SUPPORT_SAMPLE_PRINT_JOB_H_

#include <string>
#include <string_view>
#include <vector>

#include "services/line_printer.h"
#include "services/printer_port.h"
#include "services/string_printer.h"

namespace vordane::testing {

// The shape of a printed job: how a kind spaces its worksheet and answer key.
struct SampleJobShape {
  std::string title;         // e.g. "LINEAR EQUATIONS - WHOLE ROOTS"
  std::string key_title;     // e.g. "ANSWER KEY - WHOLE ROOTS"
  int blank_after_heading;   // empty lines after the worksheet's rule
  int problem_lines;         // printed lines of a problem row
  int empty_after_problem;   // empty lines under a problem row
  int problems_per_page;     // on a worksheet page
  int blank_before_key;      // empty lines before the key's title
  bool level_on_key;         // " - LEVEL:" on the key's sheet line
  int blank_after_key_rule;  // empty lines after the key's rule
  int answer_lines;          // printed lines of an answer row
  int answers_per_page;      // on an answer-key page
  bool squares = false;      // problems with "x²" in them
};

// A linear job: 18 problems and 36 answers a page.
inline SampleJobShape LinearShape() {
  return {"LINEAR EQUATIONS - WHOLE ROOTS",
          "ANSWER KEY - WHOLE ROOTS",
          3,
          1,
          4,
          18,
          4,
          false,
          1,
          1,
          36};
}

// A quadratic job: "x²" in every problem.
inline SampleJobShape QuadraticShape() {
  SampleJobShape shape{"QUADRATIC EQUATIONS - INTEGER ROOTS",
                       "ANSWER KEY - INTEGER ROOTS",
                       4,
                       1,
                       7,
                       12,
                       0,
                       false,
                       2,
                       2,
                       24};
  shape.squares = true;
  return shape;
}

// A systems job: its answer key's first page runs to 84 lines.
inline SampleJobShape SystemsShape() {
  return {"SYSTEMS OF EQUATIONS - WHOLE SOLUTIONS",
          "ANSWER KEY - WHOLE SOLUTIONS",
          3,
          2,
          5,
          12,
          4,
          true,
          1,
          2,
          36};
}

// The byte stream of a whole job of `count` problems as the program prints
// it through the line printer: the worksheet with its heading block, rows,
// form feeds and continuation headers, the answer key with its grade scale,
// and the closing ESC "P" and form feed, each followed by CR LF.
inline std::string SamplePrintJob(const SampleJobShape& shape, int count,
                                  std::string_view sheet_number = " 537") {
  const std::string name_line =
      "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________";
  const std::string heading = "NORTHFIELD HIGH SCHOOL - MATHEMATICS DEPARTMENT";
  const std::string square = "x\xFD";
  StringPrinter port;
  LinePrinter printer(port);
  auto blank_lines = [&](int n) {
    for (int i = 0; i < n; ++i) printer.EndLine();
  };
  auto form_feed = [&] { printer.PrintLine("\f"); };
  auto centred = [&](const std::string& text) {
    printer.Tab(40 - static_cast<int>(text.size()) / 2);
    printer.PrintLine(text);
  };
  auto sheet = [&] { return "SHEET # " + std::string(sheet_number); };
  auto problem = [&](int k, int part) {
    const int a = k % 9 + 2;
    const int b = k * 7 % 23 - 11;
    if (part > 0)
      return std::to_string(-a) + "x + " + std::to_string(b + 30) + "y = " + std::to_string(k * 3);
    if (shape.squares) {
      return std::to_string(a) + square + " + " + std::to_string(b) + "x - " + std::to_string(k) +
             " = 0";
    }
    return std::to_string(a) + "x + " + std::to_string(b) + " = " + std::to_string(k * 5 - 9);
  };
  auto answer = [&](int k, int part) {
    return std::string(part == 0 ? "x = " : "y = ") + std::to_string(k % 13 - 6 + part) +
           (k % 4 == 0 ? "/7" : "");
  };
  auto row = [&](int k, int lines, auto text) {
    for (int part = 0; part < lines; ++part) {
      for (int item = k; item <= k + 1; ++item) {
        const int left = item == k ? 1 : 41;
        if (part == 0) {
          printer.Tab(left + (item < 10 ? 2 : item < 100 ? 1 : 0));
          printer.Print(std::to_string(item) + ".");
        }
        printer.Tab(left + 6);
        printer.Print(text(item, part));
      }
      printer.EndLine();
    }
  };

  // The worksheet.
  centred(heading);
  blank_lines(1);
  printer.PrintLine(name_line);
  blank_lines(2);
  printer.PrintLine(shape.title);
  printer.PrintLine(sheet() + " - LEVEL: 3");
  printer.PrintLine(std::string(80, '='));
  blank_lines(shape.blank_after_heading);
  bool page_just_ended = false;
  for (int k = 1; k <= count; k += 2) {
    row(k, shape.problem_lines, problem);
    blank_lines(shape.empty_after_problem);
    page_just_ended = (k + 1) % shape.problems_per_page == 0;
    if (page_just_ended) {
      form_feed();
      if (k + 1 < count) {
        printer.Print(shape.title);
        printer.NextZone();
        printer.PrintLine(sheet());
        blank_lines(1);
        printer.PrintLine(name_line);
        blank_lines(9);
      }
    }
  }
  if (!page_just_ended) form_feed();

  // The answer key.
  blank_lines(shape.blank_before_key);
  centred(shape.key_title);
  blank_lines(1);
  printer.PrintLine(sheet() + (shape.level_on_key ? " - LEVEL: 3" : ""));
  blank_lines(1);
  printer.Tab(19);
  auto grade = [&](double share) { return " " + std::to_string(int(count * share + 0.5)) + " "; };
  printer.PrintLine("A =" + grade(0.9) + "   B =" + grade(0.8) + "   C =" + grade(0.7) +
                    "   D =" + grade(0.6));
  printer.PrintLine(std::string(80, '='));
  blank_lines(shape.blank_after_key_rule);
  for (int k = 1; k <= count; k += 2) {
    row(k, shape.answer_lines, answer);
    blank_lines(2);
    if ((k + 1) % shape.answers_per_page == 0 && k + 1 < count) {
      form_feed();
      printer.Print(shape.key_title);
      printer.NextZone();
      printer.PrintLine(sheet());
      blank_lines(2);
    }
  }
  printer.PrintLine("\x1bP");
  form_feed();
  return port.bytes();
}

// The pages a well-formed job stream (text lines ended by CR LF, a form feed
// or ESC "P" alone on its line) must come out as, worked out by the plain
// rules of continuous paper: 66 lines a page, a form feed ends a page that
// has lines, pages with no printed line at the end are not pages. Each page
// is its lines, trailing blanks and trailing empty lines left out.
inline std::vector<std::vector<std::string>> ExpectedPages(std::string_view stream) {
  std::vector<std::vector<std::string>> pages(1);
  size_t start = 0;
  while (start < stream.size()) {
    size_t end = stream.find("\r\n", start);
    if (end == std::string_view::npos) end = stream.size();
    std::string line(stream.substr(start, end - start));
    start = end + 2;
    if (line == "\f") {
      // The form feed ejects a page that has lines; its line end is then the
      // new page's first, empty line.
      if (!pages.back().empty()) pages.emplace_back();
      line.clear();
    }
    if (line == "\x1bP") line.clear();
    if (pages.back().size() == 66) pages.emplace_back();
    line.erase(line.find_last_not_of(' ') + 1);
    pages.back().push_back(line);
  }
  for (auto& page : pages) {
    while (!page.empty() && page.back().empty()) page.pop_back();
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_SAMPLE_PRINT_JOB_H_
