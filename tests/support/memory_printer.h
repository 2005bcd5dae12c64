#ifndef VORDANE_TESTS_SUPPORT_MEMORY_PRINTER_H_
#define VORDANE_TESTS_SUPPORT_MEMORY_PRINTER_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/failure.h"
#include "services/printer_port.h"
#include "worksheets/math/math_model.h"

namespace vordane::testing {

// A printer that keeps every byte in memory. It can be told to fail once a
// number of bytes have been written, as a printer that runs out of paper.
class MemoryPrinter : public PrinterPort {
 public:
  struct Job {
    PrintJobInfo info;
    std::string bytes;
    bool ended = false;
    bool abandoned = false;
    // A typesetting printer's documents and the sheet numbers they were
    // of, and the sheet the job named.
    std::vector<JobDocument> documents = {};
    std::vector<int> document_sheets = {};
    std::optional<SheetModel> sheet = std::nullopt;
  };

  std::string BeginJob(const PrintJobInfo& info) override {
    jobs.push_back(Job{info, {}, false, false});
    if (info.sheet != nullptr) jobs.back().sheet = *info.sheet;
    jobs.back().info.sheet = nullptr;
    return where;
  }
  bool TypesetsJobs() const override { return typesets; }
  void PrintDocument(const SheetModel& sheet, JobDocument document) override {
    if (jobs.empty()) return;
    jobs.back().documents.push_back(document);
    jobs.back().document_sheets.push_back(sheet.sheet_number);
  }
  void Write(std::string_view bytes) override {
    if (on_write) on_write();
    if (fail_after && all_bytes.size() + bytes.size() > *fail_after) {
      Fail(kOutOfPaper, "the test printer ran out of paper");
    }
    all_bytes.append(bytes);
    if (!jobs.empty()) jobs.back().bytes.append(bytes);
  }
  std::string EndJob() override {
    if (on_end) on_end();
    if (!jobs.empty()) jobs.back().ended = true;
    return delivered;
  }
  void AbandonJob() noexcept override {
    if (!jobs.empty()) jobs.back().abandoned = true;
  }

  std::vector<Job> jobs;
  std::string all_bytes;
  // The notes BeginJob and EndJob return.
  std::string where;
  std::string delivered;
  std::optional<size_t> fail_after;
  // Typesets its jobs from their sheets, as a typeset PDF port does.
  bool typesets = false;
  // Called at every write, and when the job ends before it is delivered:
  // a test looks at the screen there.
  std::function<void()> on_write;
  std::function<void()> on_end;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_MEMORY_PRINTER_H_
