#ifndef VORDANE_PLATFORM_DISCARD_PRINTER_H_
#define VORDANE_PLATFORM_DISCARD_PRINTER_H_

#include <string>
#include <string_view>

#include "services/printer_port.h"

namespace vordane {

// A stand-in printer port that throws every byte away, for as long as the
// interactive program has no real destination wired (see
// src/app/interactive.cc, the one place it is used).
class DiscardPrinter : public PrinterPort {
 public:
  std::string BeginJob(const PrintJobInfo&) override { return {}; }
  void Write(std::string_view) override {}
  void EndJob() override {}
  void AbandonJob() noexcept override {}
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_DISCARD_PRINTER_H_
