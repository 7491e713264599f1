// The order of an atomic write's system calls: the temporary file reaches the disk before the
// rename makes it the file, and the folder after it. Nothing else can tell: only a power loss
// shows a missing flush. This test program's own fsync and rename stand in front of the C
// library's, note each call while a test listens, and pass it on.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/PersistentData.h"
#include "support/ScratchFolder.h"

namespace {

std::vector<std::string>* listening = nullptr;

std::string PathOf(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
    return size < 0 ? "fd " + std::to_string(fd) : std::string(target, static_cast<size_t>(size));
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    if (listening != nullptr) listening->push_back("flush " + PathOf(fd));
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    if (listening != nullptr) listening->push_back("flush " + PathOf(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    if (listening != nullptr) {
        listening->push_back(std::string("rename ") + from + " -> " + to);
    }
    return real(from, to);
}

namespace turnery {
namespace {

TEST(DurableWriteOrder, TheTemporaryFileIsFlushedBeforeTheRenameAndTheFolderAfter) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "player_data.txt";
    const std::string temporary = PersistentData::TemporaryFileOf(file).string();
    for (const char* contents : {"first", "second, over the first"}) {
        std::vector<std::string> calls;
        listening = &calls;
        PersistentData::WriteFileAtomically(file, contents);
        listening = nullptr;
        EXPECT_EQ(calls, (std::vector<std::string>{"flush " + temporary,
                                                    "rename " + temporary + " -> " + file.string(),
                                                    "flush " + folder.Path().string()}))
            << contents;
        EXPECT_EQ(ScratchFolder::Read(file), contents);
    }
}

}  // namespace
}  // namespace turnery
