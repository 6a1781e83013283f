// The text of a journal line that names a standard concept: the concept, cut to what fits, a
// blank, then the line's own text, so that the whole fits the width of EXTRA's Concepto.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xfer {

// Whether a line without a concept (none named, or none of it fits) keeps the blank before its
// own text, as some packages write it.
enum class ConceptBlank { kOnlyAfterConcept, kAlways };

// The line's own text without blanks at either end, preceded by the first (width - own length - 1)
// characters of `standard` without blanks at either end and one blank, when any character of the
// concept fits (never a negative length: the concept is cut to what fits). With
// ConceptBlank::kAlways the blank stands before the own text even without a concept. `text`
// receives the result.
void ConceptLineText(std::string_view own, std::string_view standard, std::size_t width,
                     std::string& text, ConceptBlank blank = ConceptBlank::kOnlyAfterConcept);

}  // namespace xfer
