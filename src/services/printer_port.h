#ifndef VORDANE_SERVICES_PRINTER_PORT_H_
#define VORDANE_SERVICES_PRINTER_PORT_H_

#include <string>
#include <string_view>

#include "services/print_marks.h"

namespace vordane {

struct SheetModel;

// What a printed job is, for naming where it goes.
struct PrintJobInfo {
  std::string sheet_number;  // the four-character field, as printed
  std::string title;         // the worksheet's title
  // The job's sheet as mathematics, for a port that typesets it
  // (TypesetsJobs); null otherwise.
  const SheetModel* sheet = nullptr;
};

// The documents of a job, for a port that typesets them.
enum class JobDocument { kWorksheet, kAnswerKey };

// Where the printer's bytes go: a raw file or device, a PDF, a print queue.
// The page frame only writes bytes; what becomes of them is the port's
// business. A write that cannot be done is the printer failure ("Device
// fault", "Out of paper", "Device timeout"), raised with Fail().
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // A job begins. Returns a short note telling the user where it is going
  // while it prints, "Printing to NAME" (JobNote; empty when there is
  // nothing worth saying).
  virtual std::string BeginJob(const PrintJobInfo& job) = 0;

  // Bytes of the job, exactly as a parallel-port printer would get them.
  virtual void Write(std::string_view bytes) = 0;

  // The job's last byte has been written: deliver the job. Returns a short
  // note telling the user where it went, now that it is there: "Saved as
  // NAME" once the file is in place, "Sent to the print queue QUEUE" once
  // the queue has taken it (JobNote; empty when there is nothing to say).
  virtual std::string EndJob() = 0;

  // The job will not be finished (failure or interruption): drop what it
  // has written so far, leaving nothing half done. Never fails.
  virtual void AbandonJob() noexcept = 0;

  // True for a port that typesets each job from its problems rather than
  // drawing the printer's page: the job names its sheet in BeginJob and
  // hands it each document with PrintDocument, in place of the printer's
  // bytes, which it does not make.
  virtual bool TypesetsJobs() const { return false; }
  virtual void PrintDocument(const SheetModel& /*sheet*/, JobDocument /*document*/) {}

  // True for a port that keeps the structure of the pages beside their
  // text (a tagged PDF): the page frame then tells it, with Mark, what the
  // lines it prints are (PrintMark). The bytes are the same either way.
  virtual bool WantsMarks() const { return false; }
  virtual void Mark(const PrintMark& /*mark*/) {}
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_PRINTER_PORT_H_
