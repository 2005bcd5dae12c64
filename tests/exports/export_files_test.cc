// The export files as the real binary writes them, read back by real
// parsers: gift-pegjs (node) for GIFT, xmllint for Moodle XML and QTI, unzip
// for the QTI package, python's csv and json modules for the data; every
// answer proved against its equation by tests/exports/prove_exports.py, an
// exact checker that reads only the files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/sheet_languages.h"
#include "tests/support/parallel_map.h"
#include "tests/support/run_command.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ReadWholeFile;
using testing::RunCommand;
using testing::TempFolder;

const std::string kProver = std::string(VORDANE_SOURCE_DIR) + "/tests/exports/prove_exports.py";
const std::string kGiftParser = std::string(VORDANE_SOURCE_DIR) + "/tests/node/parse_gift.js";
const std::string kNodeModules =
    std::string(VORDANE_SOURCE_DIR) + "/tests/node/node_modules/gift-pegjs";

// A heading full of GIFT's, HTML's and XML's special characters.
const std::string kAwkwardHeading = R"(Room {14}: #1 ~ =A & <b> "B" \ 'C' 50% / end)";

struct Setting {
  std::string kind;
  std::string roots;
  int level;
  int places;                 // 0: not asked
  std::string language = {};  // --language; empty: English, the default
};

// The compiled catalogue of a setting's language beside the program, as
// the prover reads it.
std::string CatalogOf(const std::string& language) {
  return fs::path(VORDANE_BINARY).parent_path() / "locale" / language / "LC_MESSAGES/vordane.mo";
}

std::vector<Setting> EverySetting() {
  std::vector<Setting> settings;
  for (const char* roots : {"whole", "integer", "fractional", "decimal"}) {
    for (int level = 1; level <= 5; ++level) settings.push_back({"linear", roots, level, 0});
  }
  for (const char* roots : {"whole", "integer", "fractional", "complex"}) {
    for (int level = 1; level <= 5; ++level) settings.push_back({"quadratic", roots, level, 0});
  }
  for (const char* roots : {"integer", "fractional"}) {
    for (int level = 1; level <= 3; ++level) settings.push_back({"systems", roots, level, 0});
  }
  for (int places = 1; places <= 2; ++places) {
    for (int level = 1; level <= 3; ++level) {
      settings.push_back({"systems", "decimal", level, places});
    }
  }
  return settings;
}

// In every language of po/*.po, the settings of every sort of answer:
// decimals (and their rounding), fractions, two roots, complex roots,
// systems' pairs in fractions and in decimals.
std::vector<Setting> EveryLanguageSetting() {
  std::vector<Setting> settings;
  for (const SheetLanguage& language : SheetLanguages()) {
    if (language.code == "en") continue;
    const std::string code(language.code);
    for (Setting s :
         {Setting{"linear", "decimal", 4, 0}, Setting{"linear", "fractional", 2, 0},
          Setting{"quadratic", "fractional", 3, 0}, Setting{"quadratic", "complex", 5, 0},
          Setting{"systems", "fractional", 2, 0}, Setting{"systems", "decimal", 3, 2}}) {
      s.language = code;
      settings.push_back(s);
    }
  }
  return settings;
}

// Names the setting in the test's messages.
void PrintTo(const Setting& s, std::ostream* out) {
  *out << s.kind << " --roots " << s.roots << " --level " << s.level;
  if (s.places > 0) *out << " --places " << s.places;
  if (!s.language.empty()) *out << " --language " << s.language;
}

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
  const Setting& s = info.param;
  return s.kind + "_" + s.roots + "_level" + std::to_string(s.level) +
         (s.places > 0 ? "_places" + std::to_string(s.places) : "") +
         (s.language.empty() ? "" : "_" + s.language);
}

