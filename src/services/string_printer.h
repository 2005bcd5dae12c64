#ifndef VORDANE_SERVICES_STRING_PRINTER_H_
#define VORDANE_SERVICES_STRING_PRINTER_H_

#include <string>
#include <string_view>

#include "services/printer_port.h"

namespace vordane {

// A printer whose bytes are kept in memory, for laying out pages that go
// somewhere else afterwards (a batch's output, a benchmark).
class StringPrinter : public PrinterPort {
 public:
  std::string BeginJob(const PrintJobInfo&) override { return {}; }
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  std::string EndJob() override { return {}; }
  void AbandonJob() noexcept override {}

  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }
  size_t size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_STRING_PRINTER_H_
