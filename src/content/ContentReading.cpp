/*
 * Hands the source's files one by one, in path order, to the Content it owns and stops at the
 * first error. Finish runs whatever steps remain, then the checks that need every file, and moves
 * the Content out.
 */
#include "content/ContentReading.h"

namespace lifelong {

ContentReading::ContentReading(const ContentSource& source)
    : files_(source.Files()), next_(files_.begin()), content_(new Content()) {}

ContentReading::~ContentReading() = default;

bool ContentReading::Step() {
    while (!error_ && next_ != files_.end()) {
        const auto& [path, text] = *next_++;
        const bool parsed = content_->IsParsedFile(path);
        error_ = content_->ReadFile(path, text);
        if (parsed) break;
    }
    return !error_ && next_ != files_.end();
}

std::variant<Content, ContentError> ContentReading::Finish() {
    while (Step()) {
    }
    if (!error_) error_ = content_->FinishRead();
    if (error_) return *error_;
    return std::move(*content_);
}

}  // namespace lifelong
