// Reading, checking and keeping the served files. A stamp (device, inode, size, time of change)
// of the file and of each stored body tells when to read them again.
#include "server/FileCache.h"

#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <utility>

#include "server/ContentDecoding.h"
#include "server/FileCaching.h"
#include "server/GzipEncoding.h"

namespace lifelong {

namespace {

// Serves files from memory and goes back to disk when their stamps differ. Load stamps the file
// and its two stored bodies, returns the kept entry if all three stamps agree, and otherwise has
// Read build a new File that Keep stores. Read takes a stored body only after StoredBody has
// decoded and compared it, and makes gzip itself where that is wanted. The mutex guards the
// entries and their byte total, but is not held during disk reads or decoding, so two threads may
// load the same file at once and the later one replaces the entry.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Opening with `ate` puts the position at the end, so tellg gives the size.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string content(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    // A file that shrank since its size was taken gives a short read, which counts as a failure.
    if (!in.read(content.data(), size)) return std::nullopt;
    // A file that grew while it was read is read again when it is next asked for (its stamp).
    return content;
}

std::filesystem::path Beside(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path stored = path;
    stored += suffix;
    return stored;
}

}  // namespace

// Body and Tag make the same choice, so a caller passing one coding to both gets a tag that fits
// the bytes. A coding without a body falls back to the plain file.
const std::shared_ptr<const std::string>& FileCache::File::Body(std::string_view coding) const {
    if (coding == "br" && brotli) return brotli;
    if (coding == "gzip" && gzip) return gzip;
    return identity;
}

const std::string& FileCache::File::Tag(std::string_view coding) const {
    if (coding == "br" && brotli) return brotliTag;
    if (coding == "gzip" && gzip) return gzipTag;
    return identityTag;
}

bool FileCache::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::shared_ptr<const FileCache::File> FileCache::Load(const std::filesystem::path& path, bool compressible) {
    // Stamps are taken before the read: if a file changes in between, the entry keeps the older
    // stamp and the next Load reads again. Missing bodies have equal default stamps, so a ".br"
    // that appears later also causes a reread.
    const Stamps stamps{StampOf(path), StampOf(Beside(path, ".br")), StampOf(Beside(path, ".gz"))};
    if (stamps.file.size < 0) return nullptr;
    const std::string key = path.native();
    {
        const std::lock_guard lock(mutex_);
        const auto found = entries_.find(key);
        if (found != entries_.end() && found->second.stamps == stamps) return found->second.file;
    }
    std::shared_ptr<const File> file = Read(path, stamps, compressible);
    // A failed read is not kept, so the next call tries again.
    if (file) Keep(key, Entry{stamps, file, BytesOf(*file)});
    return file;
}

FileCache::Stamp FileCache::StampOf(const std::filesystem::path& path) {
    struct stat status{};
    // Anything but a regular file, a directory for instance, gets the stamp of a missing one, with
    // size -1.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

std::shared_ptr<const FileCache::File> FileCache::Read(const std::filesystem::path& path, const Stamps& stamps,
                                                       bool compressible) {
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) return nullptr;
    auto file = std::make_shared<File>();
    file->brotli = StoredBody(Beside(path, ".br"), "br", stamps.brotli, *bytes);
    file->gzip = StoredBody(Beside(path, ".gz"), "gzip", stamps.gzip, *bytes);
    if (!file->gzip && compressible) {
        std::optional<std::string> made = GzipEncoding::Compress(*bytes);
        // Gzip that does not shrink the file is dropped; the File then has no gzip body and goes
        // out plain.
        if (made && made->size() < bytes->size()) file->gzip = std::make_shared<const std::string>(std::move(*made));
    }
    file->identityTag = FileCaching::StrongTag(*bytes, "");
    file->brotliTag = FileCaching::CodedTag(file->identityTag, "br");
    file->gzipTag = FileCaching::CodedTag(file->identityTag, "gzip");
    // The move comes last because the stored bodies, the gzip and the tag are all worked out from
    // `bytes`.
    file->identity = std::make_shared<const std::string>(std::move(*bytes));
    return file;
}

std::shared_ptr<const std::string> FileCache::StoredBody(const std::filesystem::path& path, std::string_view coding,
                                                         const Stamp& stamp, const std::string& identity) {
    // The stamp rules out a missing or no smaller body before anything is read. An empty file
    // therefore never has a stored body.
    if (stamp.size < 0 || static_cast<std::size_t>(stamp.size) >= identity.size()) return nullptr;
    std::optional<std::string> body = ReadWhole(path);
    if (!body || !ContentDecoding::DecodesTo(coding, *body, identity)) return nullptr;
    return std::make_shared<const std::string>(std::move(*body));
}

std::size_t FileCache::BytesOf(const File& file) {
    std::size_t bytes = file.identity->size();
    if (file.brotli) bytes += file.brotli->size();
    if (file.gzip) bytes += file.gzip->size();
    return bytes;
}

void FileCache::Keep(const std::string& key, Entry entry) {
    if (entry.bytes > mostBytes_) return;  // served as read, never kept
    const std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(key); found != entries_.end()) {
        // The replaced entry's bytes come off the total first, or a reloaded file would be counted
        // twice.
        bytes_ -= found->second.bytes;
        entries_.erase(found);
    }
    // The build is far smaller than the bound; a folder that is not starts the cache again.
    if (bytes_ + entry.bytes > mostBytes_) {
        // With a bound of 100, 80 bytes kept and 30 coming in, everything is dropped and the total
        // becomes 30. Answers still sending a dropped body hold their own share of it.
        entries_.clear();
        bytes_ = 0;
    }
    bytes_ += entry.bytes;
    entries_.emplace(key, std::move(entry));
}

}  // namespace lifelong
