/*
 * Loads a picture from the program's raw-data resources, copies its bytes into movable global
 * memory and wraps them in a stream for OLE to decode. Only a decoded bitmap is accepted, and its
 * handle and pixel size are kept for drawing. The IPicture owns the bitmap, so bitmap_ stays valid
 * only while picture_ is held, and the move operations hand both over together.
 */
#include "shell/picture.h"

#include <cstring>
#include <string>
#include <utility>

#include "shell/failure.h"

namespace tarvik {

namespace {

std::wstring describe(int resource) { return L"picture resource " + std::to_wstring(resource); }

}  // namespace

Picture::Picture(int resource) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) failWithSystemError(L"Cannot find the " + describe(resource) + L".");
    const DWORD length = SizeofResource(module, found);
    const void* bytes = LockResource(LoadResource(module, found));
    if (!bytes || length == 0) failWithSystemError(L"Cannot load the " + describe(resource) + L".");

    // CreateStreamOnHGlobal needs a block from GlobalAlloc, so the resource's bytes are copied
    // into one.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, length);
    if (!copy) failWithSystemError(L"Cannot load the " + describe(resource) + L".");
    std::memcpy(GlobalLock(copy), bytes, length);
    GlobalUnlock(copy);
    IStream* stream = nullptr;
    // With TRUE, the stream frees the block on its final release. The block is freed here only
    // when no stream could be made.
    HRESULT result = CreateStreamOnHGlobal(copy, TRUE, &stream);
    if (FAILED(result)) {
        GlobalFree(copy);
        failWithSystemError(L"Cannot read the " + describe(resource) + L".", static_cast<DWORD>(result));
    }
    result = OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(&picture_));
    // The stream is released whether or not decoding worked; on success picture_ holds the decoded
    // image.
    stream->Release();
    if (FAILED(result)) failWithSystemError(L"Cannot decode the " + describe(resource) + L".", static_cast<DWORD>(result));

    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_UNINITIALIZED;
    BITMAP info{};
    // An icon or metafile would have no bitmap to blit, so only PICTYPE_BITMAP passes. GetObjectW
    // both checks the handle and fills in the bitmap's size.
    if (FAILED(picture_->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture_->get_Handle(&handle)) ||
        !GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof info, &info)) {
        picture_->Release();
        picture_ = nullptr;
        throw Failure(L"The " + describe(resource) + L" is not a bitmap picture.");
    }
    // The OLE handle is widened through UINT_PTR to a pointer-sized bitmap handle.
    bitmap_ = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    // The pixel size comes from the bitmap itself: the HIMETRIC extent rounds.
    size_ = {info.bmWidth, info.bmHeight};
}

// Takes the other's interface and bitmap and leaves it empty, so its destructor releases nothing.
Picture::Picture(Picture&& other) noexcept
    : picture_(std::exchange(other.picture_, nullptr)),
      bitmap_(std::exchange(other.bitmap_, nullptr)),
      size_(other.size_) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    if (this != &other) {
        if (picture_) picture_->Release();
        picture_ = std::exchange(other.picture_, nullptr);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        size_ = other.size_;
    }
    return *this;
}

Picture::~Picture() {
    if (picture_) picture_->Release();
}

// An empty Picture draws nothing. The bitmap is selected into a temporary memory DC, copied pixel
// for pixel, and deselected before that DC is deleted.
void Picture::draw(HDC dc, int x, int y) const {
    if (!bitmap_) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap_);
    BitBlt(dc, x, y, size_.cx, size_.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

}  // namespace tarvik
