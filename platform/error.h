#pragma once
// Errors raised by the model and the engine; the caller decides how to show them.
#include <stdexcept>
#include <string>

namespace brx {

// A failure that ends the current operation (an unreadable file, a damaged stored format,
// a conversion error in a name pattern). what() is the text to show the user.
class BrxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A long operation the user stopped (UserInterface::StopRequested) where stopping leaves
// nothing to keep, such as a preview being built: no failure to be shown.
class StoppedByUser : public BrxError {
public:
    StoppedByUser() : BrxError("Stopped by the user") {}
};

// The result of one file operation: ok, or the reason it failed (errno text or our own).
// An operation that did its main work but not all of it (a copy that could not keep the
// owner of its source) is ok and says in shortfall what was left undone, in plain words.
struct [[nodiscard]] OpResult {
    bool ok = true;
    std::string error;
    std::string shortfall;  // empty unless ok but partly done
    int errorNumber = 0;    // the errno of a failure the system reported, else 0
    // A move that copied the file but had to leave its source in place (the source changed
    // while it was copied): the shortfall says so, and the file counts as not moved.
    bool sourceKept = false;

    static OpResult Ok() { return {}; }
    static OpResult Fail(std::string why, int err = 0) { return {false, std::move(why), {}, err, false}; }
    static OpResult Partly(std::string shortfall) { return {true, {}, std::move(shortfall), 0, false}; }
    static OpResult SourceKept(std::string shortfall) { return {true, {}, std::move(shortfall), 0, true}; }
    explicit operator bool() const { return ok; }
};

// OpResult::Fail with strerror(err) and a short context, e.g. ErrnoResult("rename", errno).
OpResult ErrnoResult(const std::string& what, int err);

}  // namespace brx
