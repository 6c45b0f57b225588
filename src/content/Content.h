// The game's content, parsed once: the screen layout and its templates, the catalogue files,
// the six-language texts and the text resources. Building it onto a screen checks every entry
// (unknown fields, wrong types, missing references and texts) and reports the first mistake.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "content/ContentBuilding.h"
#include "content/ContentError.h"
#include "content/ContentSource.h"
#include "platform/Screen.h"
#include "platform/TextResources.h"

namespace lifelong {

class ContentDocuments;

class Content {
public:
    // Parses every JSON file; a syntax error is reported with its file, and so is a missing or
    // empty countries list of a UI language.
    static std::variant<Content, ContentError> Parse(const ContentSource& source);

    Content(Content&&) noexcept;
    Content& operator=(Content&&) noexcept;
    ~Content();

    // Builds the whole screen tree with its components onto `screen` (which must be empty).
    std::optional<ContentError> Build(Screen& screen) const;
    // The same build in parts, each run by the building's Step; it refers to this content and
    // to `screen`, so it must not outlive either.
    std::unique_ptr<ContentBuilding> BeginBuild(Screen& screen) const;

    const TextResources& Resources() const { return resources_; }

private:
    friend class ContentReading;
    Content();
    // One file of the content read into this one, and the checks of the whole once all are in.
    static bool IsParsedFile(const std::string& path);
    std::optional<ContentError> ReadFile(const std::string& path, const std::string& text);
    std::optional<ContentError> FinishRead();

    std::unique_ptr<ContentDocuments> documents_;
    TextResources resources_;
};

}  // namespace lifelong
