#include "services/message_catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/test_files.h"

namespace vordane {
namespace {

using testing::ReadWholeFile;
using testing::RunCommand;
using testing::TempFolder;

// A small catalogue in every shape msgfmt writes: plain messages, one in a
// context (beside the same msgid without it), plurals under French's rule,
// an untranslated and a fuzzy message (which msgfmt leaves out).
constexpr const char* kPo = R"(msgid ""
msgstr ""
"Language: fr\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\n"

msgid "Name"
msgstr "Nom"

msgctxt "grade"
msgid "A"
msgstr "Très bien"

msgid "A"
msgstr "Un"

msgid "%d problem"
msgid_plural "%d problems"
msgstr[0] "%d exercice"
msgstr[1] "%d exercices"

msgid "untranslated"
msgstr ""

#, fuzzy
msgid "fuzzy"
msgstr "flou"
)";

// The catalogue msgfmt compiles from `po`, in `endianness`.
std::string Compiled(const TempFolder& folder, const std::string& po,
                     const std::string& endianness = "little") {
  { std::ofstream(folder / "test.po") << po; }
  const auto result = RunCommand(
      {"msgfmt", "--endianness=" + endianness, "-o", folder / "test.mo", folder / "test.po"});
  EXPECT_EQ(result.status, 0) << result.output;
  return ReadWholeFile(folder / "test.mo");
}

TEST(MessageCatalogTest, FindsWhatMsgfmtCompiledInEitherByteOrder) {
  TempFolder folder;
  for (const char* endianness : {"little", "big"}) {
    std::string error;
    const auto catalog = MessageCatalog::Parse(Compiled(folder, kPo, endianness), error);
    ASSERT_TRUE(catalog) << endianness << ": " << error;
    const auto found = [&](const char* context, const char* msgid) {
      const std::string* text = catalog->Find(context, msgid);
      return text == nullptr ? std::string("(none)") : *text;
    };
    EXPECT_EQ(found("", "Name"), "Nom") << endianness;
    EXPECT_EQ(found("grade", "A"), "Très bien") << endianness;
    EXPECT_EQ(found("", "A"), "Un") << endianness;
    EXPECT_EQ(found("other", "A"), "(none)") << endianness;
    EXPECT_EQ(found("", "untranslated"), "(none)") << endianness;
    EXPECT_EQ(found("", "fuzzy"), "(none)") << endianness;
    EXPECT_EQ(found("", "missing"), "(none)") << endianness;
    // The header is not a message.
    EXPECT_EQ(found("", ""), "(none)") << endianness;
    EXPECT_EQ(catalog->HeaderField("Language"), "fr");
    EXPECT_EQ(catalog->HeaderField("Plural-Forms"), "nplurals=2; plural=(n > 1);");
    EXPECT_EQ(catalog->HeaderField("Missing"), "");
    // French says 0 and 1 in the singular.
    for (const auto& [n, form] : {std::pair{0, "%d exercice"}, std::pair{1, "%d exercice"},
                                  std::pair{2, "%d exercices"}, std::pair{20, "%d exercices"}}) {
      const std::string* text = catalog->FindPlural("", "%d problem", static_cast<uint64_t>(n));
      ASSERT_NE(text, nullptr) << n;
      EXPECT_EQ(*text, form) << n;
    }
    EXPECT_EQ(catalog->FindPlural("", "%d sheet", 2), nullptr);
    EXPECT_EQ(catalog->size(), 4u);
  }
}

TEST(MessageCatalogTest, RefusesWhatIsNotACatalogueOrLiesOutsideIt) {
  TempFolder folder;
  const std::string good = Compiled(folder, kPo);
  std::string error;
  ASSERT_TRUE(MessageCatalog::Parse(good, error)) << error;
  // Every shorter file fails (with its reason) or, cut only past the last
  // string, still reads; none reads past its end.
  for (size_t length = 0; length < good.size(); ++length) {
    error.clear();
    if (!MessageCatalog::Parse(good.substr(0, length), error)) {
      EXPECT_FALSE(error.empty()) << length;
    }
  }
  EXPECT_FALSE(MessageCatalog::Parse("msgid \"Name\"\nmsgstr \"Nom\"\n", error));
  EXPECT_EQ(error, "not a compiled message catalogue (.mo)");
  // A string's offset far past the end (the first original's).
  std::string outside = good;
  const auto word = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(outside[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(outside[at + 1])) << 8;
  };
  const size_t originals = word(12);
  outside[originals + 7] = '\x7f';
  EXPECT_FALSE(MessageCatalog::Parse(outside, error));
  EXPECT_NE(error.find("outside"), std::string::npos) << error;
  // A count of more strings than the file could hold.
  std::string counted = good;
  counted[11] = '\x40';
  EXPECT_FALSE(MessageCatalog::Parse(counted, error));
  // A revision from the future.
  std::string future = good;
  future[7] = '\x02';
  EXPECT_FALSE(MessageCatalog::Parse(future, error));
  EXPECT_NE(error.find("revision"), std::string::npos) << error;
}

TEST(MessageCatalogTest, RefusesAMalformedPluralRule) {
  TempFolder folder;
  std::string po = kPo;
  po.replace(po.find("(n > 1)"), 7, "(n > )");
  // msgfmt without --check writes the header as it stands.
  std::string error;
  EXPECT_FALSE(MessageCatalog::Parse(Compiled(folder, po), error));
  EXPECT_NE(error.find("Plural-Forms"), std::string::npos) << error;
}

}  // namespace
}  // namespace vordane
