#include "exports/qti.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

#include "exports/quiz_questions.h"
#include "exports/text_escapes.h"
#include "worksheets/math/latex.h"

namespace vordane {
namespace {

std::string MetadataField(const std::string& label, const std::string& entry) {
  return "<qtimetadatafield><fieldlabel>" + label + "</fieldlabel><fieldentry>" + entry +
         "</fieldentry></qtimetadatafield>";
}

std::string Item(const SheetModel& sheet, const MathProblem& problem, const QuizBlank& blank) {
  const std::string ident =
      QuizIdentifier(sheet) + "_" + std::to_string(problem.number) + blank.label;
  const std::string html = "<p>Problem " + std::to_string(problem.number) + ". " +
                           QuizInstruction(problem) + " \\( " + Latex(problem) + " \\).</p><p>" +
                           MarkupEscaped(blank.prompt) + "</p>";
  std::string item = "      <item ident=\"" + ident + "\" title=\"" +
                     MarkupEscaped(QuizTitle(sheet, problem, blank.label)) + "\">\n";
  item += "        <itemmetadata><qtimetadata>" +
          MetadataField("question_type", "numerical_question") +
          MetadataField("points_possible", "1.0") + "</qtimetadata></itemmetadata>\n";
  item += "        <presentation>\n          <material><mattext texttype=\"text/html\">" +
          MarkupEscaped(html) + "</mattext></material>\n";
  item +=
      "          <response_str ident=\"response1\" rcardinality=\"Single\"><render_fib "
      "fibtype=\"Decimal\"><response_label ident=\"answer1\"/></render_fib></response_str>\n";
  item += "        </presentation>\n        <resprocessing>\n";
  item +=
      "          <outcomes><decvar maxvalue=\"100\" minvalue=\"0\" varname=\"SCORE\" "
      "vartype=\"Decimal\"/></outcomes>\n";
  item += "          <respcondition continue=\"No\">\n            <conditionvar><or>";
  item += "<varequal respident=\"response1\">" + blank.answer + "</varequal>";
  item += "<and><vargte respident=\"response1\">" + blank.low +
          "</vargte><varlte respident=\"response1\">" + blank.high + "</varlte></and>";
  item += "</or></conditionvar>\n";
  item += "            <setvar action=\"Set\" varname=\"SCORE\">100</setvar>\n";
  item += "            <displayfeedback feedbacktype=\"Response\" linkrefid=\"general_fb\"/>\n";
  item += "          </respcondition>\n        </resprocessing>\n";
  item +=
      "        <itemfeedback ident=\"general_fb\"><flow_mat><material><mattext "
      "texttype=\"text/plain\">" +
      MarkupEscaped(blank.feedback) + "</mattext></material></flow_mat></itemfeedback>\n";
  return item + "      </item>\n";
}

std::string Assessment(const SheetModel& sheet) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<questestinterop xmlns=\"http://www.imsglobal.org/xsd/ims_qtiasiv1p2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/ims_qtiasiv1p2 "
      "http://www.imsglobal.org/xsd/ims_qtiasiv1p2p1.xsd\">\n";
  xml += "  <assessment ident=\"" + QuizIdentifier(sheet) + "\" title=\"" +
         MarkupEscaped(QuizSheetLine(sheet)) + "\">\n";
  xml += "    <qtimetadata>" + MetadataField("cc_maxattempts", "1") + "</qtimetadata>\n";
  xml += "    <section ident=\"root_section\">\n";
  for (const MathProblem& problem : sheet.problems) {
    for (const QuizBlank& blank : QuizBlanks(problem)) xml += Item(sheet, problem, blank);
  }
  return xml + "    </section>\n  </assessment>\n</questestinterop>\n";
}

std::string Manifest(const std::vector<SheetModel>& sheets) {
  std::string identifier = sheets.empty() ? "vordane_empty" : QuizIdentifier(sheets.front());
  if (sheets.size() > 1) identifier += "_and_" + std::to_string(sheets.size() - 1) + "_more";
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest identifier=\"" +
      identifier +
      "_manifest\" xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 "
      "http://www.imsglobal.org/xsd/imscp_v1p1.xsd\">\n"
      "  <metadata><schema>IMS Content</schema><schemaversion>1.1.3</schemaversion></metadata>\n"
      "  <organizations/>\n  <resources>\n";
  for (const SheetModel& sheet : sheets) {
    const std::string id = QuizIdentifier(sheet);
    xml += "    <resource identifier=\"" + id + "_resource\" type=\"imsqti_xmlv1p2\" href=\"" + id +
           "/" + id + ".xml\">\n      <file href=\"" + id + "/" + id +
           ".xml\"/>\n    </resource>\n";
  }
  return xml + "  </resources>\n</manifest>\n";
}

struct ZipSourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The zip date of every entry: 1 January 2000, 00:00.
constexpr uint16_t kDosDate = (20 << 9) | (1 << 5) | 1;
constexpr uint16_t kDosTime = 0;

// The files as a zip archive in memory, made with libzip. A failure of
// libzip here can only be memory running out.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, ZipSourceFree> buffer(
      zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) throw std::runtime_error(zip_error_strerror(&error));
  zip_source_keep(buffer.get());
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error(zip_error_strerror(&error));
  for (const auto& [name, content] : files) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      if (source != nullptr) zip_source_free(source);
      const std::string message = zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error(message);
    }
    zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kDosTime, kDosDate, 0);
  }
  if (zip_close(archive) != 0) {
    const std::string message = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
  }
  std::string bytes;
  if (zip_source_open(buffer.get()) != 0) throw std::runtime_error("cannot read the zip");
  char chunk[65536];
  zip_int64_t got = 0;
  while ((got = zip_source_read(buffer.get(), chunk, sizeof chunk)) > 0) {
    bytes.append(chunk, static_cast<size_t>(got));
  }
  zip_source_close(buffer.get());
  if (got < 0) throw std::runtime_error("cannot read the zip");
  return bytes;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> QtiFiles(const std::vector<SheetModel>& sheets) {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("imsmanifest.xml", Manifest(sheets));
  for (const SheetModel& sheet : sheets) {
    const std::string id = QuizIdentifier(sheet);
    files.emplace_back(id + "/" + id + ".xml", Assessment(sheet));
  }
  return files;
}

std::string QtiPackage(const std::vector<SheetModel>& sheets) { return Zip(QtiFiles(sheets)); }

}  // namespace vordane
