#include "txt_fdwatch.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace
{

Uint32 WakeEventType()
{
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

// The helper thread: armed by the main thread before each wait, it waits
// until the descriptor is readable and then pushes one wake-up. Disarmed
// after that, so that a datagram the main thread has not read yet does not
// flood the queue.
class FdWatcher
{
  public:
    explicit FdWatcher(int fd)
        : fd_(fd), stop_(eventfd(0, EFD_CLOEXEC)), thread_(&FdWatcher::Run, this)
    {
    }

    ~FdWatcher()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_one();
        // ends the thread's poll; it then sees stopping_
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(stop_, &one, sizeof(one));
        thread_.join();
        close(stop_);
    }

    int fd() const { return fd_; }

    void Arm()
    {
        {
            std::lock_guard lock(mutex_);
            armed_ = true;
        }
        changed_.notify_one();
    }

  private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_)
        {
            changed_.wait(lock, [this] { return armed_ || stopping_; });
            if (stopping_)
            {
                break;
            }
            lock.unlock();
            pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_, POLLIN, 0}};
            const int ready = poll(fds, 2, -1);
            lock.lock();
            if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0 && !stopping_)
            {
                armed_ = false;
                SDL_Event event = {};
                event.type = WakeEventType();
                SDL_PushEvent(&event);
            }
        }
    }

    const int fd_;
    const int stop_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// Not destroyed at exit: the process's end stops the thread. A child made
// by fork has no such thread, so it forgets the watcher (without joining)
// and starts its own when it watches.
FdWatcher *watcher = nullptr;

void ForgetWatcherInChild(void)
{
    watcher = nullptr;
}

void StopWatching(void)
{
    static const bool registered = pthread_atfork(nullptr, nullptr, ForgetWatcherInChild) == 0;
    (void)registered;
    delete watcher;
    watcher = nullptr;
}

} // namespace

void TXT_SDL_WatchFd(int fd)
{
    if (watcher != nullptr && watcher->fd() == fd)
    {
        return;
    }
    StopWatching();
    if (fd >= 0)
    {
        watcher = new FdWatcher(fd);
    }
}

void TXT_SDL_ArmFdWatch(void)
{
    if (watcher != nullptr)
    {
        watcher->Arm();
    }
}

void TXT_SDL_FlushFdWakeups(void)
{
    if (watcher != nullptr)
    {
        SDL_FlushEvent(WakeEventType());
    }
}
