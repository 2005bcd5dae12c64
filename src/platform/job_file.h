#ifndef VORDANE_PLATFORM_JOB_FILE_H_
#define VORDANE_PLATFORM_JOB_FILE_H_

#include <string>
#include <string_view>

namespace vordane {

// A file that appears complete or not at all: written under a temporary name
// in its own folder (".NAME.PID.N.part") and renamed to its name once the
// last byte is in. Dropped or destroyed before that, it removes the
// temporary file.
class JobFile {
 public:
  JobFile() = default;
  ~JobFile();
  JobFile(const JobFile&) = delete;
  JobFile& operator=(const JobFile&) = delete;

  // Creates the temporary file for `path` (mode 0666 less the umask). False
  // when it cannot be created; error() says why.
  bool Open(const std::string& path);

  // Appends bytes. False when they cannot all be written; error() says why.
  bool Write(std::string_view bytes);

  // Closes the temporary file, keeping it under its temporary name (to hand
  // it to another program, say). False when the last writes fail (the
  // temporary file is removed); error() says why.
  bool Close();

  // Closes the file if still open and gives it its name. False when that
  // fails (the temporary file is removed); error() says why.
  bool Commit();

  // Closes and removes the temporary file, if any.
  void Discard() noexcept;

  bool is_open() const { return fd_ >= 0; }
  // The file is there under its temporary name (open or closed).
  bool is_pending() const { return !temp_path_.empty(); }
  const std::string& path() const { return path_; }
  const std::string& temp_path() const { return temp_path_; }

  // The errno of the last failure (0: none) and a sentence naming what
  // failed, on which path, and the system's reason.
  int error_number() const { return error_number_; }
  const std::string& error() const { return error_; }

 private:
  bool Failed(std::string_view doing, const std::string& path);

  int fd_ = -1;
  std::string path_;
  std::string temp_path_;
  int error_number_ = 0;
  std::string error_;
};

// "doing PATH: the system's reason for `error_number`".
std::string DescribeFileError(std::string_view doing, const std::string& path, int error_number);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_JOB_FILE_H_
