#include "platform/files/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "services/printable_name.h"

namespace vordane {
namespace {

// A temporary's name: "." + the target's name (cut to kTempNameBytes) +
// "." + kTempRandomDigits hex digits + kTempSuffix. At most 86 bytes, so it
// fits wherever the target's name fits (255 bytes on Linux file systems).
constexpr std::string_view kTempSuffix = ".vordane-tmp";
constexpr size_t kTempRandomDigits = 8;
constexpr size_t kTempNameBytes = 64;
// A temporary older than this was left by a program that was killed.
constexpr time_t kStaleSeconds = 24 * 60 * 60;
// How many names "-2", "-3", ... are tried for a program-chosen name.
constexpr int kMaxNameNumber = 999;

// The temporaries and placeholders that exist now, for the stop signals'
// handler: plain data a handler may read. A slot is filled while `used` is
// 0 and read only when it is 1.
struct TemporarySlot {
  volatile sig_atomic_t used = 0;
  int folder_fd = -1;
  char name[256] = {};
};
constexpr int kSlots = 16;
TemporarySlot g_slots[kSlots];

int TakeSlot(int folder_fd, const std::string& name) {
  if (name.size() >= sizeof g_slots[0].name) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].used) continue;
    g_slots[i].folder_fd = folder_fd;
    std::memcpy(g_slots[i].name, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_slots[i].used = 1;
    return i;
  }
  return -1;
}

void FreeSlot(int& slot) noexcept {
  if (slot >= 0) g_slots[slot].used = 0;
  slot = -1;
}

void OnStopSignal(int signal_number) {
  for (TemporarySlot& slot : g_slots) {
    if (slot.used) unlinkat(slot.folder_fd, slot.name, 0);
  }
  _exit(128 + signal_number);
}

// Holds back the stop signals while a temporary or placeholder comes into
// being or goes, so that the handler sees every one that exists.
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal_number);
    sigprocmask(SIG_BLOCK, &stops, &previous_);
  }
  ~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SleepSeconds(double seconds) {
  timespec pause{};
  pause.tv_sec = static_cast<time_t>(seconds);
  pause.tv_nsec = static_cast<long>((seconds - static_cast<double>(pause.tv_sec)) * 1e9);
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// "30 seconds", "0.3 seconds".
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g seconds", seconds);
  return text;
}

std::string RandomDigits() {
  static unsigned counter = 0;
  unsigned char bytes[kTempRandomDigits / 2] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy yet: the name need only be new, O_EXCL sees to the rest.
    const unsigned mixed = static_cast<unsigned>(getpid()) * 2654435761u ^
                           static_cast<unsigned>(MonotonicSeconds() * 1e6) ^ ++counter;
    std::memcpy(bytes, &mixed, sizeof bytes);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  for (unsigned char byte : bytes) {
    digits += kHex[byte >> 4];
    digits += kHex[byte & 15];
  }
  return digits;
}

bool IsDeviceOrFifo(mode_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode); }

// "0444", for messages.
std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Why a regular file may not take a printer's bytes appended: it must be
// this user's or the superuser's, and nobody else may write it (else
// another user chose what is there, or may change it). False, with the
// reason in `error`, when it may not.
bool MayAppendTo(const struct stat& info, std::string& error) {
  if (info.st_uid != geteuid() && info.st_uid != 0) {
    error = "it belongs to another user (uid " + std::to_string(info.st_uid) +
            "); a printer file must be yours";
    return false;
  }
  if ((info.st_mode & S_IWOTH) != 0) {
    error = "anyone may write to it (mode " + ModeText(info.st_mode) +
            "); a printer file must be yours alone";
    return false;
  }
  return true;
}

