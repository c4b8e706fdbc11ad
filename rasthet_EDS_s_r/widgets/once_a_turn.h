// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <utility>

namespace gui {

// Work that follows changes, done once the current event is over however
// many changes it made: request() as often as changes come, and `work` runs
// once, queued on `context`'s thread.
class OnceATurn {
public:
    OnceATurn(QObject* context, std::function<void()> work) : context_(context), work_(std::move(work)) {}
    // The queued call refers to this object: it stays where it was made.
    OnceATurn(const OnceATurn&) = delete;
    OnceATurn& operator=(const OnceATurn&) = delete;

    void request()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            context_,
            [this] {
                // Done already by runNow, and nothing asked for since.
                if (!pending_)
                    return;
                pending_ = false;
                work_();
            },
            Qt::QueuedConnection);
    }

    // The work now; a request pending is done by it, its queued call left
    // with nothing to do.
    void runNow()
    {
        pending_ = false;
        work_();
    }

private:
    QObject* context_;
    std::function<void()> work_;
    bool pending_ = false;
};

}  // namespace gui