std::vector<std::string> MakeArgs(const Setting& s, const std::vector<std::string>& more) {
  std::vector<std::string> args = {
      VORDANE_BINARY,          "make",      s.kind,         "--roots", s.roots, "--level",
      std::to_string(s.level), "--heading", kAwkwardHeading};
  if (s.places > 0) {
    args.push_back("--places");
    args.push_back(std::to_string(s.places));
  }
  if (!s.language.empty()) {
    args.push_back("--language");
    args.push_back(s.language);
  }
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Runs a command that must succeed; its output.
std::string MustRun(const std::vector<std::string>& args) {
  const CommandResult result = RunCommand(args);
  std::string line;
  for (const std::string& arg : args) line += arg + " ";
  EXPECT_EQ(result.status, 0) << line << "\n" << result.output;
  return result.output;
}

// What the real tools said about one setting's files: each command's line
// and result, by a short name.
struct Evidence {
  struct Run {
    std::string line;
    CommandResult result;
  };
  fs::path folder;  // where the setting's files are
  std::map<std::string, Run> runs;
  std::vector<fs::path> assessments;  // the QTI package's assessment files
  // What xmllint's shell counted in each XML file (see RecordCounts).
  std::map<std::string, std::vector<std::string>> counts;
};

// The forms, each with the prover's name for it.
const std::pair<const char*, const char*> kForms[] = {{"sheets.csv", "csv"},
                                                      {"sheets.json", "json"},
                                                      {"sheets.gift", "gift"},
                                                      {"sheets.xml", "xml"},
                                                      {"sheets.qti.zip", "qti.zip"}};

std::string LineOf(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) line += arg + " ";
  return line;
}

void Record(Evidence& evidence, const std::string& name, const std::vector<std::string>& args) {
  evidence.runs[name] = {LineOf(args), RunCommand(args)};
}

// XPath counts in each of a setting's XML files (paths under its folder),
// all from one start of xmllint's shell: it reads the first file, `load`s
// each next one, and `base` names the file the counts after it are of.
void RecordCounts(Evidence& evidence,
                  const std::vector<std::pair<std::string, std::vector<std::string>>>& files) {
  std::string script;
  for (const auto& [name, xpaths] : files) {
    if (!script.empty()) script += "load " + name + "\n";
    script += "base\n";
    for (const std::string& xpath : xpaths) script += "xpath count(" + xpath + ")\n";
  }
  const std::string script_file = evidence.folder / "counts.xpaths";
  { std::ofstream(script_file) << script; }
  // xmllint's shell reads its commands from standard input. The names are
  // the setting folder's own (the shell's load splits its words at spaces).
  Record(evidence, "counts",
         {"sh", "-c", "cd \"$1\" && exec xmllint --shell \"$2\" < \"$3\"", "sh", evidence.folder,
          files.front().first, script_file});
  // A file whose load failed leaves the one before it read, which base
  // names again: the failed file gets no counts.
  std::istringstream lines(evidence.runs["counts"].result.output);
  std::string file;
  for (std::string line; std::getline(lines, line);) {
    while (line.starts_with("/ > ")) line.erase(0, 4);
    const std::string number = "Object is a number : ";
    if (std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == line; })) {
      file = evidence.folder / line;
    } else if (line.starts_with(number) && !file.empty()) {
      evidence.counts[file].push_back(line.substr(number.size()));
    }
  }
}

// The count xmllint gave for an XPath in a file ("" when it gave none).
std::string Count(const Evidence& evidence, const std::string& file, const std::string& xpath,
                  const std::vector<std::string>& xpaths) {
  const auto counts = evidence.counts.find(file);
  const size_t index = std::find(xpaths.begin(), xpaths.end(), xpath) - xpaths.begin();
  if (counts == evidence.counts.end() || index >= counts->second.size()) return "";
  return counts->second[index];
}

const std::vector<std::string> kXmlCounts = {
    "/quiz/question[@type='category']/category/text", "/quiz/question[@type='cloze']/name/text",
    "/quiz/question[@type='cloze']/questiontext[@format='html']/text"};
const std::vector<std::string> kManifestCounts = {
    "//*[local-name()='resource'][@type='imsqti_xmlv1p2']"};
const std::vector<std::string> kAssessmentCounts = {
    "/*[local-name()='questestinterop']/*[local-name()='assessment']", "//*[local-name()='item']",
    // The blanks inside items (the same elements as item//varequal, found
    // without xmllint's costly merging of one descendant set per item).
    "//*[local-name()='varequal'][ancestor::*[local-name()='item']]",
    "//*[local-name()='render_fib'][ancestor::*[local-name()='item']]"};

