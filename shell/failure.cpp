/*
 * Builds the texts of failures. A Failure keeps its wide message plus a UTF-8 copy for what().
 * systemErrorText turns an error code into trimmed system words, and failWithSystemError joins the
 * caller's words and that text into a thrown Failure. describeCurrentException turns whatever
 * exception is in flight into a message for a catch-all.
 */
#include "shell/failure.h"

#include <new>

namespace tarvik {

Failure::Failure(std::wstring message) : message_(std::move(message)) {
    // The first call only measures. The size counts the terminating null, so the message "ab"
    // gives 3 and narrow_ holds 2 bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, message_.c_str(), -1, nullptr, 0, nullptr, nullptr);
    narrow_.resize(size > 0 ? size - 1 : 0);
    // An empty message gives size 1 and needs no second call.
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, message_.c_str(), -1, narrow_.data(), size, nullptr, nullptr);
    }
}

std::wstring systemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : L"Error " + std::to_wstring(code);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    // Some texts name their subject as an insert, which the caller's own words already name.
    for (size_t insert = text.find(L"%1"); insert != std::wstring::npos; insert = text.find(L"%1", insert)) {
        text.replace(insert, 2, L"the file");
    }
    return text;
}

void failWithSystemError(std::wstring_view what, DWORD code) {
    throw Failure(std::wstring(what) + L"\n\n" + systemErrorText(code) + L" (error " + std::to_wstring(code) + L")");
}

std::wstring describeCurrentException() {
    try {
        // Rethrows the exception in flight so the clauses below can sort it, so this must be
        // called inside a catch block.
        throw;
    } catch (const Failure& failure) {
        return failure.message();
    } catch (const std::bad_alloc&) {
        return L"Out of memory.";
    } catch (const std::exception& error) {
        // what() is widened byte by byte, which keeps ASCII texts intact.
        const std::string_view text(error.what());
        return std::wstring(text.begin(), text.end());
    } catch (...) {
        return L"An unknown error occurred.";
    }
}

}  // namespace tarvik
