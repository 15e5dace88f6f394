#pragma once

#include <QDeadlineTimer>

namespace platform {

// The environment variable that names the descriptor on which a started program
// says it is ready.
inline constexpr char kReadyVariable[] = "KALEIDON_READY_FD";

// A pipe on which a program this process starts says it is ready: it writes one
// byte once it answers, so the starter needs no polling to know when to connect.
// Made before the start (startProgram passes the writing end on); this process keeps
// the reading end.
class ReadySignal
{
public:
    enum class Wait {
        Ready, // the program said it is ready
        Silent, // the program closed its end (it ended) without saying so
        TimedOut, // nothing by the deadline: a program that does not say it
        GaveWay, // a termination signal waits to be handled
    };

    ReadySignal();
    ~ReadySignal();
    ReadySignal(const ReadySignal &) = delete;
    ReadySignal &operator=(const ReadySignal &) = delete;

    bool isValid() const { return readFd_ >= 0; }
    // The end the started program writes to, while this process still holds it.
    int writingEnd() const { return writeFd_; }
    // Lets go of the writing end once the program holds it, so its end shows as
    // Silent rather than as a wait until the deadline.
    void closeWritingEnd();
    // Waits for the program's word until the deadline.
    Wait wait(const QDeadlineTimer &deadline);

private:
    int readFd_ = -1;
    int writeFd_ = -1;
};

// In a started program: says it is ready on the descriptor its starter passed, if
// any (once; later calls do nothing).
void sayReady();

} // namespace platform
