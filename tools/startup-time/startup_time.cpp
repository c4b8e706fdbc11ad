// SPDX-License-Identifier: GPL-3.0-or-later
// startup-time [--runs N] PROGRAM...: starts each program under a private
// Xvfb, several times in turn, and reports the median time from starting it
// until its first window is mapped, until that window shows drawn content
// (text, with its many shades: looked for each time DAMAGE reports the
// window drawn into), and its resident memory once started.  The first
// program is compared with each of the others: the ratio of their times to
// the mapped window, and to the drawn one where both draw content.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include "tools/startup-time/private_xvfb.h"
#include "tools/startup-time/x_damage.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& why)
{
    std::cerr << "startup-time: " << why << '\n';
    std::exit(2);
}

using tools::Xvfb;

struct Sample {
    double milliseconds;
    std::optional<double> drawnMilliseconds;  // none for a window that draws no ink
    double residentMiB;
};

// Whether the window shows drawn content: more than a few colours, as
// antialiased text has.  An unpainted window shows what lay below it, and a
// painted empty one a single colour.
bool showsInk(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    constexpr std::size_t enough = 8;
    std::vector<unsigned long> colours;
    for (int y = 0; y < image->height && colours.size() < enough; y += 2) {
        for (int x = 0; x < image->width && colours.size() < enough; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            if (std::find(colours.begin(), colours.end(), pixel) == colours.end())
                colours.push_back(pixel);
        }
    }
    XDestroyImage(image);
    return colours.size() >= enough;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// From `start` until the window shows its content, for at most half a
// second: looked at once, then each time the window is drawn into, so that
// the look follows the drawing rather than an interval of polling.  The
// time is the drawing's, when the server reported it.
std::optional<double> untilDrawn(Display* display, Window window, Clock::time_point start)
{
    const int damageEvent = tools::damageEventBase(display, "startup-time");
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    const auto settled = Clock::now() + std::chrono::milliseconds(500);
    std::optional<double> drawnAt = millisecondsSince(start);  // perhaps before the damage was made
    std::optional<double> drawn;
    while (!drawn && Clock::now() < settled) {
        if (drawnAt) {
            XDamageSubtract(display, damage, None, None);
            if (showsInk(display, window))
                drawn = drawnAt;
            drawnAt.reset();
            continue;
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify && !drawnAt)
                drawnAt = millisecondsSince(start);
        }
        if (!drawnAt)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // The damage goes with the window when the program ends.
    return drawn;
}

double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;  // the line counts kB
    return 0;
}

// One start: from fork until the server reports a window mapped, then the
// resident memory after the program has settled.
std::optional<Sample> measure(const Xvfb& server, const std::string& program)
{
    Display* display = server.display();
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);  // drop what earlier runs left

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", server.name().c_str(), 1);
        if (std::freopen("/dev/null", "w", stderr) == nullptr)
            std::_Exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }

    std::optional<Sample> sample;
    const auto deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            const auto mapped = Clock::now();
            const std::optional<double> drawn = untilDrawn(display, event.xmap.window, start);
            std::this_thread::sleep_until(mapped + std::chrono::milliseconds(500));
            sample = Sample{std::chrono::duration<double, std::milli>(mapped - start).count(), drawn, residentMiB(pid)};
            break;
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            programs.push_back(arg);
    }
    if (programs.empty())
        fail("usage: startup-time [--runs N] PROGRAM...");

    const Xvfb server;
    // A window may go while it is looked at (a short-lived one, a program
    // ended): what is asked of it then fails, and the start is measured on.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::vector<std::vector<Sample>> samples(programs.size());
    // One warm-up start each, so that every program meets the same file cache.
    for (const std::string& program : programs)
        measure(server, program);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const std::optional<Sample> sample = measure(server, programs[p]);
            if (!sample)
                fail(programs[p] + " mapped no window within 20 s");
            samples[p].push_back(*sample);
        }
    }

    std::printf("%-24s %5s %14s %14s %16s\n", "program", "runs", "mapped (ms)", "drawn (ms)", "resident (MiB)");
    std::vector<double> mappedMedians;
    std::vector<std::optional<double>> drawnMedians;
    std::vector<double> residentMedians;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> times;
        std::vector<double> drawn;
        std::vector<double> memory;
        for (const Sample& s : samples[p]) {
            times.push_back(s.milliseconds);
            if (s.drawnMilliseconds)
                drawn.push_back(*s.drawnMilliseconds);
            memory.push_back(s.residentMiB);
        }
        mappedMedians.push_back(median(times));
        char drawnText[32] = "-";
        drawnMedians.emplace_back();
        if (drawn.size() * 2 > samples[p].size()) {
            drawnMedians.back() = median(drawn);
            std::snprintf(drawnText, sizeof drawnText, "%.1f", *drawnMedians.back());
        }
        residentMedians.push_back(median(memory));
        std::printf("%-24s %5d %14.1f %14s %16.1f\n", std::filesystem::path(programs[p]).filename().c_str(), runs,
                    mappedMedians.back(), drawnText, residentMedians.back());
    }
    std::printf("(medians from the start of the program: until its window is mapped, until it shows content)\n");
    // The first program against each of the others: its floors.
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::printf("%s / %s, mapped: %.2f", std::filesystem::path(programs[0]).filename().c_str(),
                    std::filesystem::path(programs[p]).filename().c_str(), mappedMedians[0] / mappedMedians[p]);
        if (drawnMedians[0] && drawnMedians[p])
            std::printf(", drawn: %.2f", *drawnMedians[0] / *drawnMedians[p]);
        std::printf(", resident: %+.1f MiB\n", residentMedians[0] - residentMedians[p]);
    }
    return 0;
}