std::vector<std::string> MakeFile(const Setting& s, const fs::path& file) {
  return MakeArgs(s, {"--count", "100", "--versions", "3", "--sheet", "314", "-o", file});
}

// Writes one setting's files but the GIFT file (written before, see
// EveryExport) with the real binary in its own folder and reads them back
// with the quick tools: unzip and xmllint.
Evidence WriteAndRead(const Setting& s, const fs::path& folder) {
  Evidence evidence;
  evidence.folder = folder;
  fs::create_directories(folder);
  for (const auto& [name, form] : kForms) {
    if (std::string(form) != "gift")
      Record(evidence, std::string("make ") + form, MakeFile(s, folder / name));
  }
  const std::string xml = folder / "sheets.xml";
  const std::string qti = folder / "sheets.qti.zip";
  const std::string unpacked = folder / "qti";
  Record(evidence, "unzip -l", {"unzip", "-l", qti});
  Record(evidence, "unzip", {"unzip", "-q", qti, "-d", unpacked});
  std::vector<std::string> well_formed = {"xmllint", "--noout", xml, unpacked + "/imsmanifest.xml"};
  std::error_code missing;
  for (const auto& entry : fs::recursive_directory_iterator(unpacked, missing)) {
    if (entry.path().filename() == "imsmanifest.xml" || !entry.is_regular_file()) continue;
    evidence.assessments.push_back(entry.path());
    well_formed.push_back(entry.path());
  }
  std::sort(evidence.assessments.begin(), evidence.assessments.end());
  Record(evidence, "xmllint --noout", well_formed);
  std::vector<std::pair<std::string, std::vector<std::string>>> counted = {
      {"sheets.xml", kXmlCounts}, {"qti/imsmanifest.xml", kManifestCounts}};
  for (const fs::path& file : evidence.assessments) {
    counted.emplace_back(fs::relative(file, folder), kAssessmentCounts);
  }
  RecordCounts(evidence, counted);
  return evidence;
}

// What jq must find true of every setting's JSON file.
const std::string kJsonCheck =
    ".format == \"vordane-sheets\" and .version == 1 and (.sheets | length) == 3 and "
    "([.sheets[].problems[]] | length) == 300 and all(.sheets[]; .heading == $heading and "
    ".count == 100 and (.sheet_number | type) == \"number\")";

// jq's judgement of one of the files it read, from its lines "FILE: RESULT":
// status 0 when the file had one line and that said true; otherwise status
// 1 and all jq said.
CommandResult JudgedTrue(const CommandResult& judged, const std::string& file) {
  std::istringstream lines(judged.output);
  std::vector<std::string> results;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(file + ": ")) results.push_back(line.substr(file.size() + 2));
  }
  if (results == std::vector<std::string>{"true"}) return {0, file + ": true\n"};
  return {1, judged.output};
}

// The prover's output for each of a batch's jobs, from its "@@ INDEX STATUS
// BYTES" records.
std::vector<CommandResult> SplitProofs(const std::string& output, size_t jobs) {
  std::vector<CommandResult> proofs(jobs);
  static const std::regex kRecord(R"(@@ (\d+) (\d+) (\d+)\n)");
  std::smatch m;
  for (auto at = output.cbegin();
       std::regex_search(at, output.cend(), m, kRecord, std::regex_constants::match_continuous);) {
    const size_t index = std::stoul(m[1]);
    const size_t bytes = std::stoul(m[3]);
    at = m[0].second;
    if (index >= jobs || static_cast<size_t>(output.cend() - at) < bytes) break;
    proofs[index] = {std::stoi(m[2]), std::string(at, at + static_cast<std::ptrdiff_t>(bytes))};
    at += static_cast<std::ptrdiff_t>(bytes);
  }
  return proofs;
}

