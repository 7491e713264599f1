#include "platform/storage/PersistentData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace turnery {

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

[[noreturn]] void FailWrite(const std::filesystem::path& file, const std::string& step, int error) {
    throw std::runtime_error(file.string() + ": cannot " + step + ": " + std::strerror(error));
}

/// Closes a POSIX file descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    /// Closes now and reports the result; the destructor then does nothing.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& file) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            FailWrite(file, "write", errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace

std::filesystem::path PersistentData::Folder() {
    std::filesystem::path folder;
    if (const char* own = NonEmptyEnv("TURNERY_DATA_DIR")) {
        folder = own;
    } else if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME");
               xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        // The XDG rules ignore a relative XDG_DATA_HOME.
        folder = std::filesystem::path(xdg) / "turnery";
    } else if (const char* home = NonEmptyEnv("HOME")) {
        folder = std::filesystem::path(home) / ".local" / "share" / "turnery";
    } else {
        throw std::runtime_error(
            "no persistent data folder: none of TURNERY_DATA_DIR, XDG_DATA_HOME and HOME is set");
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(folder.string() +
                                 ": cannot create the data folder: " + error.message());
    }
    return folder;
}

std::filesystem::path PersistentData::TemporaryFileOf(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

void PersistentData::WriteFileAtomically(const std::filesystem::path& file,
                                         std::string_view contents,
                                         const std::function<void()>& beforeRename) {
    const std::filesystem::path temporary = TemporaryFileOf(file);
    try {
        FileDescriptor fd(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) FailWrite(temporary, "create", errno);
        WriteAll(fd.Get(), contents, temporary);
        // The data must be on the disk before the rename makes it the file's contents;
        // otherwise a crash could leave a renamed but empty file.
        if (::fsync(fd.Get()) != 0) FailWrite(temporary, "flush", errno);
        if (fd.Close() != 0) FailWrite(temporary, "close", errno);
        if (beforeRename) beforeRename();
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        FailWrite(file, "replace", error);
    }
    // Flush the folder entry too, so the rename itself survives a power loss. A folder that
    // cannot be opened for this (some file systems) leaves the rename merely less durable.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

bool PersistentData::RemoveStaleTemporaryFile(const std::filesystem::path& file) {
    const std::filesystem::path temporary = TemporaryFileOf(file);
    std::error_code error;
    const bool removed = std::filesystem::remove(temporary, error);
    if (error) {
        throw std::runtime_error("Cannot remove the leftover " + temporary.string() + ": " +
                                 error.message());
    }
    return removed;
}

}  // namespace turnery
