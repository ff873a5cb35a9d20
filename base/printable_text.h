#pragma once
// Outside text (file names, patterns, error texts that quote them) made fit to be shown to
// people, on a terminal or in a window: control characters (C0, DEL, C1), the marks that
// turn the direction of text, and bytes that are no UTF-8 are written as escapes (\t, \n,
// \r, \xNN, \u{NNNN}), so that a name can neither break or forge a line nor send a
// terminal sequence. Printable UTF-8 stays as it is, and so does a backslash: an ordinary
// character of names here, and a message must show a name or parameter as it was given.
#include <string>
#include <string_view>

namespace brx {

std::string PrintableText(std::string_view text);

}  // namespace brx
