#ifndef VORDANE_PLATFORM_FILES_FILE_WRITER_H_
#define VORDANE_PLATFORM_FILES_FILE_WRITER_H_

#include <sys/stat.h>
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

  // kAppend only: a missing name is created; when false, it is the
  // failure ENOENT (a printer device that is not plugged in).
  bool create_missing = true;

  // The bytes are a binary form (a PDF, a printer stream, a WAV, a zip): a
  // terminal as the target is refused (ENOTTY), as it would obey them.
  bool refuse_terminal = false;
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
// What Open() does with the target decides by what the name itself is
// (never by where it is, nor through a link unless said below):
// - Missing, or a regular file: the bytes go into a hidden temporary file
//   beside the target, ".NAME.XXXXXXXX.vordane-tmp" (NAME cut to 64 bytes,
//   XXXXXXXX random hex: short, so any name the file system allows still
//   works), created with O_CREAT | O_EXCL | O_NOFOLLOW and mode 0600.
//   Commit() flushes it to disk (fsync), gives it the permission bits of
//   the regular file it replaces (without setuid, setgid and sticky; and
//   its owner and group where the user may; 0666 less the umask for a new
//   file), renames it to the target (kReplace) or claims the name without
//   replacing anything (kNewName: renameat2 RENAME_NOREPLACE, or link where
//   the file system has no such rename), and flushes the folder.
//   Temporaries of this pattern in the folder that are regular files of
//   the same user and older than a day (left by a killed program) are
//   removed at Open(). A read-only regular file (no write permission for
//   anyone) is not replaced: EACCES, saying how to make it writable.
// - kAppend and a missing name: created (O_EXCL | O_NOFOLLOW) and appended
//   to, unless create_missing is false. kAppend and a regular file: appended to (O_NOFOLLOW), when
//   it is this user's or the superuser's, others may not write it and it is not read-only; else
//   EPERM or EACCES (see MayBePrinterFile).
// - A FIFO, a character or block device named itself: opened and written
//   directly, streaming, never replaced. A FIFO with no reader and a device
//   that takes no bytes fail after device_timeout_seconds (ETIMEDOUT).
//   Commit() only closes it; Abort() closes it with what was written left
//   there (a device cannot take bytes back).
// - A link: followed only when nobody but this user and the superuser can
//   have made or changed it (it is theirs, in a folder others cannot write
//   or a sticky one) and it leads to a FIFO or device, or to this process's
//   own descriptor (/dev/stdout, /dev/fd/N: appended to, whatever it is);
//   then streamed to as above. Any other link, such as one another user
//   planted in a shared folder, is never followed: it is replaced by the
//   file like any name (kReplace: the new file gets the umask's mode and
//   this user as owner, the link's target is untouched), and kAppend
//   refuses it (ELOOP).
// - A folder: the failure EISDIR.
// - kNewName: always a new file of the program's own (above), whatever
//   has the name.
// A terminal reached by any of these is refused with refuse_terminal.
//
// While a temporary exists it is listed for RemoveTemporariesOnStopSignals().
// Error texts are "cannot create PATH: reason" (Open; "cannot open" for a
// stream, "cannot replace" for a read-only file), "cannot write PATH:
// reason" (Write), "cannot save PATH: reason" (Commit), with the target's
// path as PrintableName shows it. Not thread-safe; one writer per file.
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
  // What an attempt to open the target came to.
  enum class Opening {
    kDone,       // open, streaming
    kFailed,     // the writer has failed and aborted
    kTemporary,  // a new file goes in place of the name
    kChanged,    // the name changed while it was looked at: look again
  };
  Opening OpenWhatIsThere();
  // Opens the name for streaming with `flags`, through a link when
  // `follow`; `regular` is the regular file the name was seen to be, which
  // the opened file must be.
  Opening OpenStream(int flags, bool follow, const struct stat* regular = nullptr);
  Opening Refused(std::string_view doing, int error_number, const std::string& reason = {});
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

// Writes `bytes` as the whole file `path` through a FileWriter. False,
// with the writer's reason in `error`, when it did not work.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error,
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

// Why `path` may not be a printer file that jobs are appended to, as
// Open() with kAppend would refuse it: a link it would not follow, a
// read-only file, another user's file or one anyone may write. True when
// it may be (also when nothing has the name yet), else false with the
// reason in `error`: a check before the first job.
bool MayBePrinterFile(const std::string& path, std::string& error);

// Whether anyone but this user and the superuser may change the names in
// the folder `folder` describes (put another file or link under a name
// there): true unless the folder is owned by either of them and neither its
// group nor others may write it, or it is sticky (where only a name's
// owner, the folder's owner and the superuser may remove or rename it).
bool OthersMayChange(const struct stat& folder);

// "doing PATH: the system's reason for `error_number`", the path as
// PrintableName shows it.
std::string DescribeFileError(std::string_view doing, const std::string& path, int error_number);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_FILES_FILE_WRITER_H_
