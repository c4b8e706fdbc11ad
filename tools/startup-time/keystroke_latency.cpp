// SPDX-License-Identifier: GPL-3.0-or-later
// keystroke-latency [--keys N] PROGRAM READINGS FLOOR: what a user waits for
// a keystroke, under a private Xvfb.  Starts PROGRAM with the readings file
// READINGS, opens its analysis window ("анализ") and clicks into the first U
// field; starts FLOOR, a window with one field, beside it and clicks into
// its field.  Then types N keys into each, one into the program and one into
// the floor in turn, so that whatever the machine does meanwhile falls on
// both alike (a digit, then BackSpace, in turn, so that every key changes
// the reading and the analysis).  Each key's time is from the XTest key
// press until the window watched reports its first damage: the analysis
// window, its plot repainted, or the floor's own.  Reports the median, the
// 95th percentile and the largest of each, and the program's over the
// floor's.  Runs unpinned, on every core.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tools/startup-time/private_xvfb.h"
#include "tools/startup-time/x_damage.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "keystroke-latency: %s\n", why.c_str());
    std::exit(2);
}

pid_t start(const tools::Xvfb& server, const std::vector<std::string>& command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", server.name().c_str(), 1);
        setenv("LANG", "ru_RU.UTF-8", 1);
        if (std::freopen("/dev/null", "w", stderr) == nullptr)
            std::_Exit(126);
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    return pid;
}

// Whether the window has the title, as _NET_WM_NAME gives it in UTF-8.
bool titled(Display* display, Window window, const char* title)
{
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &value) !=
            Success ||
        value == nullptr)
        return false;
    const bool same = std::string(reinterpret_cast<const char*>(value), count) == title;
    XFree(value);
    return same;
}

// The next top-level window mapped with the title (any, for none), within
// 20 s.
Window nextMapped(Display* display, const char* title = nullptr)
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                (title == nullptr || titled(display, event.xmap.window, title)))
                return event.xmap.window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fail("no window was mapped within 20 s");
}

void settle(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void click(Display* display, Window window, int x, int y)
{
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// A window typed into and the window whose damage ends each key's wait.
struct Typist {
    const char* name = "";
    Window typedInto = 0;
    Window watched = 0;
    Damage damage = 0;
    int pressed = 0;
    std::vector<double> waits;
};

// One key into the typist's window, and its wait until the watched window
// is damaged, if within 2 s.
void typeOneKey(Display* display, int damageEvent, Typist& typist)
{
    XSetInputFocus(display, typist.typedInto, RevertToParent, CurrentTime);
    settle(80);  // a typist's pace: what the last key started has ended
    XDamageSubtract(display, typist.damage, None, None);
    XSync(display, True);
    const KeyCode key = XKeysymToKeycode(display, typist.pressed++ % 2 == 0 ? XK_5 : XK_BackSpace);
    const auto pressed = Clock::now();
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
    const auto deadline = pressed + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify &&
                reinterpret_cast<const XDamageNotifyEvent&>(event).damage == typist.damage) {
                typist.waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

struct Summary {
    double median;
    double p95;
    double largest;
};

Summary summaryOf(std::vector<double> waits)
{
    if (waits.empty())
        fail("no key repainted the window");
    std::sort(waits.begin(), waits.end());
    const auto at = [&waits](double p) {
        return waits[std::min(waits.size() - 1, static_cast<std::size_t>(p * static_cast<double>(waits.size())))];
    };
    return {at(0.5), at(0.95), waits.back()};
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// The right edge of the window on the screen.
int rightEdge(Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return x + attributes.width;
}

// The program started: its main window, the analysis window opened, the
// first U field clicked into, its end.
Typist startProgram(Display* display, pid_t& pid, const tools::Xvfb& server, const std::string& program,
                    const std::string& readings)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    pid = start(server, {program, readings});
    Typist typist;
    typist.name = "program";
    typist.typedInto = nextMapped(display, "Расчеты ЭДС и внутреннего сопротивления");
    settle(1500);
    click(display, typist.typedInto, 680 + 45, 544 + 12);  // "анализ"
    typist.watched = nextMapped(display, "Анализ измерений");
    settle(1500);
    XSetInputFocus(display, typist.typedInto, RevertToParent, CurrentTime);
    click(display, typist.typedInto, 24 + 30, 103 + 10);  // the first U field, its end
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_End), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_End), False, CurrentTime);
    settle(1000);
    return typist;
}

// The floor started right of `left`, where nothing covers it, and its field
// clicked into.
Typist startFloor(Display* display, pid_t& pid, const tools::Xvfb& server, const std::string& floor, int left)
{
    XSync(display, True);
    pid = start(server, {floor});
    Typist typist;
    typist.name = "floor";
    typist.typedInto = nextMapped(display);
    typist.watched = typist.typedInto;
    XMoveWindow(display, typist.typedInto, left, 0);
    settle(1000);
    XSetInputFocus(display, typist.typedInto, RevertToParent, CurrentTime);
    click(display, typist.typedInto, 88 + 16, 40 + 10);
    settle(500);
    return typist;
}

}  // namespace

int main(int argc, char** argv)
{
    int keys = 200;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keys" && i + 1 < argc)
            keys = std::max(2, std::atoi(argv[++i]));
        else
            words.push_back(arg);
    }
    if (words.size() != 3)
        fail("usage: keystroke-latency [--keys N] PROGRAM READINGS FLOOR");
    const tools::Xvfb server("3200x1200x24");
    Display* display = server.display();
    const int damageEvent = tools::damageEventBase(display, "keystroke-latency");
    pid_t programPid = 0;
    pid_t floorPid = 0;
    Typist typists[2];
    typists[0] = startProgram(display, programPid, server, words[0], words[1]);
    const int left = std::max(rightEdge(display, typists[0].typedInto), rightEdge(display, typists[0].watched)) + 10;
    typists[1] = startFloor(display, floorPid, server, words[2], left);
    for (Typist& typist : typists)
        typist.damage = XDamageCreate(display, typist.watched, XDamageReportNonEmpty);
    for (int k = 0; k < 2 * keys; ++k)
        typeOneKey(display, damageEvent, typists[k % 2]);
    // The damages go with the windows when the programs end.
    stop(programPid);
    stop(floorPid);
    const Summary program = summaryOf(typists[0].waits);
    const Summary floor = summaryOf(typists[1].waits);
    std::printf("%-34s %10s %10s %10s\n", "keystroke until repainted (ms)", "median", "p95", "largest");
    std::printf("%-34s %10.2f %10.2f %10.2f\n", "program, analysis window open", program.median, program.p95,
                program.largest);
    std::printf("%-34s %10.2f %10.2f %10.2f\n", "one-field Qt window", floor.median, floor.p95, floor.largest);
    std::printf("program / floor: median %.2f, p95 %.2f (%d keys each, typed in turn)\n", program.median / floor.median,
                program.p95 / floor.p95, keys);
    for (const Typist& typist : typists)
        if (typist.waits.size() < static_cast<std::size_t>(keys))
            std::printf("%s: %zu keys repainted nothing within 2 s\n", typist.name,
                        static_cast<std::size_t>(keys) - typist.waits.size());
    return 0;
}
