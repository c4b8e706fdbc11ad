// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace tools {

// A private X server for as long as this object lives.
class Xvfb {
public:
    explicit Xvfb(const char* screen = "1024x768x24")
    {
        // Takes the first number from 90 to 199 with neither a socket nor a lock file, so a
        // display already in use is passed over: with 90 locked and 91 free, name_ becomes ":91".
        for (number_ = 90; number_ < 200; ++number_)
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number_)) &&
                !std::filesystem::exists("/tmp/.X" + std::to_string(number_) + "-lock"))
                break;
        name_ = ":" + std::to_string(number_);
        pid_ = fork();
        if (pid_ == 0) {
            // From here to the exec the child is still a copy of the tool. It leaves through _Exit
            // so that the parent's exit handlers and buffered output are not run a second time.
            if (std::freopen("/dev/null", "w", stderr) == nullptr)
                std::_Exit(126);
            execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        const auto socket = "/tmp/.X11-unix/X" + std::to_string(number_);
        // The socket file is the sign that the server can be reached; the wait ends after 500
        // looks of 10 ms, about 5 s.
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        display_ = XOpenDisplay(name_.c_str());
        if (display_ == nullptr) {
            std::cerr << "cannot start Xvfb on " << name_ << " (is the xvfb package installed?)\n";
            std::exit(2);
        }
    }
    ~Xvfb()
    {
        // The connection is closed while the server still runs; waitpid then reaps the child, so
        // no zombie is left.
        if (display_ != nullptr)
            XCloseDisplay(display_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // A copy would close the same connection and signal the same process twice.
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Display* display() const { return display_; }

private:
    int number_ = 0;
    std::string name_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

}  // namespace tools
