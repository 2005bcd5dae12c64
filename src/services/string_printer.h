#ifndef VORDANE_SERVICES_STRING_PRINTER_H_
#define VORDANE_SERVICES_STRING_PRINTER_H_

#include <string>
#include <string_view>
#include <vector>

#include "services/printer_port.h"

namespace vordane {

// A printer whose bytes are kept in memory, for laying out pages that go
// somewhere else afterwards (a batch's output, a benchmark). With
// `keep_marks` it asks for the page frame's marks and keeps them too, each
// at the byte it stands before.
class StringPrinter : public PrinterPort {
 public:
  explicit StringPrinter(bool keep_marks = false) : keep_marks_(keep_marks) {}

  std::string BeginJob(const PrintJobInfo&) override { return {}; }
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  std::string EndJob() override { return {}; }
  void AbandonJob() noexcept override {}
  bool WantsMarks() const override { return keep_marks_; }
  void Mark(const PrintMark& mark) override {
    if (keep_marks_) marks_.push_back(StreamMark{bytes_.size(), mark});
  }

  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }
  std::vector<StreamMark>& marks() { return marks_; }
  size_t size() const { return bytes_.size(); }
  void Clear() {
    bytes_.clear();
    marks_.clear();
  }

 private:
  bool keep_marks_;
  std::string bytes_;
  std::vector<StreamMark> marks_;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_STRING_PRINTER_H_
