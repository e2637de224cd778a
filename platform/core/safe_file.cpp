/*
 * Writes a whole file beside its target and renames it into place, and moves unwanted files to the
 * first free name. Both functions go straight to POSIX calls, hold no state between calls and
 * report failure by return value.
 */
#include "platform/core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
constexpr int kMaxSetAsideNames = 1000;
std::string Reason() { return std::strerror(errno); }
}  // namespace

bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp + " (" + Reason() + ")";
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        // write() may take fewer bytes than asked, so each round continues from what is already
        // written; an interrupted call is simply repeated.
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + tmp + " (" + Reason() + ")";
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The flush comes before the rename, so the name does not pass to text that the disk does not
    // hold yet.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + " (" + Reason() + ")";
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string SetFileAside(const std::string& path, const std::string& suffix) {
    // For "a.json" and ".corrupt" the names tried are a.json.corrupt, a.json.corrupt.1 and so on
    // up to .999; after that the result is empty.
    for (int i = 0; i < kMaxSetAsideNames; ++i) {
        std::string keep = path + suffix + (i == 0 ? "" : "." + std::to_string(i));
        // link() never replaces an existing file; rename() would.
        if (::link(path.c_str(), keep.c_str()) == 0) {
            ::unlink(path.c_str());
            return keep;
        }
        if (errno == EEXIST) continue;
        // Without hard links, rename once we know the name is free.
        struct stat st {};
        if (::stat(keep.c_str(), &st) == 0) continue;
        if (errno == ENOENT && std::rename(path.c_str(), keep.c_str()) == 0) return keep;
        break;
    }
    return {};
}

}  // namespace engine
