#pragma once
// A program folder of its own holding copies of the shipped pattern and
// symbol libraries, so that tests may change them.

#include "kit/programdirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testfix {

class LibraryFolder {
public:
    LibraryFolder() : m_savedDir(kit::ProgramDir()), m_savedBase(kit::ExeBaseName())
    {
        EXPECT_TRUE(m_dir.isValid());
        for (const char* name : {"Kelvane.Pat", "Kelvane.Sym", "Kernavo.Key", "QUARVEX.ERR"}) {
            const QString from = QDir(QStringLiteral(PROGRAM_DIR)).filePath(QLatin1String(name));
            if (QFile::exists(from)) {
                EXPECT_TRUE(QFile::copy(from, m_dir.filePath(QLatin1String(name)))) << name;
            }
        }
        kit::SetProgramFolder(m_dir.path(), QStringLiteral("Kernav98"));
    }
    ~LibraryFolder() { kit::SetProgramFolder(m_savedDir, m_savedBase); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray bytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QString m_savedDir;
    QString m_savedBase;
};

}  // namespace testfix
