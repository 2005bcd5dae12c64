#ifndef VORDANE_PLATFORM_FILE_WRITER_H_
#define VORDANE_PLATFORM_FILE_WRITER_H_

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vordane {

// How a FileWriter treats the name it is given.
struct FileWriteOptions {
  enum class Target {
    // The file gets exactly this name; a regular file of that name is
    // replaced in one step when the writing is complete.
    kReplace,
    // The name is one the program chose (worksheet-0537-20261221-101500.pdf):
    // it never replaces a file. When it is taken, "-2", "-3", ... go before
    // the name's last ending (before ".pdf") until one is free; path() then
    // says the name actually used.
    kNewName,
    // Bytes are appended to the file (created when missing), as a spool
    // file receives one job after another. Nothing is renamed.
    kAppend,
  };
  Target target = Target::kReplace;

  // kNewName only: the name is claimed at Open() already, held by an empty
  // placeholder file (mode 0600) that the complete file replaces at
  // Commit(), so that the user can be told the final name before the
  // writing ends. Abort() removes the placeholder.
  bool claim_name_at_open = false;

  // How long a FIFO may go without a reader, or a device without taking
  // bytes, before the writing fails with ETIMEDOUT (at least 0.001 s).
  double device_timeout_seconds = 30;
};

// The one way the program writes a file. Nothing it writes can appear half
// written, and no name planted by someone else can make it write elsewhere.
//
// Usage: Open(), any number of Write()s (chunks of any size, as they are
// ready: a whole buffer, a PDF page, a cairo write callback's bytes), then
// Commit() to deliver, or Abort() (also done by the destructor) to drop
// everything. Every call returns false on failure, after which error() and
// error_number() say why and the writer has already aborted: nothing is
// left behind, and later calls fail at once.
//
// What Open() does with the target:
// - A name that exists and is not a regular file, or any name under /dev/
//   or /proc/ (a FIFO, a terminal, a printer device, /dev/stdout): opened
//   and written directly, streaming, never replaced. A FIFO with no reader
//   and a device that takes no bytes fail after device_timeout_seconds
//   (errno ETIMEDOUT). Commit() only closes it; Abort() closes it with what
//   was written left there (a device cannot take bytes back).
// - A folder: the failure EISDIR.
// - kAppend and a regular or missing file: opened for appending, directly.
// - Otherwise (a regular file or a new name): the bytes go into a hidden
//   temporary file beside the target, ".NAME.XXXXXXXX.vordane-tmp" (NAME
//   cut to 64 bytes, XXXXXXXX random hex: short, so any name the file
//   system allows still works), created with O_CREAT |
//   O_EXCL | O_NOFOLLOW and mode 0600. Commit() flushes it to disk (fsync),
//   gives it the permission bits of the file it replaces (and its owner and
//   group where the user may; 0666 less the umask for a new file), renames it to the target (kReplace) or claims the
//   name without replacing anything (kNewName: renameat2 RENAME_NOREPLACE,
//   or link where the file system has no such rename), and flushes the
//   folder. Temporaries of this pattern in the folder that are regular
//   files of the same user and older than a day (left by a killed program)
//   are removed at Open().
//
// While a temporary exists it is listed for RemoveTemporariesOnStopSignals().
// Error texts are "cannot create PATH: reason" (Open), "cannot write PATH:
// reason" (Write), "cannot save PATH: reason" (Commit), with the target's
// path. Not thread-safe; one writer per file.
class FileWriter {
 public:
  FileWriter() = default;
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  bool Open(const std::string& path, const FileWriteOptions& options = {});
  bool Write(std::string_view bytes);
  bool Commit();
  void Abort() noexcept;

  // Open and neither committed nor aborted.
  bool is_open() const { return fd_ >= 0; }
  // The bytes go straight to the target (a device, a FIFO, an appended file).
  bool is_streaming() const { return is_open() && temp_name_.empty(); }
  // The target's name: for kNewName the name claimed (known after Open()
  // with claim_name_at_open, else after Commit()).
  const std::string& path() const { return path_; }
  // The temporary file's path while there is one (to hand the complete
  // bytes to another program before deciding to Commit() or Abort()).
  std::string temp_path() const;

  int error_number() const { return error_number_; }
  const std::string& error() const { return error_; }

 private:
  bool OpenStream(int flags);
  bool OpenTemporary();
  bool ClaimPlaceholder();
  bool ClaimNewName();
  bool Failed(std::string_view doing, int error_number);
  void CloseFolder() noexcept;

  FileWriteOptions options_;
  std::string path_;
  std::string folder_;  // the target's folder, "." for a bare name
  std::string name_;    // the target's last component
  int fd_ = -1;
  int folder_fd_ = -1;
  std::string temp_name_;  // within folder_fd_; empty when streaming
  int slot_ = -1;          // in the list of temporaries for signals
  int placeholder_slot_ = -1;
  bool placeholder_ = false;
  dev_t placeholder_dev_ = 0;
  ino_t placeholder_ino_ = 0;
  int error_number_ = 0;
  std::string error_;
};

// Writes `bytes` as the whole file `path` through a FileWriter. Empty when
// it worked, else the writer's error text.
std::string WriteWholeFile(const std::string& path, std::string_view bytes,
                           const FileWriteOptions& options = {});

// For the batch commands (make, render, tune): SIGINT, SIGTERM, SIGHUP and
// SIGQUIT remove every FileWriter temporary and placeholder that exists at
// that moment and end the process with status 128 + N. A signal the program
// was started with ignored stays ignored. The interactive program has its
// own stop path and does not call this.
void RemoveTemporariesOnStopSignals();

// For the batch commands: an output that goes away (SIGPIPE) or reaches the
// size the system allows (SIGXFSZ) is a write error to report, not the end
// of the process with its temporary left behind.
void IgnoreOutputLimitSignals();

// True when the writer's pattern of temporary names fits `name`.
bool IsTemporaryName(std::string_view name);

// The temporary's name for a target named `name` with these random digits.
std::string TemporaryNameFor(std::string_view name, std::string_view digits);

// "doing PATH: the system's reason for `error_number`".
std::string DescribeFileError(std::string_view doing, const std::string& path, int error_number);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_FILE_WRITER_H_
