#pragma once
// The floor that reading a data file is measured against: the file's bytes
// read once and every number on them converted with strtod.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace testfix {

// The sum of the numbers, so that the work cannot be left out; their count
// goes to numbers.
inline double bareParse(const QString& path, long long* numbers)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = f.readAll();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    double sum = 0;
    long long n = 0;
    while (p < end) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* after = nullptr;
            const double v = std::strtod(p, &after);
            if (after > p) {
                sum += v;
                ++n;
                p = after;
                continue;
            }
        }
        ++p;
    }
    *numbers = n;
    return sum;
}

}  // namespace testfix