// Whether the link `name` in `folder` leads, through at most eight links,
// to one of this process's own descriptors (/dev/stdout and /dev/fd/1 lead
// to /proc/self/fd/1): the descriptor is then the target, whatever it is.
bool LeadsToOwnDescriptor(std::string folder, std::string name) {
  struct stat own {};
  if (stat("/proc/self/fd", &own) != 0) return false;
  for (int hop = 0; hop < 8; ++hop) {
    struct stat holder {};
    if (stat(folder.c_str(), &holder) == 0 && holder.st_dev == own.st_dev &&
        holder.st_ino == own.st_ino) {
      return true;
    }
    const std::string path = folder == "/" ? "/" + name : folder + "/" + name;
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    std::string next(target, static_cast<size_t>(length));
    if (next.front() != '/') next = folder + "/" + next;
    struct stat info {};
    if (lstat(next.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    const size_t slash = next.rfind('/');
    folder = slash == 0 ? "/" : next.substr(0, slash);
    name = next.substr(slash + 1);
  }
  return false;
}

// The "-N" variant of a chosen name: before its last ending.
std::string NumberedName(const std::string& name, int number) {
  if (number <= 1) return name;
  const size_t dot = name.rfind('.');
  const size_t stem = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, stem) + "-" + std::to_string(number) + name.substr(stem);
}

// Removes temporaries left in the folder by killed programs.
void RemoveStaleTemporaries(int folder_fd) {
  const int fd = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* folder = fdopendir(fd);
  if (folder == nullptr) {
    close(fd);
    return;
  }
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(folder)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat info {};
    if (fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
    if (now - info.st_mtime < kStaleSeconds) continue;
    unlinkat(folder_fd, entry->d_name, 0);
  }
  closedir(folder);
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  const size_t fixed = 1 + kTempRandomDigits + kTempSuffix.size();
  if (name.size() < 1 + fixed || name.size() > 1 + kTempNameBytes + fixed) return false;
  if (!name.starts_with('.') || !name.ends_with(kTempSuffix)) return false;
  const std::string_view digits =
      name.substr(name.size() - kTempSuffix.size() - kTempRandomDigits, kTempRandomDigits);
  if (name[name.size() - fixed] != '.') return false;
  for (char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string TemporaryNameFor(std::string_view name, std::string_view digits) {
  size_t keep = std::min(name.size(), kTempNameBytes);
  // Cut at a character's start, not inside a UTF-8 sequence.
  while (keep > 0 && keep < name.size() &&
         (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
    --keep;
  }
  return "." + std::string(name.substr(0, keep)) + "." + std::string(digits) +
         std::string(kTempSuffix);
}

bool OthersMayChange(const struct stat& folder) {
  const bool owned = folder.st_uid == geteuid() || folder.st_uid == 0;
  const bool shared = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return !owned || (shared && (folder.st_mode & S_ISVTX) == 0);
}

std::string DescribeFileError(std::string_view doing, const std::string& path, int error_number) {
  return std::string(doing) + " " + PrintableName(path) + ": " + std::strerror(error_number);
}

bool MayBePrinterFile(const std::string& path, std::string& error) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return true;
  if (S_ISLNK(info.st_mode)) {
    // As Open() decides: only a link nobody else can have changed, to a
    // device or FIFO, is followed.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat holder {};
    struct stat target {};
    const bool trusted = (info.st_uid == geteuid() || info.st_uid == 0) &&
                         stat(folder.c_str(), &holder) == 0 && !OthersMayChange(holder);
    if (trusted && stat(path.c_str(), &target) == 0 && IsDeviceOrFifo(target.st_mode)) return true;
    error = "it is a link, which a printer file never follows; name the file itself";
    return false;
  }
  if (!S_ISREG(info.st_mode)) return true;
  if ((info.st_mode & 0222) == 0) {
    error = "it is read-only (mode " + ModeText(info.st_mode) +
            "); make it writable (chmod u+w) to print to it, or give another name";
    return false;
  }
  return MayAppendTo(info, error);
}

FileWriter::~FileWriter() { Abort(); }

std::string FileWriter::temp_path() const {
  if (temp_name_.empty()) return {};
  return folder_ == "." && path_.find('/') == std::string::npos ? temp_name_
                                                                : folder_ + "/" + temp_name_;
}

bool FileWriter::Open(const std::string& path, const FileWriteOptions& options) {
  Abort();
  options_ = options;
  if (options_.device_timeout_seconds < 0.001) options_.device_timeout_seconds = 0.001;
  path_ = path;
  error_number_ = 0;
  error_.clear();
  const size_t slash = path.rfind('/');
  folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (path.empty()) return Failed("cannot create", ENOENT);
  if (name_.empty() || name_ == "." || name_ == "..") return Failed("cannot create", EISDIR);
  folder_fd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) {
    return Failed(
        options_.target == FileWriteOptions::Target::kAppend ? "cannot open" : "cannot create",
        errno);
  }
  // A name the program chose is never anything but a new file of its own.
  if (options_.target == FileWriteOptions::Target::kNewName) return OpenTemporary();
  // What is there decides; a second look when it changed meanwhile.
  for (int look = 0; look < 3; ++look) {
    switch (OpenWhatIsThere()) {
      case Opening::kDone:
        return true;
      case Opening::kFailed:
        return false;
      case Opening::kTemporary:
        return OpenTemporary();
      case Opening::kChanged:
        break;
    }
  }
  return Failed("cannot create", EAGAIN);
}

FileWriter::Opening FileWriter::OpenWhatIsThere() {
  const bool append = options_.target == FileWriteOptions::Target::kAppend;
  struct stat info {};
  if (fstatat(folder_fd_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Refused("cannot create", errno);
    if (!append) return Opening::kTemporary;
    if (!options_.create_missing) return Refused("cannot open", ENOENT);
    // A new spool file, created here and nowhere else.
    return OpenStream(O_WRONLY | O_APPEND | O_CREAT | O_EXCL, /*follow=*/false);
  }
  if (S_ISDIR(info.st_mode)) return Refused("cannot create", EISDIR);
  if (S_ISLNK(info.st_mode)) {
    // A link is followed only where nobody else can have put it or changed
    // it since, and only to a device, a FIFO or this process's own
    // descriptor (/dev/stdout). Any other link, such as one another user
    // planted in a shared folder, is never followed: it is replaced by the
    // file like any other name, and a printer file is refused.
    struct stat folder {};
    const bool trusted = (info.st_uid == geteuid() || info.st_uid == 0) &&
                         fstat(folder_fd_, &folder) == 0 && !OthersMayChange(folder);
    struct stat target {};
    if (trusted && LeadsToOwnDescriptor(folder_, name_)) {
      return OpenStream(O_WRONLY | O_APPEND, /*follow=*/true);
    }
    if (trusted && fstatat(folder_fd_, name_.c_str(), &target, 0) == 0 &&
        IsDeviceOrFifo(target.st_mode)) {
      return OpenStream(O_WRONLY, /*follow=*/true);
    }
    if (append) {
      return Refused("cannot open", ELOOP,
                     "it is a link, which a printer file never follows; name the file itself");
    }
    return Opening::kTemporary;
  }
  if (S_ISREG(info.st_mode)) {
    if ((info.st_mode & 0222) == 0) {
      return Refused(append ? "cannot open" : "cannot replace", EACCES,
                     "it is read-only (mode " + ModeText(info.st_mode) +
                         "); make it writable (chmod u+w) to " +
                         (append ? "print to it" : "replace it") + ", or give another name");
    }
    if (!append) return Opening::kTemporary;
    if (std::string problem; !MayAppendTo(info, problem)) {
      return Refused("cannot open", EPERM, problem);
    }
    return OpenStream(O_WRONLY | O_APPEND, /*follow=*/false, &info);
  }
  // A FIFO, a device or a socket, named itself.
  return OpenStream(O_WRONLY, /*follow=*/false);
}

FileWriter::Opening FileWriter::OpenStream(int flags, bool follow, const struct stat* regular) {
  // Non-blocking, so that a FIFO without a reader and a device that takes
  // nothing end after the timeout instead of never.
  const int lookup = follow ? 0 : AT_SYMLINK_NOFOLLOW;
  const double deadline = MonotonicSeconds() + options_.device_timeout_seconds;
  for (;;) {
    fd_ = openat(folder_fd_, name_.c_str(),
                 flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW), 0666);
    if (fd_ >= 0) break;
    if (errno == EINTR) continue;
    if (errno == EEXIST || errno == ELOOP) return Opening::kChanged;
    if (errno != ENXIO) return Refused("cannot open", errno);
    // A FIFO with no reader yet.
    struct stat info {};
    if (fstatat(folder_fd_, name_.c_str(), &info, lookup) != 0 || !S_ISFIFO(info.st_mode)) {
      return Refused("cannot open", ENXIO);
    }
    const double left = deadline - MonotonicSeconds();
    if (left <= 0) {
      return Refused("cannot open", ETIMEDOUT,
                     "nothing read from it for " + SecondsText(options_.device_timeout_seconds));
    }
    SleepSeconds(left < 0.02 ? left : 0.02);
  }
  // What was opened must be what was looked at: a regular file only where
  // one was expected (or behind this process's own descriptor), never a
  // folder.
  struct stat opened {};
  if (fstat(fd_, &opened) != 0) return Refused("cannot open", errno);
  if (S_ISDIR(opened.st_mode)) return Refused("cannot open", EISDIR);
  const bool created = (flags & O_CREAT) != 0;
  if (S_ISREG(opened.st_mode) && !follow && !created &&
      (regular == nullptr || opened.st_dev != regular->st_dev ||
       opened.st_ino != regular->st_ino)) {
    close(std::exchange(fd_, -1));
    return Opening::kChanged;
  }
  if (options_.refuse_terminal && isatty(fd_) == 1) {
    return Refused("cannot write", ENOTTY,
                   "it is a terminal, which would obey the file's bytes as control codes; "
                   "give a file name or pipe it");
  }
  return Opening::kDone;
}

bool FileWriter::OpenTemporary() {
  const StopSignalsHeld held;
  RemoveStaleTemporaries(folder_fd_);
  for (int attempt = 0;; ++attempt) {
    std::string name = TemporaryNameFor(name_, RandomDigits());
    fd_ = openat(folder_fd_, name.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      temp_name_ = std::move(name);
      slot_ = TakeSlot(folder_fd_, temp_name_);
      break;
    }
    if (errno != EEXIST || attempt >= 100) return Failed("cannot create", errno);
  }
  if (options_.target == FileWriteOptions::Target::kNewName && options_.claim_name_at_open) {
    return ClaimPlaceholder();
  }
  return true;
}

bool FileWriter::ClaimPlaceholder() {
  const std::string given_name = name_;
  const std::string prefix = path_.substr(0, path_.size() - name_.size());
  for (int number = 1; number <= kMaxNameNumber; ++number) {
    const std::string name = NumberedName(given_name, number);
    const int fd = openat(folder_fd_, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Failed("cannot create", errno);
    }
    struct stat info {};
    fstat(fd, &info);
    close(fd);
    placeholder_ = true;
    placeholder_dev_ = info.st_dev;
    placeholder_ino_ = info.st_ino;
    name_ = name;
    path_ = prefix + name;
    // The placeholder goes with the temporary when a signal stops the
    // program.
    placeholder_slot_ = TakeSlot(folder_fd_, name_);
    return true;
  }
  return Failed("cannot create", EEXIST);
}

bool FileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    if (error_number_ == 0) return Failed("cannot write", EBADF);
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return Failed("cannot write", errno);
    // A device or FIFO that is full: wait until it takes bytes again.
    pollfd ready{fd_, POLLOUT, 0};
    const int timeout_ms = static_cast<int>(options_.device_timeout_seconds * 1000 + 0.5);
    int polled;
    do {
      polled = poll(&ready, 1, timeout_ms < 1 ? 1 : timeout_ms);
    } while (polled < 0 && errno == EINTR);
    if (polled < 0) return Failed("cannot write", errno);
    if (polled == 0) {
      Failed("cannot write", ETIMEDOUT);
      error_ = "cannot write " + PrintableName(path_) + ": nothing taken for " +
               SecondsText(options_.device_timeout_seconds);
      return false;
    }
  }
  return true;
}

