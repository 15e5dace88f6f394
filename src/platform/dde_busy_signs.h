#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

// Writes "DATA Busy" every interval to each client whose EXECUTE waits or runs, from a
// thread of its own (the server's thread is busy running a command), so that a long
// command or a long wait is not taken for a server that hangs. A frame is always
// written whole; one a client does not take within a moment leaves its stream broken.
class DdeBusySigns
{
public:
    explicit DdeBusySigns(std::chrono::milliseconds interval);
    ~DdeBusySigns();
    DdeBusySigns(const DdeBusySigns &) = delete;
    DdeBusySigns &operator=(const DdeBusySigns &) = delete;

    // Starts the signs to a client; nothing of the server's may wait unsent on its socket,
    // or the frames would mix.
    void add(int descriptor);
    // Ends them (waiting for a frame under way) and tells whether the stream is whole.
    bool remove(int descriptor);

private:
    void run(std::chrono::milliseconds interval);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    // The clients told, by descriptor: whether their stream is whole.
    std::map<int, bool> clients_;
    std::thread thread_;
};

} // namespace platform
