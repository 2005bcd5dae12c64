/*
 * Checks how a typed line is edited, echoed and turned into a text or a number. ReadLine edits on
 * the screen from the cursor's column up to column 80 and ends at Enter. TypedTextItem and
 * TypedNumberItem judge a finished line and return no value when they refuse it. InputText and
 * InputNumber answer a refused line with a message and read again.
 */
#include "services/line_input.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace vordane {
namespace {

using testing::TestMachine;

TEST(TypedTextItemTest, TrimsBlanksTakesQuotesAndRefusesCommas) {
  struct Case {
    const char* line;
    std::optional<std::string> item;
  };
  // An empty line is an accepted empty text, not a refusal. Quotes keep the blanks inside them and
  // may be left open, but only blanks may follow a closing quote.
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"  hello  ", "hello"},
      {"a b", "a b"},
      {"\"  quoted, kept  \"", "  quoted, kept  "},
      {"  \"open quote", "open quote"},
      {"\"x\" trailing", std::nullopt},
      {"\"x\"   ", "x"},
      {"a,b", std::nullopt},
      {",", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedTextItem(c.line), c.item) << "line [" << c.line << "]";
}

TEST(TypedNumberItemTest, ReadsOneNumberOrNothing) {
  struct Case {
    const char* line;
    std::optional<float> value;
  };
  // A blank line reads as 0, while a lone sign or point is refused because it has no digit.
  // Exponent form is refused too.
  const Case cases[] = {
      {"", 0.0f},          {"   ", 0.0f},         {"20", 20.0f},           {" 20 ", 20.0f},
      {"-4", -4.0f},       {"+6", 6.0f},          {"2.5", 2.5f},           {".5", 0.5f},
      {"5.", 5.0f},        {"abc", std::nullopt}, {"12abc", std::nullopt}, {"1,2", std::nullopt},
      {"-", std::nullopt}, {".", std::nullopt},   {"1 2", std::nullopt},   {"1e3", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypedNumberItem(c.line), c.value) << "line [" << c.line << "]";
}

class ReadLineTest : public ::testing::Test {
 protected:
  // Starting at column 72 leaves nine places for typing, 72 to 80.
  ReadLineTest() { m_.console.Locate(7, 72); }
  TestMachine m_;
};

TEST_F(ReadLineTest, EchoesAndEndsTheLine) {
  m_.keyboard.Type("42\r");
  EXPECT_EQ(ReadLine(m_.machine), "42");
  EXPECT_EQ(m_.Text(7, 72, 73), "42");
  EXPECT_EQ(m_.console.row(), 8);
  EXPECT_EQ(m_.console.column(), 1);
}

TEST_F(ReadLineTest, EditingKeys) {
  struct Case {
    std::string keys;
    std::string line;
  };
  // These keys arrive as a zero byte followed by a letter. The length 2 has to be given, since a
  // plain literal would be taken as ending at the zero byte.
  const std::string left = std::string("\0K", 2), right = std::string("\0M", 2);
  const std::string home = std::string("\0G", 2), end = std::string("\0O", 2);
  const std::string del = std::string("\0S", 2);
  // In "23", Home, "1", End, "4" the 1 goes in front and the 4 behind, giving 1234. The literals
  // holding \x1b and \x01 are split so that the digit that follows is not read as part of the hex
  // escape.
  const Case cases[] = {
      {"123\b\r", "12"},
      {"13" + left + "2\r", "123"},
      {"23" + home + "1" + end + "4\r", "1234"},
      {"12" + left + left + del + "\r", "2"},
      {"abc\x1b"
       "9\r",
       "9"},
      {"\b\b1\r", "1"},
      {left + right + "7\r", "7"},
      {std::string("\0;", 2) + "5\r", "5"},  // F1 does nothing
      {"\t\x01"
       "8\r",
       "8"},
  };
  for (const Case& c : cases) {
    TestMachine m;
    m.console.Locate(7, 72);
    m.keyboard.Type(c.keys);
    EXPECT_EQ(ReadLine(m.machine), c.line);
  }
}

TEST_F(ReadLineTest, RefusesCharactersPastColumnEightyWithABeep) {
  m_.keyboard.Type("1234567890\r");
  EXPECT_EQ(ReadLine(m_.machine), "123456789");
  EXPECT_EQ(m_.speaker.beeps, 1);
  EXPECT_EQ(m_.Text(7, 72, 80), "123456789");
}

TEST_F(ReadLineTest, BackspaceBlanksTheRemovedCharacter) {
  m_.keyboard.Type("123\b\b\r");
  EXPECT_EQ(ReadLine(m_.machine), "1");
  EXPECT_EQ(m_.Text(7, 72, 74), "1  ");
}

TEST_F(ReadLineTest, ABadNumberIsAnsweredWithRedoFromStartAndReadAgain) {
  m_.keyboard.Type("x\r7\r");
  EXPECT_EQ(InputNumber(m_.machine), 7.0f);
  EXPECT_EQ(m_.Text(8, 1, 15), "Redo from start");
  // The first read ends on row 7 and the message takes row 8, so the second read echoes from
  // column 1 of row 9.
  EXPECT_EQ(m_.Text(9, 1, 1), "7");
}

TEST_F(ReadLineTest, ATextWithACommaIsReadAgain) {
  m_.keyboard.Type("a,b\r  ok  \r");
  EXPECT_EQ(InputText(m_.machine), "ok");
  EXPECT_EQ(m_.Text(8, 1, 15), "Redo from start");
}

TEST_F(ReadLineTest, TheCursorShowsOnlyWhileTyping) {
  m_.console.HideCursor();
  m_.keyboard.Type("\r");
  ReadLine(m_.machine);
  EXPECT_FALSE(m_.screen.cursor_visible());
}

}  // namespace
}  // namespace vordane
