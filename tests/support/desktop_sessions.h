#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace testing_support {

// Runs a program (no shell) to its end, at most timeoutMs; true when it exits with 0.
// Its standard output goes to output when given.
bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
             int timeoutMs = 30000);

// A program the test started, ended (and waited for) when this goes.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // The program's output and errors go to logFile when one is named (for chatty
    // programs such as the desktop shells), else to the test's own error channel.
    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               const QString &logFile = QString());
    QProcess &process() { return *process_; }
    void stop();

private:
    std::unique_ptr<QProcess> process_;
};

// An X server of the test's own (Xvfb, -noreset) on a free display number; $DISPLAY
// names it while this lives and names the old one again afterwards.
class PrivateXServer
{
public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // False when no server came up.
    bool start(int width, int height);
    QString display() const { return display_; }
    // Ends the server at once, as a crash would; $DISPLAY still names it.
    void kill();

private:
    ChildProcess server_;
    QString display_;
    QByteArray oldDisplay_;
};

// A session bus of the test's own; $DBUS_SESSION_BUS_ADDRESS names it while this lives.
// Services it starts (dconf, xfconfd) see the test's HOME and XDG folders.
class PrivateSessionBus
{
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    bool start();
    // The bus at $XDG_RUNTIME_DIR/bus, its messages and those of the services it starts
    // going to logFile: for a desktop's services, which are chatty and may outlive the
    // test for a while (they would hold the test's output open).
    bool start(const QString &logFile);
    QString address() const { return address_; }
    // True once a name has an owner on this bus.
    bool hasOwner(const QString &name) const;

private:
    void use(const QString &address);

    ChildProcess daemon_;
    QString address_;
    QByteArray oldAddress_;
    bool hadAddress_ = false;
};

} // namespace testing_support
