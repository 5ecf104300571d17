/*
 * Runs tasks on the application's thread by queueing them to an object that lives there, so that
 * thread's event loop must be running. post and startTimer return without waiting, whereas
 * runAndWait blocks a caller on another thread until its task is done.
 */
#include "qtcore/QtMainThread.h"

#include <exception>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include "common/GuardedTask.h"

namespace lunvik {

QtMainThread::QtMainThread()
    : thread_(QCoreApplication::instance() != nullptr ? QCoreApplication::instance()->thread()
                                                      : QThread::currentThread()),
      context_(std::make_unique<QObject>()) {
  // Queued calls run in the thread their receiver belongs to, which at first is the one that
  // created it.
  if (context_->thread() != thread_) context_->moveToThread(thread_);
}

QtMainThread::~QtMainThread() = default;

bool QtMainThread::isMainThread() const { return QThread::currentThread() == thread_; }

void QtMainThread::post(std::function<void()> task) {
  QMetaObject::invokeMethod(
      context_.get(), [task = std::move(task)] { runGuarded(task); }, Qt::QueuedConnection);
}

void QtMainThread::runAndWait(std::function<void()> task) {
  // A blocking queued call to the caller's own thread would deadlock, so the task runs directly.
  if (isMainThread()) {
    task();
    return;
  }
  std::exception_ptr failure;
  QMetaObject::invokeMethod(
      context_.get(),
      [&] {
        // Capturing locals by reference works because the caller stays blocked until this ends.
        try {
          task();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
}

void QtMainThread::startTimer(std::chrono::milliseconds delay, std::function<void()> task) {
  auto start = [this, delay, task = std::move(task)]() mutable {
    QTimer::singleShot(delay, Qt::PreciseTimer, context_.get(), [task = std::move(task)] { runGuarded(task); });
  };
  // A timer belongs to the thread that starts it; start it where it is to fire.
  if (isMainThread()) {
    start();
  } else {
    // From another thread the delay counts from when the posted start runs, not from this call.
    post(std::move(start));
  }
}

void QtMainThread::pause(std::chrono::milliseconds duration) {
  QThread::msleep(static_cast<unsigned long>(duration.count()));
}

}  // namespace lunvik
