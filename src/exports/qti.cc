/*
 * Packs sheets into a zip of QTI 1.2 XML for Canvas: a manifest first, then one assessment file
 * per sheet. QtiWriter makes the XML and hands it to its ZipWriter, which returns an entry's bytes
 * at once and keeps just the central directory, the entry count and the running offset. An
 * assessment gives a multiple-choice problem one item and another problem one item per blank.
 * Begin, the Sheet calls and End must run in that order and their results be joined without gaps,
 * since the zip's offsets count the bytes returned so far.
 */
#include "exports/qti.h"

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "exports/quiz_questions.h"
#include "exports/text_escapes.h"
#include "worksheets/math/latex.h"

namespace vordane {
namespace {

// Neither argument is escaped, so both must already be fit for XML; the callers pass fixed words,
// a number or a list of choice idents.
std::string MetadataField(const std::string& label, const std::string& entry) {
  return "<qtimetadatafield><fieldlabel>" + label + "</fieldlabel><fieldentry>" + entry +
         "</fieldentry></qtimetadatafield>";
}

// An item's opening, up to its response: its identifier and title, its
// Canvas question type and one point (and `more` metadata fields), and the
// question's text, HTML.
std::string ItemOpening(const std::string& ident, const std::string& title, const std::string& type,
                        const std::string& html, const std::string& more = "") {
  // The title is plain text and takes one escape. The html argument is markup whose tags are
  // escaped too, since mattext carries HTML as character data and the XML reader turns it back
  // into tags. The presentation element is left open for the caller to add the response and close
  // it.
  return "      <item ident=\"" + ident + "\" title=\"" + MarkupEscaped(title) + "\">\n" +
         "        <itemmetadata><qtimetadata>" + MetadataField("question_type", type) +
         MetadataField("points_possible", "1.0") + more + "</qtimetadata></itemmetadata>\n" +
         "        <presentation>\n          <material><mattext texttype=\"text/html\">" +
         MarkupEscaped(html) + "</mattext></material>\n";
}

// The score every item keeps, 0 to 100.
constexpr const char* kScoreOutcome =
    "          <outcomes><decvar maxvalue=\"100\" minvalue=\"0\" varname=\"SCORE\" "
    "vartype=\"Decimal\"/></outcomes>\n";

// A typed answer: Canvas's short-answer (fill in the blank) item, every
// accepted text a right answer (Canvas compares them as text, letters in
// either case, with no wildcard).
std::string ShortAnswerItem(const SheetModel& sheet, const MathProblem& problem,
                            const QuizBlank& blank, const std::string& ident,
                            const std::string& html) {
  std::string item =
      ItemOpening(ident, QuizTitle(sheet, problem, blank.label), "short_answer_question", html);
  item +=
      "          <response_str ident=\"response1\" rcardinality=\"Single\"><render_fib>"
      "<response_label ident=\"answer1\" rshuffle=\"No\"/></render_fib></response_str>\n";
  item += "        </presentation>\n        <resprocessing>\n";
  item += kScoreOutcome;
  item += "          <respcondition continue=\"No\">\n            <conditionvar>";
  for (const std::string& text : blank.accepted) {
    item += "<varequal respident=\"response1\">" + MarkupEscaped(text) + "</varequal>";
  }
  item += "</conditionvar>\n";
  item += "            <setvar action=\"Set\" varname=\"SCORE\">100</setvar>\n";
  // general_fb ties this condition to the itemfeedback below, so the two idents must agree.
  item += "            <displayfeedback feedbacktype=\"Response\" linkrefid=\"general_fb\"/>\n";
  item += "          </respcondition>\n        </resprocessing>\n";
  item +=
      "        <itemfeedback ident=\"general_fb\"><flow_mat><material><mattext "
      "texttype=\"text/plain\">" +
      MarkupEscaped(blank.feedback) + "</mattext></material></flow_mat></itemfeedback>\n";
  return item + "      </item>\n";
}

// A multiple-choice item: one response_lid, a label per choice, the right
// one scored.
std::string ChoiceItem(const SheetModel& sheet, const MathProblem& problem, const QuizBlank& blank,
                       const std::string& ident, const std::string& html) {
  std::string item =
      ItemOpening(ident, QuizTitle(sheet, problem, blank.label), "multiple_choice_question", html);
  item += "          <response_lid ident=\"response1\" rcardinality=\"Single\"><render_choice>";
  // Idents count from zero in the blank's order, choice0, choice1 and so on, and the scoring below
  // names the right one the same way: right = 2 gives choice2.
  for (size_t i = 0; i < blank.choices.size(); ++i) {
    item += "<response_label ident=\"choice" + std::to_string(i) +
            "\"><material><mattext texttype=\"text/plain\">" + MarkupEscaped(blank.choices[i]) +
            "</mattext></material></response_label>";
  }
  item += "</render_choice></response_lid>\n        </presentation>\n        <resprocessing>\n";
  item += kScoreOutcome;
  item +=
      "          <respcondition continue=\"No\">\n            <conditionvar><varequal "
      "respident=\"response1\">choice" +
      std::to_string(blank.right) + "</varequal></conditionvar>\n";
  item += "            <setvar action=\"Set\" varname=\"SCORE\">100</setvar>\n";
  item += "            <displayfeedback feedbacktype=\"Response\" linkrefid=\"general_fb\"/>\n";
  item += "          </respcondition>\n        </resprocessing>\n";
  item +=
      "        <itemfeedback ident=\"general_fb\"><flow_mat><material><mattext "
      "texttype=\"text/plain\">" +
      MarkupEscaped(blank.feedback) + "</mattext></material></flow_mat></itemfeedback>\n";
  return item + "      </item>\n";
}

// A multiple-choice problem as Canvas writes a multiple_choice_question:
// its choices in the sheet's order, the right one scored, and each
// choice's own feedback (the mistake it stands for) shown when it is
// chosen.
std::string MultipleChoiceItem(const SheetModel& sheet, const MathProblem& problem) {
  // No blank label is added, since the whole problem is one item.
  const std::string ident = QuizIdentifier(sheet) + "_" + std::to_string(problem.number);
  const std::vector<QuizChoice> choices = QuizChoices(problem, sheet.language);
  // The one source of the idents: the metadata list, the labels, the conditions and the feedback
  // links must all spell them alike.
  const auto label = [](size_t i) { return "choice" + std::to_string(i); };
  std::string ids;
  for (size_t i = 0; i < choices.size(); ++i) ids += (i > 0 ? "," : "") + label(i);
  std::string item =
      ItemOpening(ident, QuizTitle(sheet, problem), "multiple_choice_question",
                  QuizStem(sheet, problem), MetadataField("original_answer_ids", ids));
  item += "          <response_lid ident=\"response1\" rcardinality=\"Single\"><render_choice>";
  for (size_t i = 0; i < choices.size(); ++i) {
    item += "<response_label ident=\"" + label(i) +
            "\"><material><mattext texttype=\"text/plain\">" + MarkupEscaped(choices[i].plain) +
            "</mattext></material></response_label>";
  }
  item += "</render_choice></response_lid>\n        </presentation>\n        <resprocessing>\n";
  item += kScoreOutcome;
  // Each choice's feedback, then the score of the right one.
  for (size_t i = 0; i < choices.size(); ++i) {
    // continue is Yes so that processing goes on after the feedback is chosen; a No here would end
    // it before the right choice's score is set.
    item +=
        "          <respcondition continue=\"Yes\"><conditionvar><varequal "
        "respident=\"response1\">" +
        label(i) +
        "</varequal></conditionvar><displayfeedback feedbacktype=\"Response\" linkrefid=\"" +
        label(i) + "_fb\"/></respcondition>\n";
  }
  for (size_t i = 0; i < choices.size(); ++i) {
    // Just the right choice sets SCORE; a wrong one gets its feedback and no score.
    if (!choices[i].right) continue;
    item +=
        "          <respcondition continue=\"No\"><conditionvar><varequal "
        "respident=\"response1\">" +
        label(i) +
        "</varequal></conditionvar><setvar action=\"Set\" "
        "varname=\"SCORE\">100</setvar></respcondition>\n";
  }
  item += "        </resprocessing>\n";
  for (size_t i = 0; i < choices.size(); ++i) {
    item += "        <itemfeedback ident=\"" + label(i) +
            "_fb\"><flow_mat><material><mattext texttype=\"text/plain\">" +
            MarkupEscaped(choices[i].feedback) +
            "</mattext></material></flow_mat></itemfeedback>\n";
  }
  return item + "      </item>\n";
}

// One blank as an item of the type that fits it. Problem 7 with a blank labelled a gets an ident
// ending in _7a, so blanks with different labels stay apart within one problem.
std::string Item(const SheetModel& sheet, const MathProblem& problem, const QuizBlank& blank) {
  const std::string ident =
      QuizIdentifier(sheet) + "_" + std::to_string(problem.number) + blank.label;
  const std::string html = QuizStem(sheet, problem) + "<p>" + MarkupEscaped(blank.prompt) + "</p>";
  if (blank.is_typed()) return ShortAnswerItem(sheet, problem, blank, ident, html);
  if (blank.is_choice()) return ChoiceItem(sheet, problem, blank, ident, html);
  std::string item =
      ItemOpening(ident, QuizTitle(sheet, problem, blank.label), "numerical_question", html);
  item +=
      "          <response_str ident=\"response1\" rcardinality=\"Single\"><render_fib "
      "fibtype=\"Decimal\"><response_label ident=\"answer1\"/></render_fib></response_str>\n";
  item += "        </presentation>\n        <resprocessing>\n";
  item += kScoreOutcome;
  // An answer counts when it equals the key or lies between low and high, both ends included. With
  // answer 5, low 4.99 and high 5.01, a typed 5.005 passes through the range.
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
  // The identifier goes in unescaped, here as in the item idents and the file paths, so it must
  // hold nothing that XML treats as special.
  xml += "  <assessment ident=\"" + QuizIdentifier(sheet) + "\" title=\"" +
         MarkupEscaped(QuizSheetLine(sheet)) + "\">\n";
  xml += "    <qtimetadata>" + MetadataField("cc_maxattempts", "1") + "</qtimetadata>\n";
  xml += "    <section ident=\"root_section\">\n";
  for (const MathProblem& problem : sheet.problems) {
    if (!problem.choices.empty()) {
      xml += MultipleChoiceItem(sheet, problem);
      continue;
    }
    for (const QuizBlank& blank : QuizBlanks(problem, sheet.other_answers, sheet.language)) {
      xml += Item(sheet, problem, blank);
    }
  }
  return xml + "    </section>\n  </assessment>\n</questestinterop>\n";
}

// Needs the sheets' settings and numbers but not their problems, so the headers given to Begin are
// enough. Three sheets are named after the first with _and_2_more added; an empty list gives
// vordane_empty.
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
    // The path built from this must match the entry name in QtiWriter::Sheet, folder and file both
    // named by the identifier, or the manifest points to nothing.
    const std::string id = QuizIdentifier(sheet);
    xml += "    <resource identifier=\"" + id + "_resource\" type=\"imsqti_xmlv1p2\" href=\"" + id +
           "/" + id + ".xml\">\n      <file href=\"" + id + "/" + id +
           ".xml\"/>\n    </resource>\n";
  }
  return xml + "  </resources>\n</manifest>\n";
}

