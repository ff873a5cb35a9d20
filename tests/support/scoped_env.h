#pragma once
// Sets or unsets one environment variable for a scope and puts its old value (or its
// absence) back at the end.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace brx::test {

class ScopedEnv {
public:
    // Remembers the variable; changes it only through Set.
    explicit ScopedEnv(std::string name) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    }
    // Remembers the variable, then sets it to value (null: unsets it).
    ScopedEnv(std::string name, const char* value) : ScopedEnv(std::move(name)) { Set(value); }
    ~ScopedEnv() { Restore(); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* value) const {
        if (value)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
    }
    void Set(const std::string& value) const { Set(value.c_str()); }
    // The old value back now (for a caller that must act on it, e.g. tzset).
    void Restore() const { Set(previous_ ? previous_->c_str() : nullptr); }

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace brx::test