// Every setting's files written and read once per process: the binary and
// the quick tools in parallel threads, and one start of node for every GIFT
// file, of jq for every JSON file and of the prover for every file (two:
// the GIFT files' proofs wait for node).
class EveryExport {
 public:
  // The files of every English setting, or of every language's settings
  // (each set made once, when its first case asks for it).
  static const EveryExport& Get(const Setting& asking) {
    // Destroyed at exit, which removes their folders of files.
    if (asking.language.empty()) {
      static const EveryExport english(EverySetting());
      return english;
    }
    static const EveryExport languages(EveryLanguageSetting());
    return languages;
  }
  const Evidence& For(const Setting& s) const { return evidence_.at(Name(s)); }
  std::string GiftParse(const Setting& s) const { return gift_parse_.at(Name(s)); }

 private:
  static std::string Name(const Setting& s) {
    return SettingName(::testing::TestParamInfo<Setting>(s, 0));
  }

  explicit EveryExport(const std::vector<Setting>& settings) {
    // The GIFT files first, so that node parses them (one start for all)
    // while the other forms are written, read and proved.
    const std::vector<Evidence::Run> gifts = testing::ParallelMap(settings.size(), [&](size_t i) {
      const fs::path folder = folder_ / Name(settings[i]);
      fs::create_directories(folder);
      const std::vector<std::string> make = MakeFile(settings[i], folder / "sheets.gift");
      return Evidence::Run{LineOf(make), RunCommand(make)};
    });
    std::vector<std::string> node = {"node", kGiftParser};
    for (const Setting& s : settings) {
      node.push_back(folder_ / (Name(s) + "/sheets.gift"));
      node.push_back(folder_ / (Name(s) + "/parsed.json"));
    }
    CommandResult parsed;
    std::thread parsing([&] { parsed = RunCommand(node); });

    std::vector<Evidence> evidence = testing::ParallelMap(settings.size(), [&](size_t i) {
      return WriteAndRead(settings[i], folder_ / Name(settings[i]));
    });
    // jq judges every JSON file (one start for all) while the prover
    // proves the forms but GIFT; then the prover proves what node parsed.
    std::vector<std::string> jq = {"jq",
                                   "-r",
                                   "--arg",
                                   "heading",
                                   kAwkwardHeading,
                                   "input_filename + \": \" + (" + kJsonCheck + " | tostring)"};
    for (const Setting& s : settings) jq.push_back(folder_ / (Name(s) + "/sheets.json"));
    CommandResult judged;
    std::thread judging([&] { judged = RunCommand(jq); });
    Prove(
        settings,
        {{"csv", "/sheets.csv"}, {"json", "/sheets.json"}, {"xml", "/sheets.xml"}, {"qti", "/qti"}},
        evidence);
    parsing.join();
    for (const Setting& s : settings) {
      // The parser's line for this setting's file, or all it said.
      const std::string gift = folder_ / (Name(s) + "/sheets.gift");
      const size_t at = parsed.output.find(gift + ": ");
      gift_parse_[Name(s)] = at == std::string::npos
                                 ? parsed.output
                                 : parsed.output.substr(at, parsed.output.find('\n', at) - at);
    }
    Prove(settings, {{"gift", "/parsed.json"}}, evidence);
    judging.join();
    for (size_t i = 0; i < settings.size(); ++i) {
      evidence[i].runs["make gift"] = gifts[i];
      const std::string json = folder_ / (Name(settings[i]) + "/sheets.json");
      evidence[i].runs["jq"] = {LineOf(jq) + "(" + json + ")", JudgedTrue(judged, json)};
      evidence_[Name(settings[i])] = std::move(evidence[i]);
    }
  }

