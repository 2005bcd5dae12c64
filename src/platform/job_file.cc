/*
 * Fills a hidden temporary file and renames it to the final name, so that name never shows a
 * partial file. Open, Write, Close and Commit share the descriptor and the temporary path, and the
 * errors they report go through Failed, which also discards the temporary. Commit closes the file
 * itself, so a separate Close is optional.
 */
#include "platform/job_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vordane {
namespace {

// The temporary name beside `path`: the same folder, a hidden name.
std::string TempPath(const std::string& path, int attempt) {
  // With process 42 and attempt 0, "out/a.pdf" gives "out/.a.pdf.42.0.part".
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + "." + std::to_string(getpid()) + "." + std::to_string(attempt) +
         ".part";
}

}  // namespace

std::string DescribeFileError(std::string_view doing, const std::string& path, int error_number) {
  return std::string(doing) + " " + path + ": " + std::strerror(error_number);
}

JobFile::~JobFile() { Discard(); }

bool JobFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  error_number_ = 0;
  error_.clear();
  for (int attempt = 0;; ++attempt) {
    temp_path_ = TempPath(path, attempt);
    fd_ = open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    if (errno != EEXIST || attempt >= 100) break;
  }
  const int saved = errno;
  // Cleared before Failed() so that its Discard() cannot unlink a file this object did not create.
  temp_path_.clear();
  errno = saved;
  return Failed("cannot create", path);
}

bool JobFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Failed("cannot write", path_);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool JobFile::Close() {
  // Already closed: true while the temporary file still waits for its rename, so Commit() works
  // after Close().
  if (fd_ < 0) return is_pending();
  // Forgotten before close(), so that Discard(), reached through Failed(), cannot close the same
  // descriptor twice.
  const int fd = fd_;
  fd_ = -1;
  // Failed() removes the temporary file.
  if (close(fd) != 0) return Failed("cannot write", path_);
  return true;
}

bool JobFile::Commit() {
  if (!Close()) return false;
  if (rename(temp_path_.c_str(), path_.c_str()) != 0) return Failed("cannot save", path_);
  temp_path_.clear();
  return true;
}

void JobFile::Discard() noexcept {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

bool JobFile::Failed(std::string_view doing, const std::string& path) {
  // Read first, since the calls in Discard() may change errno.
  error_number_ = errno;
  error_ = DescribeFileError(doing, path, error_number_);
  Discard();
  return false;
}

}  // namespace vordane
