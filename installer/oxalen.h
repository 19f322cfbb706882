#pragma once
// Our own Oxalen component: the Windows directory and a restart of the
// computer. Each screen with install or restart buttons owns one instance.

#include <string>

namespace tarvik {

class Platform;

class Oxalen {
public:
    explicit Oxalen(Platform& platform) : platform_(platform) {}

    // The full path of the Windows directory, without a trailing backslash.
    std::wstring WindowsDirectory() const;
    // Asks every program to close and restarts the computer; nothing is forced.
    void RestartComputer() const;

private:
    Platform& platform_;
};

}  // namespace tarvik
