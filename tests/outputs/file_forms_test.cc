/*
 * Checks the table of output forms from two sides: that a path and an optional format name lead to
 * the right row, and that each row is complete. A choice comes back as an index into the list
 * MakeOutputForms builds, so the first test turns that index into a form id before comparing. The
 * second test walks FileForms itself and ties it to that list by size and by the sentence naming
 * the forms.
 */
#include "outputs/file_forms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vordane {
namespace {

TEST(FileFormsTest, TheEndingOrTheFormatChoosesTheForm) {
  struct Case {
    const char* path;
    std::optional<std::string> format;
    std::optional<FileForm> form;  // none: refused
  };
  const Case cases[] = {
      {"week12.pdf", std::nullopt, FileForm::kPdf},
      {"WEEK12.PDF", std::nullopt, FileForm::kPdf},
      {"spool.prn", std::nullopt, FileForm::kPrn},
      {"pages.txt", std::nullopt, FileForm::kTxt},
      {"quiz.gift", std::nullopt, FileForm::kGift},
      {"quiz.xml", std::nullopt, FileForm::kXml},
      // The longest ending wins.
      {"canvas.qti.zip", std::nullopt, FileForm::kQti},
      {"dir/data.csv", std::nullopt, FileForm::kCsv},
      {"data.json", std::nullopt, FileForm::kJson},
      {"a.zip", std::nullopt, std::nullopt},
      {"quiz.gift.doc", std::nullopt, std::nullopt},
      // Standard output takes the printer stream unless --format says.
      {"-", std::nullopt, FileForm::kPrn},
      {"-", std::string("PDF"), FileForm::kPdf},
      {"out.anything", std::string("json"), FileForm::kJson},
      {"out.pdf", std::string("docx"), std::nullopt},
  };
  for (const Case& c : cases) {
    // The last argument matters for "-" without a format, which gives kPrn. It does not rescue an
    // unknown ending: "a.zip" is still refused.
    const FormChoice choice = ChooseOutputForm(MakeOutputForms(), c.path, c.format, "prn");
    const std::string name = std::string(c.path) + " " + c.format.value_or("");
    // Must stop the test on a mismatch, since the index is dereferenced below and may be empty.
    ASSERT_EQ(choice.index.has_value(), c.form.has_value()) << name << ": " << choice.error;
    if (c.form) {
      EXPECT_EQ(MakeOutputForms()[*choice.index].id, *c.form) << name;
    } else {
      EXPECT_FALSE(choice.error.empty()) << name;
    }
  }
}

// Each form once, with all it needs: a name and an ending of its own, a
// media type, a look it is written in, and its writer.
TEST(FileFormsTest, EveryFormIsDeclaredOnceWithItsWriter) {
  std::set<std::string_view> names, endings;
  for (const FileFormInfo& form : FileForms()) {
    EXPECT_TRUE(names.insert(form.name).second) << form.name;
    EXPECT_TRUE(endings.insert(form.ending).second) << form.ending;
    EXPECT_TRUE(form.ending.starts_with(".")) << form.name;
    EXPECT_FALSE(form.media_type.empty()) << form.name;
    EXPECT_FALSE(form.about.empty()) << form.name;
    EXPECT_TRUE(form.classic || form.typeset) << form.name;
    EXPECT_NE(form.start, nullptr) << form.name;
    // Compares addresses, not contents, so two rows sharing an id fail here: the lookup can return
    // only one of them.
    EXPECT_EQ(&FileFormOf(form.id), &form) << form.name;
  }
  EXPECT_EQ(MakeOutputForms().size(), FileForms().size());
  EXPECT_EQ(ListOutputForms(MakeOutputForms(), false),
            "pdf, prn, txt, gift, xml, qti, csv or json");
}

}  // namespace
}  // namespace vordane
