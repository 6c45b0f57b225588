// Merges the layout files of every content folder into the one screen: the file that lays out
// the root, every file's templates, the components they add to the root and the objects they
// place into the tree ("in" a named object, "first" or "after" a named child, else last).
#pragma once

#include <optional>

#include "content/ContentDocuments.h"
#include "content/ContentError.h"

namespace lifelong {

// Fills `docs.layout` from `docs.layouts`. A name defined twice (a template, an object placed,
// the root) is reported with both files; a place no object of the tree answers, with its own.
std::optional<ContentError> MergeLayouts(ContentDocuments& docs);

}  // namespace lifelong
