#pragma once
// A failing platform step: what failed and the system's own words for why.

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace tarvik {

class Failure : public std::exception {
public:
    explicit Failure(std::wstring message);
    const std::wstring& message() const noexcept { return message_; }
    const char* what() const noexcept override { return narrow_.c_str(); }

private:
    std::wstring message_;
    std::string narrow_;
};

// The system's text for an error code, without its trailing line break.
std::wstring systemErrorText(DWORD code);

// Throws a Failure naming `what` with the text of `code` (GetLastError() by default).
[[noreturn]] void failWithSystemError(std::wstring_view what, DWORD code = GetLastError());

// What the exception in flight says; for the catch-all at a callback boundary.
std::wstring describeCurrentException();

}  // namespace tarvik
