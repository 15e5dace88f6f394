#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

// What the benchmarks of the main window share: a private home, trees of empty files,
// and the timing of a command over several rounds.
namespace bench {

// A temporary HOME and XDG folders (the thumbnail cache too) for the run, never the
// user's, and the offscreen platform unless one is set. Made before the application.
class PrivateHome
{
public:
    PrivateHome();
    bool isValid() const { return home_.isValid(); }

private:
    QTemporaryDir home_;
};

// Folders "album <top>/roll_<sub>" below a root, each holding the same number of files.
struct TreeShape
{
    int topFolders = 0;
    int subFolders = 0;
    int filesPerFolder = 0;

    // The root and every folder below it.
    int folderCount() const { return 1 + topFolders + topFolders * subFolders; }
    int fileCount() const { return topFolders * subFolders * filesPerFolder; }
};

// A tree of empty files, each named by name(top, sub, i), in a fresh folder removed with
// it: in the folder of the first argument when given, else in the temporary folder.
// Says on standard error when it cannot be built.
class TemporaryTree
{
public:
    TemporaryTree(int argc, char **argv, const TreeShape &shape,
                  const std::function<QString(int top, int sub, int i)> &name);
    bool isValid() const { return built_; }
    QString root() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    bool built_ = false;
};

// Fastest and median of the rounds, in milliseconds. On a shared machine some rounds
// are slowed down; the fastest is what the work costs.
struct Figures
{
    double fastest = 0;
    double median = 0;
};

struct Timing
{
    Figures alone; // the command itself
    Figures painted; // the command and the events (the repaint) after it
};

// Runs setup (untimed, its events processed) then the command, rounds times.
Timing timeRounds(int rounds, const std::function<void()> &setup,
                  const std::function<void()> &command);

} // namespace bench
