#include "info/open_link.h"

#include <string>

#include "shell/platform.h"
#include "shell/screen.h"

namespace tarvik {

void OpenLink(Screen& caller, std::wstring_view address, int showCode) {
    caller.platform().startCommand(L"start " + std::wstring(address), showCode);
}

}  // namespace tarvik
