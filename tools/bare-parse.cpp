// bare-parse FILE: reads the file once and converts every number on it
// with strtod, nothing else. The benchmarks run it as a whole process
// beside kernav-compile on the same data file: the floor a compile is
// measured against, start-up included.

#include "tests/plotter/bareparse.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <new>

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: bare-parse FILE\n");
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare-parse FILE\n");
        return 2;
    }
    long long numbers = 0;
    const double sum = testfix::bareParse(QString::fromLocal8Bit(argv[1]), &numbers);
    if (numbers == 0) {
        std::fprintf(stderr, "bare-parse: no numbers read from %s\n", argv[1]);
        return 1;
    }
    // The sum keeps the conversions from being left out.
    std::printf("%lld numbers, sum %.17g\n", numbers, sum);
    return 0;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("bare-parse");
}
