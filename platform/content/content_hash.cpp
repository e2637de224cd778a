/*
 * Turns a set of content files into one 64-bit fingerprint, written as hex text. File names are
 * gathered relative to the content root, sorted, and then fed with each file's bytes through one
 * running hash, so the result depends on order.
 */
#include "platform/content/content_hash.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& h, const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // Without the cast, a signed char of 0x80 or above would sign-extend and flip the upper
        // bits too.
        h ^= static_cast<unsigned char>(data[i]);
        h *= kPrime;
    }
}
}  // namespace

bool ContentHash(const std::string& contentDir, const std::vector<std::string>& parts, std::string& hash,
                 std::string& error) {
    fs::path root(contentDir);
    std::vector<std::string> files;
    std::error_code ec;
    for (const std::string& part : parts) {
        fs::path p = root / part;
        if (fs::is_regular_file(p, ec)) {
            files.push_back(part);
            continue;
        }
        // A part that is neither file nor directory adds nothing and is no error.
        if (!fs::is_directory(p, ec)) continue;
        for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory iteration order is unspecified; sorting makes the hash repeatable.
    std::sort(files.begin(), files.end());
    uint64_t h = kOffset;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        // The name and its end go in too, so moving bytes between files changes the hash.
        Mix(h, name.c_str(), name.size() + 1);
        std::ifstream in(root / name, std::ios::binary);
        if (!in) {
            error = (root / name).string() + ": cannot be read";
            return false;
        }
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read falls short and ends the loop, but gcount still covers its bytes:
            // 70000 bytes arrive as 65536, then 4464.
            Mix(h, buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    hash = text;
    return true;
}

}  // namespace engine