  // One start of the prover for the given forms of every setting; each
  // job's result kept as the setting's "prove FORM".
  void Prove(const std::vector<Setting>& settings,
             const std::vector<std::pair<std::string, std::string>>& forms,
             std::vector<Evidence>& evidence) const {
    std::string jobs;
    std::vector<std::pair<size_t, std::string>> job_names;  // setting and form of each job
    for (size_t i = 0; i < settings.size(); ++i) {
      // A job in another language reads the files through its catalogue.
      const std::string language = settings[i].language.empty()
                                       ? ""
                                       : "--catalog\t" + CatalogOf(settings[i].language) + "\t";
      for (const auto& [form, file] : forms) {
        jobs += language + form + "\t" + (folder_ / Name(settings[i])).string() + file + "\n";
        job_names.emplace_back(i, form);
      }
    }
    const std::string jobs_file = folder_ / (forms.front().first + "-jobs.txt");
    { std::ofstream(jobs_file) << jobs; }
    const std::vector<std::string> prove = {"python3", kProver, "each", jobs_file};
    const CommandResult proved = RunCommand(prove);
    const std::vector<CommandResult> proofs = SplitProofs(proved.output, job_names.size());
    for (size_t j = 0; j < job_names.size(); ++j) {
      const auto& [i, form] = job_names[j];
      CommandResult proof = proofs[j];
      // A job the prover gave no record for shows all it said.
      if (proof.status < 0) proof.output = proved.output;
      evidence[i].runs["prove " + form] = {
          LineOf(prove) + "(" + form + " of " + Name(settings[i]) + ")", proof};
    }
  }

  TempFolder folder_root_;
  fs::path folder_ = folder_root_.path();
  std::map<std::string, Evidence> evidence_;
  std::map<std::string, std::string> gift_parse_;
};

// A command that had to succeed; its output.
std::string Ran(const Evidence& evidence, const std::string& name) {
  const auto run = evidence.runs.find(name);
  if (run == evidence.runs.end()) {
    ADD_FAILURE() << name << " did not run";
    return "";
  }
  EXPECT_EQ(run->second.result.status, 0) << run->second.line << "\n" << run->second.result.output;
  return run->second.result.output;
}

class ExportProofTest : public ::testing::TestWithParam<Setting> {};

