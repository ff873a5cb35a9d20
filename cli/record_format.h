#pragma once
// Records of named fields as CSV (RFC 4180: a header line, fields quoted where they hold a
// comma, a quote or a line break, lines ended by CR LF) or as JSON (one array, one object a
// record on a line of its own). The field names are those of the tab-separated outputs.
//
// JSON strings hold the bytes of the names as UTF-8; a byte that is no part of UTF-8 (file
// names are bytes on Linux) is written as the lone surrogate \udc80 + byte - 0x80, \udc80 to
// \udcff, as Python's "surrogateescape" reads it back into the same byte.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/plan.h"
#include "platform/filetime.h"

namespace brx::cli {

class RecordFormat {
public:
    // format is Csv or Json.
    explicit RecordFormat(OutputFormat format) : json_(format == OutputFormat::Json) {}

    // What comes before the first record and after the last one.
    std::string Header(std::initializer_list<std::string_view> names) const;
    std::string Footer() const;

    // The record at position index (0 first) begins; every field of it in header order.
    void Begin(std::string& out, std::size_t index);
    void Text(std::string& out, std::string_view name, std::string_view value);
    void Number(std::string& out, std::string_view name, std::uint64_t value);
    void Flag(std::string& out, std::string_view name, bool value);
    // The fields "attrib", "created", "accessed" and "written", as the list and the preview give them.
    void Stamps(std::string& out, std::uint32_t attributes, FILETIME created, FILETIME accessed, FILETIME written);
    void End(std::string& out);

private:
    void Name(std::string& out, std::string_view name);
    bool json_;
    bool first_ = true;
};

// One CSV field, quoted when it must be.
void AppendCsvField(std::string& out, std::string_view text);
// A JSON string, with its quotes.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace brx::cli