bool FileWriter::Commit() {
  if (fd_ < 0) {
    if (error_number_ == 0) return Failed("cannot save", EBADF);
    return false;
  }
  if (temp_name_.empty()) {
    const int fd = std::exchange(fd_, -1);
    if (close(fd) != 0 && errno != EINTR) return Failed("cannot write", errno);
    return true;
  }
  const StopSignalsHeld held;
  if (fsync(fd_) != 0) return Failed("cannot save", errno);
  // The permission bits of the file replaced, or what a new file gets.
  mode_t mode = 0;
  struct stat replaced {};
  if (!placeholder_ && options_.target == FileWriteOptions::Target::kReplace &&
      fstatat(folder_fd_, name_.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(replaced.st_mode)) {
    mode = replaced.st_mode & 0777;
    // Its owner and group too, where this user may give them (the
    // superuser replacing a teacher's key); otherwise the file is this
    // user's, as any new file.
    if (replaced.st_uid != geteuid() || replaced.st_gid != getegid()) {
      static_cast<void>(fchown(fd_, replaced.st_uid, replaced.st_gid));
    }
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd_, mode) != 0) return Failed("cannot save", errno);
  const int fd = std::exchange(fd_, -1);
  if (close(fd) != 0 && errno != EINTR) return Failed("cannot save", errno);

  if (options_.target == FileWriteOptions::Target::kNewName) {
    bool placed = false;
    if (placeholder_) {
      // The placeholder is replaced only while it is still the one made;
      // from here on a stop signal must not remove that name.
      FreeSlot(placeholder_slot_);
      struct stat now {};
      if (fstatat(folder_fd_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return Failed("cannot save", errno);
      }
      if (S_ISREG(now.st_mode) && now.st_dev == placeholder_dev_ &&
          now.st_ino == placeholder_ino_) {
        if (renameat(folder_fd_, temp_name_.c_str(), folder_fd_, name_.c_str()) != 0) {
          return Failed("cannot save", errno);
        }
        placed = true;
      }
      placeholder_ = false;
    }
    if (!placed && !ClaimNewName()) return false;
  } else if (renameat(folder_fd_, temp_name_.c_str(), folder_fd_, name_.c_str()) != 0) {
    return Failed("cannot save", errno);
  }
  temp_name_.clear();
  FreeSlot(slot_);
  FreeSlot(placeholder_slot_);
  if (fsync(folder_fd_) != 0 && errno != EINVAL && errno != EROFS) {
    const int error = errno;
    CloseFolder();
    return Failed("cannot save", error);
  }
  CloseFolder();
  return true;
}

bool FileWriter::ClaimNewName() {
  const std::string given_name = name_;
  const std::string prefix = path_.substr(0, path_.size() - name_.size());
  for (int number = 1; number <= kMaxNameNumber; ++number) {
    const std::string name = NumberedName(given_name, number);
    int result =
        renameat2(folder_fd_, temp_name_.c_str(), folder_fd_, name.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the exclusive rename: a hard link is as
      // exclusive, then the temporary name goes.
      result = linkat(folder_fd_, temp_name_.c_str(), folder_fd_, name.c_str(), 0);
      if (result == 0) unlinkat(folder_fd_, temp_name_.c_str(), 0);
    }
    if (result == 0) {
      name_ = name;
      path_ = prefix + name;
      return true;
    }
    if (errno != EEXIST) return Failed("cannot save", errno);
  }
  return Failed("cannot save", EEXIST);
}

void FileWriter::Abort() noexcept {
  const StopSignalsHeld held;
  if (fd_ >= 0) close(std::exchange(fd_, -1));
  if (!temp_name_.empty()) {
    unlinkat(folder_fd_, temp_name_.c_str(), 0);
    temp_name_.clear();
  }
  if (placeholder_) {
    struct stat now {};
    if (fstatat(folder_fd_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(now.st_mode) && now.st_dev == placeholder_dev_ && now.st_ino == placeholder_ino_) {
      unlinkat(folder_fd_, name_.c_str(), 0);
    }
    placeholder_ = false;
  }
  FreeSlot(slot_);
  FreeSlot(placeholder_slot_);
  CloseFolder();
}

void FileWriter::CloseFolder() noexcept {
  if (folder_fd_ >= 0) close(std::exchange(folder_fd_, -1));
}

bool FileWriter::Failed(std::string_view doing, int error_number) {
  error_number_ = error_number;
  error_ = DescribeFileError(doing, path_, error_number);
  Abort();
  return false;
}

FileWriter::Opening FileWriter::Refused(std::string_view doing, int error_number,
                                        const std::string& reason) {
  Failed(doing, error_number);
  if (!reason.empty()) error_ = std::string(doing) + " " + PrintableName(path_) + ": " + reason;
  return Opening::kFailed;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                    const FileWriteOptions& options) {
  FileWriter writer;
  if (!writer.Open(path, options) || !writer.Write(bytes) || !writer.Commit()) {
    error = writer.error();
    return false;
  }
  return true;
}

void IgnoreOutputLimitSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void RemoveTemporariesOnStopSignals() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigfillset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace vordane
