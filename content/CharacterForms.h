#pragma once
// The form a character is compared in when the reader's tools match text:
// a traditional or variant form becomes its simplified form, a full-width
// form its half-width one, and, unless the case must match, a Latin capital
// its small letter. The table of forms is generated at build time from
// OpenCC's traditional-to-simplified character data (its first candidate for
// each character), so nothing is read at run time; the table the lookups use
// is laid out on the first call, never before.
#include <string_view>

#include "vcl/System.h"

namespace Content {

// c in the form it is compared in. Characters outside the table (and every
// surrogate code unit) stand as they are.
char16_t FoldForm(char16_t c, bool matchCase = false);

// Each code unit of s through FoldForm; the length stays the same, so an
// offset into the result is an offset into s.
Vcl::String FoldForms(std::u16string_view s, bool matchCase = false);

// The number of characters the build's table carries (traditional and
// variant forms with a simplified form), for the benchmarks' and tests' use.
int CharacterFormCount();

}  // namespace Content
