/*
 * Copies one company file over another through POSIX descriptors and shows any failure in a
 * critical box. CopyCompanyFile resolves both names, opens the source and creates a missing
 * target. It then hands the open source to CopyPieces, which reads and writes in the lengths
 * CopyPiecePlan gives and syncs the target. A failing step yields an errno, which Reason turns
 * into a message-table text or the platform's description. CopyCompanyTable copies a table's data
 * file and then its index file between two company codes, switching the context's company code to
 * build each pair of paths.
 */
#include "frame/copy_company_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/file_error.h"
#include "platform/paths.h"
#include "store/busy_scope.h"
#include "store/message_table.h"
#include "store/stop_program.h"
#include "store/table_dictionary.h"

namespace xfer {

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    // A failed open leaves a negative value here, which is not closed.
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Returns 0 for an errno with no entry of its own, so that Reason falls back to the platform's
// text.
int MessageOfError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return MessageTable::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return MessageTable::kPermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return MessageTable::kDeviceNotReady;
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return MessageTable::kPathAccessError;
    default:
      return 0;
  }
}

std::string Reason(int error) {
  const int number = MessageOfError(error);
  // An entry that exists but is empty also falls back, so the box always gets a reason text.
  const std::string text = number == 0 ? std::string() : Message(number);
  return text.empty() ? FileErrorReason(error) : text;
}

// Reads exactly `count` bytes; a file shorter than it was is an input/output error.
bool ReadFully(int fd, char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t got = ::read(fd, data, count);
    // An interrupted call is retried; a short read advances `data` and asks again for the rest.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // read returns 0 at end of file without setting errno, so the source having shrunk since
      // fstat is reported as EIO.
      if (got == 0) errno = EIO;
      return false;
    }
    data += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteFully(int fd, const char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(fd, data, count);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    data += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

// Copies the source, open on `in`, over `target` in pieces; returns 0 or the errno of the
// failing step.
int CopyPieces(int in, const std::filesystem::path& target) {
  struct stat info {};
  if (::fstat(in, &info) != 0) return errno;
  // A source that is not a regular file gives EISDIR, which MessageOfError maps to the path access
  // message.
  if (!S_ISREG(info.st_mode)) return EISDIR;
  // Without O_CREAT the target must already exist, which is why CopyCompanyFile creates it first;
  // O_TRUNC drops any longer old content.
  const Descriptor out(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (out.get() < 0) return errno;
  // One buffer of the largest piece size serves every piece.
  std::string buffer(kCopyPieceSize, '\0');
  for (const std::uint64_t piece : CopyPiecePlan(static_cast<std::uint64_t>(info.st_size))) {
    if (!ReadFully(in, buffer.data(), piece) || !WriteFully(out.get(), buffer.data(), piece)) {
      return errno;
    }
  }
  // EINVAL from fsync means the descriptor cannot be synchronized, which is not treated as a
  // failed copy.
  if (::fsync(out.get()) != 0 && errno != EINVAL) return errno;
  return 0;
}

}  // namespace

std::vector<std::uint64_t> CopyPiecePlan(std::uint64_t length) {
  std::vector<std::uint64_t> pieces;
  // The remainder comes first: 100 bytes gives [100], and 32767 gives only [32767]. A length of 0
  // gives no pieces, so the target is just truncated.
  if (length % kCopyPieceSize != 0) pieces.push_back(length % kCopyPieceSize);
  pieces.insert(pieces.end(), length / kCopyPieceSize, kCopyPieceSize);
  return pieces;
}

bool CopyCompanyFile(UserPort& port, const std::filesystem::path& source_name,
                     const std::filesystem::path& target_name) {
  // The busy pointer stays on until every return below.
  BusyScope busy(port);
  const std::filesystem::path target = ResolvePath(target_name);
  // The source is opened before the target is touched, so a missing source leaves no new target
  // behind.
  const Descriptor in(::open(ResolvePath(source_name).c_str(), O_RDONLY | O_CLOEXEC));
  int error = in.get() < 0 ? errno : 0;
  if (error == 0) {
    if (!FileExists(target)) {
      try {
        CreateEmptyFile(target);
      } catch (const std::system_error&) {
        // The copy goes on after this box, and CopyPieces' open of the still missing target then
        // fails, which shows a second box with its errno.
        port.ShowMessage(Message(MessageTable::kRefusedPath) + target_name.string(), "",
                         Icon::kCritical, Buttons::kOk);
      }
    }
    error = CopyPieces(in.get(), target);
  }
  if (error == 0) return true;
  port.ShowMessage(
      Message(MessageTable::kCopyFailure) + "  \"" + target_name.string() + "\"\n" + Reason(error),
      source_name.string(), Icon::kCritical, Buttons::kOk);
  return false;
}

void CopyCompanyTable(StoreContext& context, std::string_view table, const std::string& from,
                      const std::string& to) {
  // The paths are built while company_code holds `from`, then `to`, so this order of assignments
  // is needed, and `to` remains set afterwards.
  context.company_code = from;
  const std::filesystem::path sources[] = {DataFilePath(context, table),
                                           IndexFilePath(context, table)};
  context.company_code = to;
  const std::filesystem::path targets[] = {DataFilePath(context, table),
                                           IndexFilePath(context, table)};
  // The data file is copied before the index file, and the first failure throws, so a failed data
  // copy leaves the index file as it was.
  for (std::size_t i = 0; i < 2; ++i) {
    if (!CopyCompanyFile(context.port, sources[i], targets[i])) {
      throw StopProgram("No se puede copiar " + sources[i].string() + " en " +
                        targets[i].string() + ".");
    }
  }
}

}  // namespace xfer
