#pragma once

#include <QString>

namespace core {
struct Form1Controls;
}

namespace list {

// Puts a list file into the first free of the ten recent-list slots of the file
// and tray menus (the tenth is replaced when all are taken); a file listed
// already keeps its place. Ignores "" and files that do not exist.
void AddRecentList(core::Form1Controls &controls, const QString &path);

} // namespace list
