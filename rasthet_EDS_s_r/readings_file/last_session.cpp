// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/readings_file/last_session.h"

#include <QFile>
#include <QGuiApplication>

#include <utility>
#include <variant>

#include "calc/files/atomic_write.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"
#include "rasthet_EDS_s_r/widgets/state_folder.h"

namespace gui {

namespace {

// Counted from the last change, since keepSoon() restarts the timer: changes at 0, 300 and 600 ms
// lead to one write at about 1100 ms.
constexpr int keepDelayMs = 500;

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

QString lastSessionFolder()
{
    return stateFolder();
}

LastSession::LastSession(calc::LabWork& lab, QObject* parent)
    : QObject(parent),
      lab_(lab),
      // Told on the writer's thread; said here, on the window's.
      writer_([this](const std::optional<calc::files::FileError>& failure) {
          // Queued with this object as context, so record() touches failure_ and emits on this
          // object's own thread.
          QMetaObject::invokeMethod(
              this, [this, failure] { record(failure); }, Qt::QueuedConnection);
      })
{
    // A failed claim is only remembered here; it is reported through record() once there is
    // something to keep.
    auto claimed = calc::files::SessionSlot::claim(pathBytes(lastSessionFolder()));
    if (auto* slot = std::get_if<calc::files::SessionSlot>(&claimed))
        lab_.keepIn(std::move(*slot));
    else
        slotFailure_ = std::get<calc::files::FileError>(claimed);
    keeping_.setSingleShot(true);
    keeping_.setInterval(keepDelayMs);
    connect(&keeping_, &QTimer::timeout, this, &LastSession::writeSoonNow);
    // The program ends by its event loop: closing, a signal, a logout.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { keepNow(); });
    // The session manager's request is a signal of QGuiApplication, hence the cast.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { keepNow(); });
}

std::optional<QString> LastSession::file() const
{
    if (!lab_.slot())
        return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(lab_.slot()->path()));
}

// A slot that is claimed but not yet written to counts as 0, so it isn't taken for a kept session.
int LastSession::ownSlot() const
{
    return lab_.slot() && wroteSlot_ ? lab_.slot()->number() : 0;
}

bool LastSession::resume(int number)
{
    // Pending changes must go to the present slot before keepIn() replaces it. If the takeover
    // then fails, the lab keeps the slot it had.
    keepNow();
    auto taken = calc::files::SessionSlot::takeOver(pathBytes(lastSessionFolder()), number);
    auto* slot = std::get_if<calc::files::SessionSlot>(&taken);
    if (slot == nullptr)
        return false;
    lab_.keepIn(std::move(*slot));
    slotFailure_.reset();
    // Counts as written without a write, so ownSlot() gives the new number at once.
    wroteSlot_ = true;
    return true;
}

std::optional<std::string> LastSession::contents() const
{
    const std::optional<calc::readings_file::ReadingsFile> kept = lab_.sessionToKeep();
    if (!kept)
        return std::nullopt;
    return calc::readings_file::writeReadingsFile(*kept);
}

void LastSession::keepSoon()
{
    pending_ = true;
    keeping_.start();
}

// The timer's path: the contents are made here and the write is handed to writer_, whose outcome
// comes back through record(). With nothing to keep, no write is started.
void LastSession::writeSoonNow()
{
    pending_ = false;
    const std::optional<std::string> bytes = contents();
    if (!bytes)
        return;
    if (!lab_.slot()) {
        record(slotFailure_);
        return;
    }
    wroteSlot_ = true;
    writer_.write(lab_.slot()->path(), *bytes);
}

// Writes before returning, for moments that can't wait for the timer, such as quitting or changing
// slots.
bool LastSession::keepNow()
{
    // The timer is stopped and the writer waited for first, so that an older background write
    // can't land on top of the newer contents.
    keeping_.stop();
    writer_.wait();
    if (!pending_)
        return !failure_;
    pending_ = false;
    const std::optional<std::string> bytes = contents();
    if (!bytes)
        return true;  // nothing to keep is no failure
    if (!lab_.slot()) {
        record(slotFailure_);
        return false;
    }
    wroteSlot_ = true;
    const auto written = calc::files::writeWholeFile(lab_.slot()->path(), *bytes);
    const auto* error = std::get_if<calc::files::FileError>(&written);
    record(error != nullptr ? std::optional(*error) : std::nullopt);
    return error == nullptr;
}

void LastSession::record(const std::optional<calc::files::FileError>& failure)
{
    std::optional<QString> now;
    if (failure)
        now = qs(calc::text::say(failure->message));
    // Only a change is signalled: failing twice with the same text and then succeeding emits
    // twice, first the text, then an empty string.
    if (now == failure_)
        return;
    failure_ = now;
    emit failureChanged(failure_.value_or(QString()));
}

}  // namespace gui
