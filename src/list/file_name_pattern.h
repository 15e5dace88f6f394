#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace list {

// The file box's pattern: wildcards separated by ";" ("*.bmp;*.gif;*.jpg"), each
// matched against a whole file name without regard to case ("*", "?" and "[...]");
// "*.*" matches every name, with or without a dot.
class FileNamePattern
{
public:
    explicit FileNamePattern(const QString &pattern);

    // True when the pattern holds no usable part.
    bool isEmpty() const { return empty_; }
    bool matches(const QString &name) const;

private:
    // All parts as one expression: one match per name, however many parts.
    QRegularExpression any_;
    bool empty_ = true;
};

// The file box's order: names compared in lower case by character code; names equal
// in lower case by their own text.
void sortInFileBoxOrder(QStringList &names);

} // namespace list
