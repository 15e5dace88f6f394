// kaleidon_manpage FILE: writes the manual page kaleidon.1, at build time.
#include "app/command_line_help.h"

#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: kaleidon_manpage FILE\n", stderr);
        return 2;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(app::manualPage().toUtf8()) < 0
        || !out.commit()) {
        std::fprintf(stderr, "kaleidon_manpage: cannot write %s: %s\n", argv[1],
                     out.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
