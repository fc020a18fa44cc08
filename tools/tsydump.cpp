// tsydump FILE: lists the records of a TSY vector graphics file, one line
// per record with its offset, code, name, length and fields (reals in full).

#include "kit/programdirs.h"
#include "graphics/tsyrecords.h"
#include "platform/commandline.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <new>

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    kit::SetProgramDirs();
    if (argc != 2) {
        std::fprintf(stderr, "usage: tsydump FILE\n");
        return 2;
    }
    if (const auto refused = platform::refuseUnheldName(argc, argv, platform::namedInOrder({QStringLiteral("FILE")}))) {
        std::fprintf(stderr, "tsydump: %s\n", qPrintable(*refused));
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tsydump: cannot open %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(stdout);
    const QStringList lines = gfx::dumpTsy(file.readAll());
    for (const QString& line : lines)
        out << line << '\n';
    return lines.isEmpty() || !lines.last().contains(QLatin1String(" damaged: ")) ? 0 : 1;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("tsydump");
}