// Every form of every kind, root type and level: three sheets of 100
// problems each, every answer proved through the file. The files are
// written and read for every setting at once (EveryExport); each case judges
// its own setting's.
TEST_P(ExportProofTest, EveryAnswerInEveryFormIsProvedFromTheFileAlone) {
  ASSERT_TRUE(fs::exists(kNodeModules))
      << "gift-pegjs is missing: run scripts/install-deps.sh (npm ci in tests/node)";
  const Setting& s = GetParam();
  const Evidence& e = EveryExport::Get(s).For(s);
  for (const auto& [name, form] : kForms) Ran(e, std::string("make ") + form);

  EXPECT_NE(Ran(e, "prove csv").find("proved 300 problems"), std::string::npos);
  EXPECT_NE(Ran(e, "prove json").find("proved 300 problems"), std::string::npos);
  Ran(e, "jq");

  const std::string parsed = EveryExport::Get(s).GiftParse(s);
  ASSERT_NE(parsed.find("/sheets.gift: "), std::string::npos) << parsed;
  ASSERT_EQ(parsed.find("GIFT parse error"), std::string::npos) << parsed;
  const std::string gift_proof = Ran(e, "prove gift");
  EXPECT_NE(gift_proof.find("proved 300 problems"), std::string::npos) << gift_proof;
  // The heading comes back from the parser as it was given (HTML-escaped).
  EXPECT_NE(gift_proof.find(
                R"(Room {14}: #1 ~ =A &amp; &lt;b&gt; &quot;B&quot; \\ &apos;C&apos; 50% / end)"),
            std::string::npos)
      << gift_proof;

  // Every XML file (the Moodle file, the QTI manifest and assessments) is
  // well formed.
  Ran(e, "xmllint --noout");
  Ran(e, "counts");
  const std::string xml = e.folder / "sheets.xml";
  const auto count = [&](const std::string& file, const std::string& xpath,
                         const std::vector<std::string>& xpaths) {
    return Count(e, file, xpath, xpaths);
  };
  EXPECT_EQ(count(xml, kXmlCounts[0], kXmlCounts), "3");
  EXPECT_EQ(count(xml, kXmlCounts[1], kXmlCounts), "300");
  EXPECT_EQ(count(xml, kXmlCounts[2], kXmlCounts), "300");
  EXPECT_NE(Ran(e, "prove xml").find("proved 300 problems"), std::string::npos);

  const std::string listing = Ran(e, "unzip -l");
  EXPECT_NE(listing.find(" imsmanifest.xml"), std::string::npos) << listing;
  Ran(e, "unzip");
  const fs::path unpacked = e.folder / "qti";
  const std::string manifest = unpacked / "imsmanifest.xml";
  EXPECT_EQ(count(manifest, kManifestCounts[0], kManifestCounts), "3");
  for (const fs::path& file : e.assessments) {
    EXPECT_NE(listing.find(fs::relative(file, unpacked).string()), std::string::npos);
    EXPECT_EQ(count(file, kAssessmentCounts[0], kAssessmentCounts), "1");
    const std::string blanks_per_problem = s.kind == "linear"                              ? "100"
                                           : (s.kind == "systems" || s.roots == "complex") ? "200"
                                                                                           : "";
    const std::string items = count(file, kAssessmentCounts[1], kAssessmentCounts);
    if (!blanks_per_problem.empty()) {
      EXPECT_EQ(items, blanks_per_problem) << file;
    }
    EXPECT_EQ(count(file, kAssessmentCounts[2], kAssessmentCounts), items);
    EXPECT_EQ(count(file, kAssessmentCounts[3], kAssessmentCounts), items);
  }
  EXPECT_EQ(e.assessments.size(), 3u);
  EXPECT_NE(Ran(e, "prove qti").find("proved 300 problems"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, ExportProofTest, ::testing::ValuesIn(EverySetting()),
                         SettingName);
// The same in every language of po/*.po: the files parsed by the same
// parsers, every answer proved through the language's words and marks.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ExportProofTest,
                         ::testing::ValuesIn(EveryLanguageSetting()), SettingName);

class ExportMatchesPdfTest : public ::testing::TestWithParam<Setting> {};

// The exported problems are the PDF's, problem by problem, for the same
// settings and sheet number.
TEST_P(ExportMatchesPdfTest, TheExportedProblemsAreThoseOfThePdf) {
  TempFolder folder;
  const Setting& s = GetParam();
  for (const char* sheet : {"314", "1000"}) {
    MustRun(MakeArgs(s, {"--count", "100", "--sheet", sheet, "-o", folder / "sheet.pdf"}));
    MustRun(MakeArgs(s, {"--count", "100", "--sheet", sheet, "-o", folder / "sheet.json"}));
    const CommandResult text =
        RunCommand({"pdftotext", "-fixed", "7.2", "-x", "18", "-y", "0", "-W", "576", "-H", "792",
                    folder / "sheet.pdf", folder / "sheet.txt"});
    ASSERT_EQ(text.status, 0) << text.output;
    const std::string compared =
        MustRun({"python3", kProver, "pdf", folder / "sheet.txt", folder / "sheet.json"});
    EXPECT_NE(compared.find("proved 100 problems"), std::string::npos) << compared;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRootType, ExportMatchesPdfTest,
    ::testing::Values(Setting{"linear", "whole", 5, 0}, Setting{"linear", "integer", 5, 0},
                      Setting{"linear", "fractional", 5, 0}, Setting{"linear", "decimal", 5, 0},
                      Setting{"quadratic", "whole", 5, 0}, Setting{"quadratic", "integer", 5, 0},
                      Setting{"quadratic", "fractional", 5, 0},
                      Setting{"quadratic", "complex", 5, 0}, Setting{"systems", "integer", 3, 0},
                      Setting{"systems", "fractional", 3, 0}, Setting{"systems", "decimal", 3, 1},
                      Setting{"systems", "decimal", 3, 2}),
    SettingName);

TEST(ExportCommandTest, AFormTheOptionsCannotMakeIsOneLineAndStatusTwo) {
  TempFolder folder;
  const Setting linear{"linear", "whole", 2, 0};
  struct Case {
    std::string option;
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"--key-only", "quiz.gift",
       "vordane make: a GIFT file holds every problem with its "
       "answer: --key-only does not apply to it\n"},
      {"--no-key", "quiz.xml",
       "vordane make: a Moodle XML file holds every problem with its "
       "answer: --no-key does not apply to it\n"},
      {"--keys-last", "quiz.qti.zip",
       "vordane make: a QTI 1.2 file holds every problem with "
       "its answer: --keys-last does not apply to it\n"},
      {"--key-only", "data.csv",
       "vordane make: a CSV file holds every problem with its "
       "answer: --key-only does not apply to it\n"},
      {"--no-key", "data.json",
       "vordane make: a JSON file holds every problem with its "
       "answer: --no-key does not apply to it\n"},
  };
  for (const Case& c : cases) {
    const CommandResult result =
        RunCommand(MakeArgs(linear, {"--count", "10", c.option, "-o", folder / c.file}));
    EXPECT_EQ(result.status, 2) << c.file;
    // The one line, then the subcommand's usage.
    EXPECT_TRUE(result.output.starts_with(c.message)) << result.output;
    EXPECT_NE(result.output.find("Usage: vordane make"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(folder / c.file)) << c.file;
  }
  const CommandResult bad = RunCommand(MakeArgs(linear, {"--count", "10", "-o", folder / "a.zip"}));
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.output.starts_with("vordane make: ")) << bad.output;
  EXPECT_NE(bad.output.find("Usage: vordane make"), std::string::npos) << bad.output;
}

TEST(ExportCommandTest, TheSameSheetGivesTheSameBytesAndIdentifiers) {
  TempFolder folder;
  const Setting quadratic{"quadratic", "fractional", 3, 0};
  for (const char* name : {"a.qti.zip", "b.qti.zip", "a.gift", "b.gift", "a.json", "b.json"}) {
    MustRun(MakeArgs(quadratic, {"--count", "20", "--sheet", "537", "-o", folder / name}));
  }
  EXPECT_EQ(ReadWholeFile(folder / "a.qti.zip"), ReadWholeFile(folder / "b.qti.zip"));
  EXPECT_EQ(ReadWholeFile(folder / "a.gift"), ReadWholeFile(folder / "b.gift"));
  EXPECT_EQ(ReadWholeFile(folder / "a.json"), ReadWholeFile(folder / "b.json"));
  const std::string listing = MustRun({"unzip", "-l", folder / "a.qti.zip"});
  EXPECT_NE(listing.find("vordane_quadratic_fractional_l3_n20_s537/"
                         "vordane_quadratic_fractional_l3_n20_s537.xml"),
            std::string::npos)
      << listing;
}

TEST(ExportCommandTest, VersionsGiveOneCategoryAndOneSheetNumberEach) {
  TempFolder folder;
  const Setting systems{"systems", "integer", 2, 0};
  MustRun(MakeArgs(systems,
                   {"--count", "4", "--versions", "5", "--sheet", "998", "-o", folder / "v.gift"}));
  MustRun(MakeArgs(systems,
                   {"--count", "4", "--versions", "5", "--sheet", "998", "-o", folder / "v.csv"}));
  const std::string gift = ReadWholeFile(folder / "v.gift");
  const std::regex category(R"(\$CATEGORY: \$course\$/Vordane/Systems of Equations — Integer )"
                            R"(Roots, level 2, 4 problems/Sheet (\d+)\n)");
  std::set<std::string> gift_sheets;
  for (auto it = std::sregex_iterator(gift.begin(), gift.end(), category);
       it != std::sregex_iterator(); ++it) {
    gift_sheets.insert((*it)[1]);
  }
  EXPECT_EQ(gift_sheets.size(), 5u) << gift;
  // The CSV's sheet column names the same five sheets, four rows each.
  const std::string sheets = MustRun(
      {"python3", "-c",
       "import csv,sys,collections;"
       "rows=list(csv.DictReader(open(sys.argv[1],newline='',encoding='utf-8')));"
       "print(' '.join(f'{k}:{v}' for k,v in sorted(collections.Counter(r['sheet'] for r in "
       "rows).items())))",
       folder / "v.csv"});
  std::string expected;
  for (const std::string& number : gift_sheets) expected += number + ":4 ";
  expected.back() = '\n';
  EXPECT_EQ(sheets, expected);
}

}  // namespace
}  // namespace vordane
