#pragma once
// Compares a listing with its reviewed file in tests/golden line by line;
// with UPDATE_GOLDEN set it writes the file anew instead.

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace testfix {

inline void compareWithGoldenFile(const QString& name, const QString& listing)
{
    const QString path = QStringLiteral(TEST_SOURCE_DIR "/golden/") + name;
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(listing.toUtf8());
        return;
    }
    QFile golden(path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "missing " << path.toStdString() << " (run with UPDATE_GOLDEN=1)";
    const QStringList want = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList got = listing.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(want.size(), got.size()); ++i)
        ASSERT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << name.toStdString() << " line " << i + 1;
}

}  // namespace testfix