// The zip date of every entry: 1 January 2000, 00:00, so the same sheets
// give the same bytes.
constexpr uint16_t kDosDate = (20 << 9) | (1 << 5) | 1;
// Midnight. The date above packs the years since 1980, the month and the day into 7, 4 and 5 bits,
// so 2000 is stored as 20 and the whole is 0x2821.
constexpr uint16_t kDosTime = 0;

// Low byte first, as zip fields are stored: 0x0800 goes out as 00 08. Bits above the sixteenth are
// dropped.
void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, uint32_t value) {
  // Low half first, so 0x04034b50 goes out as 50 4b 03 04, the PK mark that starts a local header.
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

// `content` deflated raw (no zlib header), as a zip entry holds it.
std::string Deflate(const std::string& content) {
  z_stream stream{};
  // The negative window size, -15, is what makes zlib leave out its own header and checksum, which
  // a zip entry must not carry.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot start compressing the zip");
  }
  // deflateBound gives the most the output can need, so the one deflate call below with Z_FINISH
  // has room to take the whole input and reach Z_STREAM_END.
  std::string packed(deflateBound(&stream, static_cast<uLong>(content.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  const int status = deflate(&stream, Z_FINISH);
  // total_out is read before deflateEnd, and the stream is freed before the status is checked, so
  // a failed deflate still releases it.
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("cannot compress the zip");
  return packed;
}

// A zip archive made entry by entry: each entry deflated, with its CRC and
// sizes in its local header, as it is added; the central directory at the
// end. Names are UTF-8 (flag bit 11). A failure here can only be memory
// running out.
class ZipWriter {
 public:
  // The entry's bytes in the archive.
  std::string Add(const std::string& name, const std::string& content) {
    // Compressed first because the local header, which comes ahead of the data, must hold the
    // packed size. The CRC is taken over the content before compression.
    const std::string packed = Deflate(content);
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(content.data()),
                                                 static_cast<uInt>(content.size())));
    // Where this entry's local header starts, for the central directory to record; it must be read
    // before written_ grows below.
    const auto offset = static_cast<uint32_t>(written_);
    // One lambda writes both headers, so the fields they share cannot differ. The central form
    // adds the version that made it and the comment, disk, attribute and offset fields.
    const auto header = [&](std::string& out, bool central) {
      Put32(out, central ? 0x02014b50 : 0x04034b50);
      if (central) Put16(out, 20);  // made by: version 2.0
      Put16(out, 20);               // needed to extract: version 2.0
      Put16(out, 1 << 11);          // names in UTF-8
      Put16(out, 8);                // deflated
      Put16(out, kDosTime);
      Put16(out, kDosDate);
      Put32(out, crc);
      Put32(out, static_cast<uint32_t>(packed.size()));
      Put32(out, static_cast<uint32_t>(content.size()));
      Put16(out, static_cast<uint32_t>(name.size()));
      Put16(out, 0);  // no extra field
      if (central) {
        Put16(out, 0);  // no comment
        Put16(out, 0);  // disk 0
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, offset);
      }
      out += name;
    };
    std::string entry;
    header(entry, false);
    entry += packed;
    header(directory_, true);
    ++entries_;
    // A local header takes 30 bytes plus the name. For the manifest, whose name has 15 characters,
    // written_ becomes 45 plus the packed size, which is the offset of the next entry.
    written_ += entry.size();
    return entry;
  }

  // The central directory and its end record.
  std::string Finish() {
    // The directory starts right after the last entry, so written_ serves as its offset below. The
    // end record is added to a copy, and directory_ stays as it was.
    std::string end = directory_;
    Put32(end, 0x06054b50);  // end of central directory
    Put16(end, 0);
    Put16(end, 0);
    // The count on this disk, then the count over the whole archive; there is one disk, so they
    // are equal.
    Put16(end, entries_);
    Put16(end, entries_);
    Put32(end, static_cast<uint32_t>(directory_.size()));
    Put32(end, static_cast<uint32_t>(written_));
    Put16(end, 0);  // no comment
    return end;
  }

 private:
  std::string directory_;
  size_t written_ = 0;
  uint32_t entries_ = 0;
};

// The manifest first (it names every sheet), then each sheet's assessment.
class QtiWriter : public ExportWriter {
 public:
  std::string Begin(const std::vector<SheetModel>& headers) override {
    return zip_.Add("imsmanifest.xml", Manifest(headers));
  }
  std::string Sheet(const SheetModel& sheet) override {
    const std::string id = QuizIdentifier(sheet);
    return zip_.Add(id + "/" + id + ".xml", Assessment(sheet));
  }
  std::string End() override { return zip_.Finish(); }

 private:
  ZipWriter zip_;
};

}  // namespace

std::unique_ptr<ExportWriter> StartQti() { return std::make_unique<QtiWriter>(); }

std::string QtiPackage(const std::vector<SheetModel>& sheets) {
  return WholeExport(QtiWriter(), sheets);
}

}  // namespace vordane
